// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/answers/answer_log.h"

#include <QDateTime>
#include <QDialog>
#include <functional>

class FactsGrid;
class LanguageLines;
class TeacherAccess;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;

// Progress for a chosen period, of one pupil or of the whole class. A
// pupil's view: right and wrong by operation and level, a bar chart per
// operation, the trend of % right over the last thirty days and the questions
// to practise again. The class's view: a table of every pupil's answers, %
// right per operation and last practice, sorted by any column. Both export
// their answers and start afresh, in the words of the language pack in use.
class ProgressWindow : public QDialog {
    Q_OBJECT

public:
    // Reads the class's log and shows the pupil's view, or with no pupil
    // (or one no longer in the log) the class's; `clock` gives the present
    // moment (tests fix it). With a school's log that cannot be read here,
    // the window shows this computer's answers and says why.
    // Forgetting answers is the teacher's, asked at the door unless trusted.
    ProgressWindow(const LanguageLines& lines, AnswerLogPlace place, TeacherAccess& teacher,
                   QWidget* parent = nullptr, PupilChoice pupil = wholeClass,
                   std::function<QDateTime()> clock = &QDateTime::currentDateTime);
    ~ProgressWindow() override;

private slots:
    // Each runs through the error box wrapper when its control's signal comes.
    void onPupilChosen();
    void onPeriodChosen();
    void onClassOrderChosen();
    void onExportClicked();
    void onStartAfreshClicked();
    void onSetAsideClicked();

private:
    Period period() const;
    void createControls();
    QWidget* createFigures();
    QWidget* createClassPage();
    QWidget* createUnreadablePage();
    void connectHandlers();
    // Run through the error box wrapper by the constructor, and again once
    // an unusable log has been set aside.
    void openLog();
    // The school's log, when one is named and this login may read it;
    // otherwise none, with the reason in view.
    std::unique_ptr<AnswerLog> openSchoolLog();
    void showWaitingAnswers();
    void openLocalLog();
    void enableLogControls(bool usable);
    void showChosenView();
    bool goneToTheClass();
    void listPupils(const QList<Pupil>& pupils);
    void showFigures(PupilId pupil);
    void showClassTable();
    void startAfreshForPupil(const Pupil& pupil);
    void startAfreshForEveryone();
    void forgetEveryAnswer();
    void showTally(const TallyTable& table, const TallyTable& firstTries);
    void showBarChart(const TallyTable& table);
    void showTrend(const QList<DayAccuracy>& days);
    void showQuestions(QTableWidget& list, const QList<QuestionToPractise>& questions);
    void showUnreadable(const QString& message);

    const LanguageLines& lines;
    AnswerLogPlace place;
    TeacherAccess& teacher;
    std::function<QDateTime()> clock;
    std::unique_ptr<AnswerLog> log;
    PupilChoice shownPupil;
    // The class's figures for the period, by name; the table shows them in
    // the order its heading chooses.
    QList<PupilSummary> classSummary;
    QComboBox* pupilChoice = nullptr;
    QComboBox* periodChoice = nullptr;
    QLabel* readOnlyText = nullptr;
    // Why the school's log is not in view, and how many answers wait for it.
    QLabel* schoolText = nullptr;
    QStackedWidget* pages = nullptr;
    QWidget* figures = nullptr;
    QTableWidget* classTable = nullptr;
    QWidget* unreadablePage = nullptr;
    QLabel* unreadableText = nullptr;
    QPushButton* setAsideButton = nullptr;
    QTableWidget* tallyTable = nullptr;
    QWidget* barChartPlace = nullptr;
    QWidget* trendChartPlace = nullptr;
    QTableWidget* mostMissedList = nullptr;
    QTableWidget* slowestList = nullptr;
    FactsGrid* factsGrid = nullptr;
    QPushButton* exportButton = nullptr;
    QPushButton* startAfreshButton = nullptr;
    QPushButton* closeButton = nullptr;
};
