// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/answer_log.h"

#include <QDateTime>
#include <QDialog>
#include <functional>

class LanguageLines;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;

// The pupil's progress: right and wrong by operation and level for a chosen
// period, a bar chart per operation, the trend of % right over the last
// thirty days, the questions to practise again, export and a fresh start,
// in the words of the language pack in use.
class ProgressWindow : public QDialog {
    Q_OBJECT

public:
    // Reads the log at the path; `clock` gives the present moment (tests fix it).
    ProgressWindow(const LanguageLines& lines, const QString& logPath, QWidget* parent = nullptr,
                   std::function<QDateTime()> clock = &QDateTime::currentDateTime);
    ~ProgressWindow() override;

private slots:
    // Each runs through the error box wrapper when its control's signal comes.
    void onPeriodChosen();
    void onExportClicked();
    void onStartAfreshClicked();

private:
    // Run through the error box wrapper by the constructor.
    void onCreate();

    Period period() const;
    void createControls();
    void connectHandlers();
    void showFigures();
    void showTally(const TallyTable& table);
    void showBarChart(const TallyTable& table);
    void showTrend(const QList<DayAccuracy>& days);
    void showQuestions(QTableWidget& list, const QList<QuestionToPractise>& questions);
    void showUnreadable(const QString& message);

    const LanguageLines& lines;
    QString logPath;
    std::function<QDateTime()> clock;
    std::unique_ptr<AnswerLog> log;
    QComboBox* periodChoice = nullptr;
    QStackedWidget* pages = nullptr;
    QLabel* unreadableText = nullptr;
    QTableWidget* tallyTable = nullptr;
    QWidget* barChartPlace = nullptr;
    QWidget* trendChartPlace = nullptr;
    QTableWidget* mostMissedList = nullptr;
    QTableWidget* slowestList = nullptr;
    QPushButton* exportButton = nullptr;
    QPushButton* startAfreshButton = nullptr;
    QPushButton* closeButton = nullptr;
};
