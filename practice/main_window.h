// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/answer_log.h"
#include "core/language_lines.h"
#include "core/practice/exercise.h"
#include "core/settings.h"

#include <QWidget>
#include <array>
#include <memory>

class ProgramLook;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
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
    void onMakerLinkClicked();
    void onPracticeKey(const PracticeCommand& command);
    void slideInOperationMenu();
    void slideOutOperationMenu();
    void dropInLevelMenu();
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
    void logAnswer(const LoggedAnswer& answer);
    void showQuestion();
    void labelQuestionButtons();
    void nameQuestion();
    void restFocusOnWindow();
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

    Exercise practice;
    std::unique_ptr<AnswerLog> answerLog;
    bool answerLogFailed = false;

    TiledWallpaper* wallpaper = nullptr;
    QLabel* questionLabel = nullptr;
    QLabel* questionShadow = nullptr;
    QLabel* verdictLabel = nullptr;
    QLabel* verdictShadow = nullptr;
    QLabel* levelHelpLabel = nullptr;
    QLabel* levelHelpShadow = nullptr;
    QLabel* makerLink = nullptr;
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
    QTimer* operationsArriveTimer = nullptr;
    QTimer* operationsLeaveTimer = nullptr;
    QTimer* levelsArriveTimer = nullptr;
    // One cue per start; starts before it fires merge into one.
    QTimer* cueTimer = nullptr;
};
