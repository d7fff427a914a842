// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/main_window.h"

#include "about/about_window.h"
#include "core/answers/answer_log.h"
#include "core/error.h"
#include "core/language/spoken_texts.h"
#include "core/settings/colour_value.h"
#include "platform/button_glyphs.h"
#include "platform/handler.h"
#include "platform/program_look.h"
#include "platform/program_style.h"
#include "platform/shadowed_label.h"
#include "platform/spoken_focus.h"
#include "platform/text_backing.h"
#include "platform/text_fit.h"
#include "platform/tiled_wallpaper.h"
#include "platform/timers.h"
#include "platform/window_frame.h"
#include "practice/menu_animations.h"
#include "progress/progress_window.h"
#include "pupils/pupil_picker.h"
#include "pupils/pupils_window.h"
#include "settings/settings_window.h"
#include "update/update_window.h"
#include "worksheet/worksheet_dialog.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <utility>

namespace {

constexpr int clientWidth = 360;
constexpr int clientHeight = 165;
constexpr int levelHelpWidth = 225;
constexpr int shadowOffset = 2;
// How soon the pupils are looked at again once the window that stood in the
// way has closed.
constexpr std::chrono::seconds pupilCheckBehindAWindow{1};
// The space kept between the verdict and the Back and Next buttons.
constexpr int verdictGap = 3;
// The hint that tells a button's keys: "Key: Enter, Space".
QString keyHint(const LanguageLines& lines, const QStringList& keys) {
    return lines.text(LanguageLine::KeyHint) + QStringLiteral(": ") +
           keys.join(QStringLiteral(", "));
}

// The keys that type the characters: "x*" gives X and *.
QStringList typedKeys(const QString& characters) {
    QStringList keys;
    for (const QChar key : characters)
        keys << QString(key).toUpper();
    return keys;
}

const QString makerAddressText = QStringLiteral("www.brackenfold.example");
const QString makerAddress = QStringLiteral("http://www.brackenfold.example/");

const QColor linkColour(0, 255, 0);
const QColor pressedLinkColour(255, 255, 0);

// The operation buttons' and the Menu button's; the menus' animations
// place them.
constexpr QSize operationButtonSize(100, 26);
constexpr QSize levelButtonSize(100, 25);
// Below the level buttons, clear of the help text beside them.
constexpr QRect levelBackPlace(20, 138, 70, 24);
// The answer buttons in a row, and Back and Next below its two ends.
constexpr int answerRowLeft = 16;
constexpr int answerButtonTop = 48;
constexpr int answerButtonSpacing = 86;
constexpr QSize answerButtonSize(70, 60);
constexpr int answerPointSize = 18;
constexpr int navigationRowTop = 128;
constexpr QSize navigationButtonSize(70, 25);
constexpr QRect backButtonRect(QPoint(answerRowLeft, navigationRowTop), navigationButtonSize);
constexpr QRect nextButtonRect(QPoint(274, navigationRowTop), navigationButtonSize);

// Where the texts first stand; each draws its shadow shadowOffset away.
constexpr QPoint levelHelpPlace(130, 30);
constexpr QPoint verdictPlace(112, 120);
constexpr QPoint questionPlace(16, 10);
constexpr QPoint makerLinkPlace(176, 8);
constexpr int smallPointSize = 8;
constexpr int verdictPointSize = 24;
constexpr int questionPointSize = 14;

void placeLabel(QLabel* label, const char* name, const QPoint& place, int pointSize) {
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
    label->move(place);
}

QLabel* makeLabel(QWidget* parent, const char* name, const QPoint& place, int pointSize) {
    auto* label = new QLabel(parent);
    placeLabel(label, name, place, pointSize);
    return label;
}

// The main window is a plain widget, which an accessibility tree would show
// as a filler; a screen reader is to meet it as the program's frame, named by
// its title.
QAccessibleInterface* accessibleMainWindow(const QString& className, QObject* object) {
    if (className == QLatin1String("MainWindow") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

// A text with its drop shadow and the backing that keeps both readable.
ShadowedLabel* makeShadowedLabel(QWidget* parent, const char* name, const QPoint& place,
                                 int pointSize) {
    auto* label = new ShadowedLabel(parent, QPoint(shadowOffset, shadowOffset));
    placeLabel(label, name, place, pointSize);
    new TextBacking(*label);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QRect& place) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    // Enter presses the button that has the focus, as on every desktop.
    button->setAutoDefault(true);
    return button;
}

void setTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Labels size themselves to their text.
void setLabelText(QLabel* label, const QString& text) {
    label->setText(text);
    // An empty label shows nothing: measuring it would only load its font,
    // which the start of the program does not need.
    if (text.isEmpty())
        label->resize(0, 0);
    else
        label->adjustSize();
}

// A carriage return is a line break in the program's texts. The text wraps
// at the width; its shadow reaches beyond.
void setWrappedText(ShadowedLabel* label, const QString& text, int width) {
    label->setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    const int labelWidth = width + label->shadowOffset().x();
    label->resize(labelWidth, label->heightForWidth(labelWidth));
}

void moveLeft(QWidget* widget, int left) {
    widget->move(left, widget->y());
}

// The caption of the Back buttons of the level menu and the question screen.
QString backCaption(const LanguageLines& lines) {
    return QStringLiteral("<<< ") + lines.text(LanguageLine::Back);
}

// Enter alone: Space is the key a pupil presses for the next question.
bool opensTheLink(const QKeyEvent& key) {
    return !key.isAutoRepeat() && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
}

bool isRepeatedPress(const QEvent& event) {
    if (event.type() == QEvent::MouseButtonDblClick)
        return true;
    return event.type() == QEvent::KeyPress && static_cast<const QKeyEvent&>(event).isAutoRepeat();
}

// A choice judged wrong stays in view, struck through and greyed, and can
// be pressed no more; a new question brings every choice back.
void showTried(QPushButton* button, bool tried) {
    QFont font = button->font();
    font.setStrikeOut(tried);
    button->setFont(font);
    button->setEnabled(!tried);
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent), programLook(new ProgramLook(this)),
      practiceSession(standardAnswerLogPlace(settings.schoolServer()),
                      [this] { return programLook->lines().text(LanguageLine::FirstPupilName); }) {
    setObjectName(QStringLiteral("mainWindow"));
    [[maybe_unused]] static const bool framed = [] {
        QAccessible::installFactory(&accessibleMainWindow);
        return true;
    }();
    createControls();
    createTimers();
    createMenuItems();
    connectHandlers();
    runHandler([this] { onCreate(); });
    // Connected once the window has its first texts, so later changes relabel it.
    connectLook();
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls() {
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(clientWidth, clientHeight);
    setFont(windowFont());

    // Created back to front: the wallpaper, the labels, then the buttons above them.
    wallpaper = new TiledWallpaper(this);
    wallpaper->setObjectName(QStringLiteral("wallpaper"));
    wallpaper->setGeometry(0, 0, clientWidth, clientHeight);
    verdictLabel = makeShadowedLabel(this, "verdictLabel", verdictPlace, verdictPointSize);
    levelHelpLabel = makeShadowedLabel(this, "levelHelpLabel", levelHelpPlace, smallPointSize);
    levelHelpLabel->setWordWrap(true);
    questionLabel = makeShadowedLabel(this, "questionLabel", questionPlace, questionPointSize);

    makerLink = makeLabel(this, "makerLink", makerLinkPlace, smallPointSize);
    makerLink->setAutoFillBackground(true);
    QPalette linkPalette = makerLink->palette();
    linkPalette.setColor(QPalette::Window, Qt::black);
    makerLink->setPalette(linkPalette);
    setTextColour(makerLink, linkColour);
    makerLink->setCursor(Qt::PointingHandCursor);
    // Room inside for the focus ring around the address.
    makerLink->setMargin(focusRingWidth);
    setLabelText(makerLink, makerAddressText);
    makerLink->installEventFilter(this);

    // Below the maker's link, where no screen puts a control.
    pupilNameLabel = makeLabel(this, "pupilNameLabel", QPoint(), smallPointSize);
    pupilNameLabel->setTextFormat(Qt::PlainText);
    pupilNameLabel->setAutoFillBackground(true);
    pupilNameLabel->setPalette(linkPalette);
    setTextColour(pupilNameLabel, Qt::white);
    pupilNameLabel->hide();

    const char* const operationNames[] = {"additionButton", "subtractionButton",
                                          "multiplicationButton", "divisionButton"};
    for (int index = 0; index < 4; ++index)
        operationButtons[index] =
            makeButton(this, operationNames[index], QRect(QPoint(), operationButtonSize));
    menuButton =
        makeButton(this, "menuButton", QRect(MenuAnimations::menuButtonHome, operationButtonSize));
    menuButton->setIcon(menuGlyph());
    const char* const levelNames[] = {"levelOneButton", "levelTwoButton", "levelThreeButton"};
    for (int index = 0; index < 3; ++index)
        levelButtons[index] = makeButton(this, levelNames[index], QRect(QPoint(), levelButtonSize));
    animations = new MenuAnimations(this, operationButtons, menuButton, levelButtons);
    levelBackButton = makeButton(this, "levelBackButton", levelBackPlace);
    const char* const answerNames[] = {"firstAnswerButton", "secondAnswerButton",
                                       "thirdAnswerButton", "fourthAnswerButton"};
    for (int index = 0; index < 4; ++index) {
        answerButtons[index] =
            makeButton(this, answerNames[index],
                       QRect(QPoint(answerRowLeft + answerButtonSpacing * index, answerButtonTop),
                             answerButtonSize));
        QFont font = answerButtons[index]->font();
        font.setPointSize(answerPointSize);
        answerButtons[index]->setFont(font);
    }
    backButton = makeButton(this, "backButton", backButtonRect);
    nextButton = makeButton(this, "nextButton", nextButtonRect);
    for (QPushButton* button : {answerButtons[0], answerButtons[1], answerButtons[2],
                                answerButtons[3], nextButton, backButton, levelBackButton}) {
        button->setCursor(Qt::PointingHandCursor);
        button->hide();
    }
    for (QPushButton* button : findChildren<QPushButton*>())
        button->installEventFilter(this);

    // As the screen reads, from the top left to the bottom right: the link
    // above all, and the Menu button before Divide on the bottom row.
    QList<QWidget*> focusOrder{makerLink};
    focusOrder << QList<QWidget*>(operationButtons.begin(), operationButtons.end() - 1);
    focusOrder << menuButton << operationButtons.back();
    focusOrder << QList<QWidget*>(levelButtons.begin(), levelButtons.end());
    focusOrder << levelBackButton;
    focusOrder << QList<QWidget*>(answerButtons.begin(), answerButtons.end());
    focusOrder << backButton << nextButton;
    for (qsizetype index = 1; index < focusOrder.size(); ++index)
        setTabOrder(focusOrder[index - 1], focusOrder[index]);
}

void MainWindow::createTimers() {
    cueTimer = new QTimer(this);
    cueTimer->setObjectName(QStringLiteral("cueTimer"));
    cueTimer->setSingleShot(true);
    cueTimer->setInterval(0);
    cueTimer->start();
    pupilCheckTimer = new QTimer(this);
    pupilCheckTimer->setObjectName(QStringLiteral("pupilCheckTimer"));
    pupilCheckTimer->setSingleShot(true);
    pupilCheckTimer->setInterval(0);
    pupilCheckTimer->start();
}

void MainWindow::createMenuItems() {
    const auto makeItem = [this](const char* name) {
        auto* item = new QAction(this);
        item->setObjectName(QLatin1String(name));
        return item;
    };
    makeWorksheetItem = makeItem("makeWorksheetItem");
    settingsItem = makeItem("settingsItem");
    checkForUpdatesItem = makeItem("checkForUpdatesItem");
    aboutItem = makeItem("aboutItem");
    progressItem = makeItem("progressItem");
    changePupilItem = makeItem("changePupilItem");
    // Shown while there is more than one pupil to change to.
    changePupilItem->setVisible(false);
    pupilsItem = makeItem("pupilsItem");
}

QMenu& MainWindow::popupMenu() {
    if (menu)
        return *menu;
    menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("popupMenu"));
    menu->setAccessibleName(programLook->lines().text(LanguageLine::Menu));
    const std::pair<QAction*, QIcon> items[] = {
        {makeWorksheetItem, worksheetGlyph()}, {settingsItem, settingsGlyph()},
        {checkForUpdatesItem, updateGlyph()},  {aboutItem, aboutGlyph()},
        {progressItem, progressGlyph()},
    };
    for (const auto& [item, picture] : items) {
        item->setIcon(picture);
        menu->addAction(item);
    }
    menu->addSeparator();
    menu->addAction(changePupilItem);
    menu->addAction(pupilsItem);
    return *menu;
}

void MainWindow::connectHandlers() {
    connect(
        &practiceSession, &PracticeSession::answersNotWritten, this,
        [](const QString& message) { Platform::instance().showErrorBox(errorBoxText(message)); });
    connect(&practiceSession, &PracticeSession::schoolPupilsChanged, pupilCheckTimer,
            qOverload<>(&QTimer::start));
    for (const Operation operation : allOperations) {
        connectHandler(operationButtons[positionOf(operation)], &QPushButton::clicked, this,
                       [this, operation] { onOperationClicked(operation); });
    }
    for (const Level level : allLevels) {
        connectHandler(levelButtons[positionOf(level)], &QPushButton::clicked, this,
                       [this, level] { onLevelClicked(level); });
    }
    for (int choice = 0; choice < int(answerButtons.size()); ++choice) {
        connectHandler(answerButtons[std::size_t(choice)], &QPushButton::clicked, this,
                       [this, choice] { onAnswerClicked(choice); });
    }
    connectHandler(nextButton, &QPushButton::clicked, this, &MainWindow::onNextClicked);
    for (QPushButton* back : {backButton, levelBackButton})
        connectHandler(back, &QPushButton::clicked, this, &MainWindow::onBackToOperationMenu);
    connectHandler(menuButton, &QPushButton::clicked, this, &MainWindow::openMenuAtItsButton);
    connectHandler(makeWorksheetItem, &QAction::triggered, this,
                   &MainWindow::onMakeWorksheetChosen);
    connectHandler(settingsItem, &QAction::triggered, this, &MainWindow::onSettingsChosen);
    connectHandler(checkForUpdatesItem, &QAction::triggered, this,
                   &MainWindow::onCheckForUpdatesChosen);
    connectHandler(aboutItem, &QAction::triggered, this, &MainWindow::onAboutChosen);
    connectHandler(progressItem, &QAction::triggered, this, &MainWindow::onProgressChosen);
    connectHandler(changePupilItem, &QAction::triggered, this, &MainWindow::onChangePupilChosen);
    connectHandler(pupilsItem, &QAction::triggered, this, &MainWindow::onPupilsChosen);
    // One cue per start; the cues a tick asks for meanwhile merge into it.
    connectHandler(animations, &MenuAnimations::cueDue, this, &MainWindow::requestCue);
    connectHandler(animations, &MenuAnimations::operationMenuArrived, this,
                   &MainWindow::onOperationMenuArrived);
    connectHandler(animations, &MenuAnimations::operationMenuGone, this,
                   &MainWindow::bringLevelMenu);
    connectHandler(animations, &MenuAnimations::levelMenuAppears, this,
                   &MainWindow::showLevelGuide);
    connectHandler(cueTimer, &QTimer::timeout, this, &MainWindow::playRequestedCue);
    connectHandler(pupilCheckTimer, &QTimer::timeout, this, &MainWindow::onStartPupilCheck);
}

void MainWindow::connectLook() {
    connectHandler(programLook, &ProgramLook::captionChanged, this, &MainWindow::setWindowTitle);
    connectHandler(programLook, &ProgramLook::backgroundChanged, this,
                   [this](const QPixmap& background) { wallpaper->setBitmap(background); });
    connectHandler(programLook, &ProgramLook::languageChanged, this,
                   &MainWindow::relabelForLanguage);
    // A pupil the log makes from now on is named in the new pack's words.
    connect(programLook, &ProgramLook::languageChanged, &practiceSession,
            &PracticeSession::reopenLog);
    connectHandler(programLook, &ProgramLook::levelHelpColoursChanged, this,
                   &MainWindow::setLevelHelpColours);
}

void MainWindow::setLevelHelpColours(const QColor& text, const QColor& shadow) {
    setTextColour(levelHelpLabel, text);
    levelHelpLabel->setShadowColour(shadow);
}

// Each step that can fail shows its own error box and the start goes on, so
// that a bad pack, picture or colour never costs the pupil the buttons and the
// menu through which the settings can mend it.
void MainWindow::onCreate() {
    runHandler([this] { programLook->loadLanguagePack(settings.languagePack()); });
    programLook->setCaption(settings.caption());
    setWindowTitle(programLook->caption());
    runHandler([this] {
        programLook->loadBackground(settings.backgroundImage());
        wallpaper->setBitmap(programLook->background());
    });
    // A colour that does not convert is shown once; the window then uses the
    // setting's default colour until the settings mend it.
    for (int colour = 0; colour < colourSettingCount; ++colour)
        runHandler([this, colour] { settings.colour(ColourSetting(colour)); });
    // So is a window size that is none of the three: the windows were drawn
    // at their designed size.
    runHandler([this] { settings.windowSize(); });
    // So is a practice setting that holds none of its values: practice goes
    // on with the setting's default.
    for (const Setting setting : practiceSettings)
        runHandler([this, setting] { settings.checkPracticeSetting(setting); });
    runHandler([] {
        if (const QString problem = SettingsStore().presetProblem(); !problem.isEmpty())
            throw TallimoError(problem);
    });
    // Answers a killed run left in the log's journal go into the log first.
    if (practiceSession.hasWaitingAnswers())
        runHandler([this] { practiceSession.writeWaitingAnswers(); });
    checkForUpdatesItem->setVisible(settings.updatesAllowed());
    resetScreen();
    bringOperationMenu();
    labelPopupMenu();
    makerLink->move(width() - makerLink->width(), 0);
}

void MainWindow::onShow() {
    seedProgramRandomSourceFromClock();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    placeWindow(*this);
    runHandler([this] { onShow(); });
}

// The keys that let a pupil practise without the mouse; each does what a
// click on its button would.
void MainWindow::keyPressEvent(QKeyEvent* event) {
    const std::optional<PracticeCommand> command = practice.commandForKey(
        {event->key(), event->text(), event->modifiers(), event->isAutoRepeat()});
    if (!command) {
        QWidget::keyPressEvent(event);
        return;
    }
    runHandler([this, &command] { onPracticeKey(*command); });
}

void MainWindow::onPracticeKey(const PracticeCommand& command) {
    switch (command.action) {
    case PracticeAction::PickOperation:
        onOperationClicked(allOperations.at(std::size_t(command.choice)));
        return;
    case PracticeAction::PickLevel:
        onLevelClicked(allLevels.at(std::size_t(command.choice)));
        return;
    case PracticeAction::Answer:
        onAnswerClicked(command.choice);
        return;
    case PracticeAction::Next:
        onNextClicked();
        return;
    case PracticeAction::BackToOperationMenu:
        onBackToOperationMenu();
        return;
    case PracticeAction::BackToLevelMenu:
        bringLevelMenu();
        return;
    case PracticeAction::OpenMenu:
        openMenuAtItsButton();
        return;
    }
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Keyboard) {
        runHandler([this] { openMenuAtItsButton(); });
        return;
    }
    QWidget::contextMenuEvent(event);
}

// Below the Menu button while it is in view; on the other screens, below the
// place where it stands on the operation menu, so that the menu always opens
// at the bottom left of the window, never wherever the pointer happens to be.
void MainWindow::openMenuAtItsButton() {
    const QPoint buttonPlace =
        menuButton->isHidden() ? MenuAnimations::menuButtonHome : menuButton->pos();
    popupMenu().popup(mapToGlobal(buttonPlace + QPoint(0, menuButton->height())));
}

void MainWindow::onBackToOperationMenu() {
    animations->stopLevelMenu();
    resetScreen();
    bringOperationMenu();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The second press of a double click, and the presses a held key repeats,
    // are no new presses: a button acts on the first alone, and a control that
    // appears under the pointer or takes the focus meanwhile is not pressed.
    if (qobject_cast<QPushButton*>(watched) && isRepeatedPress(*event))
        return true;
    if (watched == makerLink) {
        // A label draws no focus of its own: the program's ring goes round it.
        if (event->type() == QEvent::Paint && makerLink->hasFocus()) {
            static_cast<QObject*>(makerLink)->event(event);
            QPainter painter(makerLink);
            drawFocusRing(painter, makerLink->rect(), Qt::black);
            return true;
        }
        if (event->type() == QEvent::KeyPress && opensTheLink(*static_cast<QKeyEvent*>(event))) {
            runHandler([this] { onMakerLinkClicked(); });
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            setTextColour(makerLink, pressedLinkColour);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            setTextColour(makerLink, linkColour);
            const auto* release = static_cast<QMouseEvent*>(event);
            if (makerLink->rect().contains(release->position().toPoint()))
                runHandler([this] { onMakerLinkClicked(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::labelOperationMenu() {
    const LanguageLines& lines = programLook->lines();
    for (const Operation operation : allOperations) {
        QPushButton* button = operationButtons[positionOf(operation)];
        setFittedText(*button, operationCaption(lines, operation));
        // Said by its name alone, without the sign the caption shows.
        button->setAccessibleName(lines.text(operationName(operation)));
        button->setToolTip(keyHint(lines, typedKeys(operationKeys(operation))));
    }
    setFittedText(*menuButton, lines.text(LanguageLine::Menu));
    menuButton->setAccessibleName(lines.text(LanguageLine::Menu));
    // F10 is the key's name on every keyboard.
    menuButton->setToolTip(keyHint(lines, QStringList{QStringLiteral("F10")}));
}

void MainWindow::labelLevelButtons() {
    const LanguageLines& lines = programLook->lines();
    const QString levelWord = lines.text(LanguageLine::Level);
    for (const Level level : allLevels) {
        QPushButton* button = levelButtons[positionOf(level)];
        setFittedText(*button, levelWord + QStringLiteral(" &%1").arg(storedNumber(level)));
        button->setAccessibleDescription(
            lines.text(LanguageLine(int(LanguageLine::LevelOneHelp) + int(positionOf(level)))));
        button->setToolTip(keyHint(lines, typedKeys(levelKeys(level))));
    }
    setFittedText(*levelBackButton, backCaption(lines));
    levelBackButton->setAccessibleName(lines.text(LanguageLine::Back));
    levelBackButton->setToolTip(keyHint(
        lines, {lines.text(LanguageLine::EscapeKey), lines.text(LanguageLine::BackspaceKey)}));
}

void MainWindow::labelPopupMenu() {
    const LanguageLines& lines = programLook->lines();
    const std::pair<QAction*, LanguageLine> items[] = {
        {makeWorksheetItem, LanguageLine::MakeWorksheet},
        {settingsItem, LanguageLine::Settings},
        {checkForUpdatesItem, LanguageLine::CheckForUpdates},
        {aboutItem, LanguageLine::About},
        {progressItem, LanguageLine::Progress},
        {changePupilItem, LanguageLine::ChangePupil},
        {pupilsItem, LanguageLine::Pupils},
    };
    for (const auto& [item, line] : items)
        item->setText(lines.text(line) + QStringLiteral("..."));
    if (menu)
        menu->setAccessibleName(lines.text(LanguageLine::Menu));
}

QString MainWindow::levelHelpText() const {
    const LanguageLines& lines = programLook->lines();
    const QChar carriageReturn(13);
    const QString levelWord = lines.text(LanguageLine::Level);
    return lines.text(LanguageLine::PickALevel) + carriageReturn + carriageReturn + levelWord +
           QStringLiteral(" 1: ") + lines.text(LanguageLine::LevelOneHelp) + carriageReturn +
           levelWord + QStringLiteral(" 2: ") + lines.text(LanguageLine::LevelTwoHelp) +
           carriageReturn + levelWord + QStringLiteral(" 3: ") +
           lines.text(LanguageLine::LevelThreeHelp);
}

// The help text and the Back button stand in place while the level buttons
// drop in beside and above them.
void MainWindow::showLevelGuide() {
    const QString text = levelHelpText();
    setWrappedText(levelHelpLabel, text, levelHelpWidth);
    levelHelpLabel->show();
    levelBackButton->show();
}

void MainWindow::resetScreen() {
    labelOperationMenu();
    labelLevelButtons();

    setTextColour(questionLabel, toQColor(settings.colourOrDefault(ColourSetting::TextForeground)));
    setTextColour(levelHelpLabel,
                  toQColor(settings.colourOrDefault(ColourSetting::TextForeground)));
    questionLabel->setShadowColour(
        toQColor(settings.colourOrDefault(ColourSetting::TextBackground)));
    levelHelpLabel->setShadowColour(
        toQColor(settings.colourOrDefault(ColourSetting::TextBackground)));

    setLabelText(questionLabel, QString());

    for (QLabel* label : {verdictLabel, levelHelpLabel})
        label->hide();

    animations->hideMenus();
    for (QPushButton* button : answerButtons)
        button->hide();
    for (QPushButton* button : {nextButton, backButton, levelBackButton})
        button->hide();
    offerMakerLink(false);
}

// The maker's address is reached by Tab on the operation menu alone, so that
// the keys of practice never leave it for a browser.
void MainWindow::offerMakerLink(bool offered) {
    makerLink->setFocusPolicy(offered ? Qt::TabFocus : Qt::NoFocus);
}

void MainWindow::bringOperationMenu() {
    practice.showOperationMenu();
    restFocusOnWindow();
    offerMakerLink(true);
    animations->bringOperationMenu(settings.animatedButtons());
}

// An operation picked while the menu arrived is taken once it stands.
void MainWindow::onOperationMenuArrived() {
    if (practice.isOperationPending())
        animations->sendOperationMenuAway();
}

void MainWindow::onOperationClicked(Operation chosen) {
    // Practice starts only once the pupil practising is known: with several
    // in the log and none chosen (the picker was closed unanswered), the
    // picker asks first, and the menu stays until a pupil is chosen.
    if (!practiceSession.mayPractise()) {
        settleCurrentPupil(true);
        if (!practiceSession.mayPractise())
            return;
    }
    const OperationPick pick =
        practice.pickOperation(chosen, animations->isOperationMenuArriving());
    if (pick == OperationPick::Ignored)
        return;
    // The menu is on its way out: a second Enter or Space on the button next
    // in line must not pick again.
    restFocusOnWindow();
    if (pick == OperationPick::Pending)
        return;
    if (!settings.animatedButtons()) {
        bringLevelMenu();
        return;
    }
    animations->sendOperationMenuAway();
}

void MainWindow::onLevelClicked(Level chosen) {
    animations->stopLevelMenu();
    resetScreen();
    const PracticeOptions options = settings.practiceOptions();
    practice.pickLevel(chosen, options,
                       options.repeatMissed ? missedInEarlierPractice(chosen) : QStringList());
    showQuestion();
}

// A log that cannot be read now costs only the return of the questions
// missed before, never the practice.
QStringList MainWindow::missedInEarlierPractice(Level level) {
    QStringList missed;
    runHandler([&] { missed = practiceSession.missedInEarlierPractice(level); });
    return missed;
}

void MainWindow::showQuestion() {
    playCue(Cue::NewQuestion);
    const Question& question = practice.question();
    setLabelText(questionLabel, question.text);
    for (int index = 0; index < 4; ++index) {
        answerButtons[index]->setText(question.choices[index]);
        showTried(answerButtons[index], false);
        answerButtons[index]->show();
    }
    labelQuestionButtons();
    nextButton->show();
    nextButton->setEnabled(false);
    nextButton->setAccessibleDescription(QString());
    backButton->show();
    // Resting there, the focus leaves no control to a stray Enter or Space,
    // and a screen reader says the new question.
    speakThroughFocus(*questionLabel);
}

void MainWindow::labelQuestionButtons() {
    const LanguageLines& lines = programLook->lines();
    for (int choice = 0; choice < int(answerButtons.size()); ++choice)
        answerButtons[std::size_t(choice)]->setToolTip(
            keyHint(lines, typedKeys(answerKeys(choice))));
    nextButton->setToolTip(
        keyHint(lines, {lines.text(LanguageLine::EnterKey), lines.text(LanguageLine::SpaceKey)}));
    setFittedText(*nextButton, lines.text(LanguageLine::Next) + QStringLiteral(" >>>"));
    setFittedText(*backButton, backCaption(lines));
    // Said by their words, without the arrows the captions draw.
    nextButton->setAccessibleName(lines.text(LanguageLine::Next));
    backButton->setAccessibleName(lines.text(LanguageLine::Back));
    nameQuestion();
}

// The question and its choices as a screen reader says them; once solved,
// the question says its answer.
void MainWindow::nameQuestion() {
    const LanguageLines& lines = programLook->lines();
    const Question& question = practice.question();
    questionLabel->setAccessibleName(
        spokenQuestion(lines, practice.operation(), question, practice.isSolved()));
    for (int choice = 0; choice < int(answerButtons.size()); ++choice)
        answerButtons[std::size_t(choice)]->setAccessibleName(
            answerChoiceName(lines, question, choice));
}

// Where nothing a stray Enter or Space presses can be: a screen that comes
// or goes never leaves the focus on a control that happens to be next in
// line, such as Back right after Next.
void MainWindow::restFocusOnWindow() {
    setFocus(Qt::OtherFocusReason);
}

void MainWindow::onAnswerClicked(int choice) {
    const std::optional<LoggedAnswer> judged = practice.answer(choice);
    if (!judged)
        return;
    // On the disk before its verdict shows, in the log or its journal; a
    // failure to say so still lets the verdict show.
    runHandler([this, &judged] { practiceSession.logAnswer(*judged); });
    if (judged->right)
        acceptRightAnswer();
    else
        rejectWrongAnswer(choice);
    // The count and the log are kept apart: a settings file that cannot be
    // written never costs the log an answer.
    runHandler([this, &judged] { countAnswer(judged->right ? Verdict::Right : Verdict::Wrong); });
}

// A settings file the program cannot write is said once: at every answer it
// would keep the pupil from practising.
void MainWindow::countAnswer(Verdict verdict) {
    try {
        settings.countAnswer(verdict);
    } catch (const TallimoError&) {
        if (!std::exchange(countFailureReported, true))
            throw;
    }
}

void MainWindow::showVerdict(bool right) {
    setTextColour(verdictLabel,
                  toQColor(settings.colourOrDefault(right ? ColourSetting::RightAnswerForeground
                                                          : ColourSetting::WrongAnswerForeground)));
    verdictLabel->setShadowColour(toQColor(settings.colourOrDefault(
        right ? ColourSetting::RightAnswerBackground : ColourSetting::WrongAnswerBackground)));
    const QString verdict =
        programLook->lines().text(right ? LanguageLine::RightVerdict : LanguageLine::WrongVerdict);
    // Between Back and Next, shadow included, so that neither hides a letter.
    const int room =
        nextButton->x() - backButton->geometry().right() - 2 * verdictGap - shadowOffset;
    setFittedText(*verdictLabel, verdict, room);
    moveLeft(verdictLabel, width() / 2 - verdictLabel->textSize().width() / 2);
    verdictLabel->show();
}

void MainWindow::acceptRightAnswer() {
    const Question& question = practice.question();
    const QString solved = question.text.chopped(1) + question.answer;
    setLabelText(questionLabel, solved);
    showVerdict(true);
    nameQuestion();
    nextButton->setEnabled(true);
    nextButton->setDefault(true);
    // A screen reader says the verdict with Next as the focus comes to it.
    nextButton->setAccessibleDescription(programLook->lines().text(LanguageLine::RightVerdict));
    // Enter goes on to the next question rather than pressing the answer again.
    nextButton->setFocus();
    // The solved question waits for Next or Back: its choices press nothing.
    for (QPushButton* button : answerButtons)
        button->setEnabled(false);
    playCue(Cue::RightAnswer);
}

void MainWindow::rejectWrongAnswer(int choice) {
    QPushButton* tried = answerButtons.at(std::size_t(choice));
    showVerdict(false);
    // On the verdict, a screen reader says it; and the tried button, disabled
    // while it held the focus, would hand it on to the next control: Back.
    speakThroughFocus(*verdictLabel);
    showTried(tried, true);
    playCue(Cue::WrongAnswer);
}

void MainWindow::onNextClicked() {
    resetScreen();
    practice.nextQuestion(settings.practiceOptions());
    showQuestion();
}

void MainWindow::onMakeWorksheetChosen() {
    WorksheetDialog dialog(programLook->lines(), this);
    Platform::instance().runModal(dialog);
}

void MainWindow::onSettingsChosen() {
    if (!teacherAccess.admit(programLook->lines()))
        return;
    SettingsWindow window(*programLook, teacherAccess, this);
    Platform::instance().runModal(window);
}

void MainWindow::onCheckForUpdatesChosen() {
    if (!teacherAccess.admit(programLook->lines()))
        return;
    UpdateWindow window(*programLook, this);
    Platform::instance().runModal(window);
}

void MainWindow::onAboutChosen() {
    AboutWindow window(programLook->lines(), this);
    Platform::instance().runModal(window);
}

void MainWindow::onProgressChosen() {
    ProgressWindow window(programLook->lines(), practiceSession.logPlace(), teacherAccess, this,
                          practiceSession.pupilId());
    Platform::instance().runModal(window);
    // The window may have set an unusable log aside and started a new one:
    // the next answer opens the file that is there now.
    practiceSession.reopenLog();
}

void MainWindow::onChangePupilChosen() {
    settleCurrentPupil(true);
}

void MainWindow::onPupilsChosen() {
    if (!teacherAccess.admit(programLook->lines()))
        return;
    PupilsWindow window(programLook->lines(), practiceSession.logPlace(), teacherAccess, this);
    Platform::instance().runModal(window);
    // The school's changed list reaches this computer's copy with the
    // courier's next go, which asks again who practises.
    if (practiceSession.sendsToSchool())
        practiceSession.fetchSchoolPupils();
    else
        settleCurrentPupil(false);
}

// With several pupils and none chosen yet, practice waits for a name: a
// picker closed without one closes the program, so that no child's answers
// go to another. A log not made yet names nobody; one another program holds
// locked is asked again soon; one that cannot be used is reported by the
// first answer that needs it, not twice.
void MainWindow::onStartPupilCheck() {
    practiceSession.startSchoolCourier();
    // A window of the teacher's, or the picker, is open: its list stands
    // until it closes.
    if (QApplication::activeModalWidget()) {
        pupilCheckTimer->start(pupilCheckBehindAWindow);
        return;
    }
    try {
        settleCurrentPupil(!practiceSession.pupil());
    } catch (const AnswerLogBusy&) {
        pupilCheckTimer->start(AnswerLogWriter::firstRetryDelay);
        return;
    } catch (const TallimoError&) {
        return;
    }
    if (!practiceSession.mayPractise())
        close();
}

void MainWindow::settleCurrentPupil(bool pickAmongSeveral) {
    practiceSession.settlePupil(pickAmongSeveral,
                                [this](const QList<Pupil>& pupils, PupilChoice current) {
                                    return pickPupil(pupils, current);
                                });
    changePupilItem->setVisible(practiceSession.hasSeveralPupils());
    showPupilName();
}

std::optional<Pupil> MainWindow::pickPupil(const QList<Pupil>& pupils, PupilChoice current) {
    PupilPicker picker(programLook->lines(), pupils, current, this);
    Platform::instance().runModal(picker);
    return picker.chosenPupil();
}

// Cut short with an ellipsis where it would reach the question's room.
void MainWindow::showPupilName() {
    constexpr int widestName = 150;
    const std::optional<Pupil>& currentPupil = practiceSession.pupil();
    if (!currentPupil) {
        pupilNameLabel->hide();
        return;
    }
    const QString shown =
        pupilNameLabel->fontMetrics().elidedText(currentPupil->name, Qt::ElideRight, widestName);
    setLabelText(pupilNameLabel, shown);
    pupilNameLabel->setToolTip(currentPupil->name);
    pupilNameLabel->move(width() - pupilNameLabel->width(), makerLink->height());
    pupilNameLabel->show();
}

void MainWindow::onMakerLinkClicked() {
    Platform::instance().openUrl(QUrl(makerAddress));
}

// A new language relabels the popup menu and what is in view: the operation
// menu on its screen, else the level group, and on a question, where the menu
// opens too, its buttons and verdict.
void MainWindow::relabelForLanguage() {
    labelPopupMenu();
    if (practice.screen() == PracticeScreen::OperationMenu) {
        labelOperationMenu();
        return;
    }
    labelLevelButtons();
    const QString text = levelHelpText();
    setWrappedText(levelHelpLabel, text, levelHelpWidth);
    if (practice.screen() != PracticeScreen::Question)
        return;
    labelQuestionButtons();
    if (!verdictLabel->isHidden())
        showVerdict(practice.isSolved());
}

void MainWindow::playCue(Cue cue) {
    if (!settings.playSounds())
        return;
    Platform::instance().playWave(settings.soundFile(cue));
}

void MainWindow::requestCue() {
    cueTimer->start();
}

// The level menu drops in, or stands in place at once without animations.
void MainWindow::bringLevelMenu() {
    practice.showLevelMenu();
    resetScreen();
    restFocusOnWindow();
    animations->bringLevelMenu(settings.animatedButtons());
}

void MainWindow::playRequestedCue() {
    cueTimer->stop();
    if (const std::optional<Cue> cue = animations->cueOfMoving())
        playCue(*cue);
}
