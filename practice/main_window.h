// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/language/language_lines.h"
#include "core/practice/practice_session.h"
#include "core/settings/settings.h"
#include "platform/teacher_access.h"

#include <QWidget>
#include <array>

class MenuAnimations;
class ProgramLook;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class ShadowedLabel;
class TiledWallpaper;

// The main window: the practice screen, which moves between the operation
// menu, the level menu and the question screen.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // What the window shows; the other windows change it through this.
    ProgramLook& look() { return *programLook; }

    // Questions are drawn from the program-wide source unless a test gives
    // one of its own.
    void useRandomSource(RandomSource& source) { practice.useRandomSource(source); }
    // The rules the practice screen follows, and where the pupil stands in them.
    const Exercise& exercise() const { return practice; }
    // Who practises and where their answers go.
    PracticeSession& session() { return practiceSession; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Handlers; each runs through the error box wrapper when Qt calls it.
    void onCreate();
    void onShow();
    void onOperationClicked(Operation chosen);
    void onLevelClicked(Level chosen);
    void onAnswerClicked(int choice);
    void onNextClicked();
    void onMakeWorksheetChosen();
    void onSettingsChosen();
    void onCheckForUpdatesChosen();
    void onAboutChosen();
    void onProgressChosen();
    void onChangePupilChosen();
    void onPupilsChosen();
    void onStartPupilCheck();
    void onMakerLinkClicked();
    void onPracticeKey(const PracticeCommand& command);
    void onOperationMenuArrived();
    void playRequestedCue();

    void createControls();
    void createTimers();
    void createMenuItems();
    // The menu is made the first time it opens: a start need not pay for it.
    QMenu& popupMenu();
    void connectHandlers();
    void connectLook();

    void openMenuAtItsButton();
    void onBackToOperationMenu();
    void resetScreen();
    void bringOperationMenu();
    void bringLevelMenu();
    void countAnswer(Verdict verdict);
    // Finds who practises among the log's pupils: the only one, the one
    // still chosen, or, with several, the one the picker gives.
    void settleCurrentPupil(bool pickAmongSeveral);
    std::optional<Pupil> pickPupil(const QList<Pupil>& pupils, PupilChoice current);
    void showPupilName();
    void showQuestion();
    QStringList missedInEarlierPractice(Level level);
    void labelQuestionButtons();
    void nameQuestion();
    void restFocusOnWindow();
    void offerMakerLink(bool offered);
    void acceptRightAnswer();
    void rejectWrongAnswer(int choice);
    void relabelForLanguage();
    void playCue(Cue cue);
    void requestCue();
    void showLevelGuide();
    QString levelHelpText() const;
    void labelOperationMenu();
    void labelLevelButtons();
    void labelPopupMenu();
    void showVerdict(bool right);
    void setLevelHelpColours(const QColor& text, const QColor& shadow);

    Settings settings;
    ProgramLook* programLook = nullptr;

    PracticeSession practiceSession;
    Exercise& practice = practiceSession.exercise();
    // Settings, updates and the pupils are the teacher's.
    TeacherAccess teacherAccess;
    bool countFailureReported = false;

    TiledWallpaper* wallpaper = nullptr;
    ShadowedLabel* questionLabel = nullptr;
    ShadowedLabel* verdictLabel = nullptr;
    ShadowedLabel* levelHelpLabel = nullptr;
    QLabel* makerLink = nullptr;
    QLabel* pupilNameLabel = nullptr;
    // In the order of allOperations.
    std::array<QPushButton*, 4> operationButtons{};
    QPushButton* menuButton = nullptr;
    // In the order of allLevels.
    std::array<QPushButton*, 3> levelButtons{};
    // Back to the operation menu, for a pupil who uses the mouse.
    QPushButton* levelBackButton = nullptr;
    // In the order of the question's choices.
    std::array<QPushButton*, 4> answerButtons{};
    QPushButton* nextButton = nullptr;
    QPushButton* backButton = nullptr;
    QMenu* menu = nullptr;
    QAction* makeWorksheetItem = nullptr;
    QAction* settingsItem = nullptr;
    QAction* checkForUpdatesItem = nullptr;
    QAction* aboutItem = nullptr;
    QAction* progressItem = nullptr;
    QAction* changePupilItem = nullptr;
    QAction* pupilsItem = nullptr;
    MenuAnimations* animations = nullptr;
    // One cue per start; starts before it fires merge into one.
    QTimer* cueTimer = nullptr;
    // Asks who practises once the window is in view, so the first picture
    // does not wait for the answer log; and again when the school's list of
    // pupils arrives.
    QTimer* pupilCheckTimer = nullptr;
};
