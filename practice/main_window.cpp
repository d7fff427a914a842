#include "practice/main_window.h"

#include "about/about_window.h"
#include "core/colour_value.h"
#include "core/handler.h"
#include "core/startup_settings.h"
#include "platform/bitmap.h"
#include "platform/tiled_wallpaper.h"
#include "platform/timers.h"
#include "platform/window_frame.h"
#include "settings/settings_window.h"
#include "update/update_window.h"
#include "worksheet/generator_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <limits>

namespace {

constexpr int clientWidth = 360;
constexpr int clientHeight = 165;
constexpr int levelHelpWidth = 225;
constexpr int shadowOffset = 2;
constexpr int animationInterval = 50;

const QString makerAddressText = QStringLiteral("www.brackenfold.example");
const QString makerAddress = QStringLiteral("http://www.brackenfold.example/");

const QColor linkColour(0, 255, 0);
const QColor pressedLinkColour(255, 255, 0);

// Slide-in targets of the operation menu, and where its buttons start.
constexpr int operationLefts[4] = {10, 90, 170, 250};
constexpr int operationTops[4] = {10, 50, 90, 130};
constexpr int operationStartLefts[4] = {390, 390, -110, -110};
constexpr int menuButtonTop = 130;
constexpr int menuButtonStartTop = 170;
constexpr int levelTops[3] = {30, 70, 110};
constexpr int levelStartTop = -30;
constexpr int leavingLimit = -25;

const char* const operationSigns[4] = {" (+)", " (-)", " (x)", " (:)"};

QLabel* makeLabel(QWidget* parent, const char* name, int left, int top, int pointSize) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
    label->move(left, top);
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
    label->adjustSize();
}

// A carriage return is a line break in the program's texts.
void setWrappedText(QLabel* label, const QString& text, int width) {
    label->setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    label->resize(width, label->heightForWidth(width));
}

void moveLeft(QWidget* widget, int left) {
    widget->move(left, widget->y());
}

void moveTop(QWidget* widget, int top) {
    widget->move(widget->x(), top);
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TForm1"));
    createControls();
    createTimers();
    createPopupMenu();
    connectHandlers();
    runHandler([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

void TForm1::createControls() {
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(clientWidth, clientHeight);
    setFont(windowFont());

    // Created back to front: the wallpaper, the labels, then the buttons above them.
    wallpaperControl = new TiledWallpaper(this);
    wallpaperControl->setGeometry(0, 0, clientWidth, clientHeight);
    Label5 = makeLabel(this, "Label5", 135, 30, 8);
    Label3 = makeLabel(this, "Label3", 136, 122, 24);
    Label2 = makeLabel(this, "Label2", 112, 120, 24);
    Label4 = makeLabel(this, "Label4", 130, 30, 8);
    Label6 = makeLabel(this, "Label6", 24, 18, 14);
    Label1 = makeLabel(this, "Label1", 16, 10, 14);
    for (QLabel* wrapped : {Label4, Label5})
        wrapped->setWordWrap(true);

    Label7 = makeLabel(this, "Label7", 176, 8, 8);
    Label7->setFont(QFont(QStringLiteral("Verdana"), 8));
    Label7->setAutoFillBackground(true);
    QPalette linkPalette = Label7->palette();
    linkPalette.setColor(QPalette::Window, Qt::black);
    Label7->setPalette(linkPalette);
    setTextColour(Label7, linkColour);
    Label7->setCursor(Qt::PointingHandCursor);
    setLabelText(Label7, makerAddressText);
    Label7->installEventFilter(this);

    Button1 = makeButton(this, "Button1", QRect(390, 10, 100, 26));
    Button2 = makeButton(this, "Button2", QRect(390, 50, 100, 26));
    Button3 = makeButton(this, "Button3", QRect(-110, 90, 100, 26));
    Button4 = makeButton(this, "Button4", QRect(-110, 130, 100, 26));
    BitBtn1 = makeButton(this, "BitBtn1", QRect(10, 170, 100, 26));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    Button5 = makeButton(this, "Button5", QRect(20, -30, 100, 25));
    Button6 = makeButton(this, "Button6", QRect(20, -30, 100, 25));
    Button7 = makeButton(this, "Button7", QRect(20, -30, 100, 25));
    Button8 = makeButton(this, "Button8", QRect(16, 48, 70, 60));
    Button9 = makeButton(this, "Button9", QRect(102, 48, 70, 60));
    Button10 = makeButton(this, "Button10", QRect(188, 48, 70, 60));
    Button11 = makeButton(this, "Button11", QRect(274, 48, 70, 60));
    Button13 = makeButton(this, "Button13", QRect(16, 128, 70, 25));
    Button12 = makeButton(this, "Button12", QRect(274, 128, 70, 25));
    for (QPushButton* answer : {Button8, Button9, Button10, Button11}) {
        QFont font = answer->font();
        font.setPointSize(18);
        answer->setFont(font);
    }
    for (QPushButton* button : {Button8, Button9, Button10, Button11, Button12, Button13}) {
        button->setCursor(Qt::PointingHandCursor);
        button->hide();
    }

    QWidget* focusOrder[] = {Button1, Button2, Button3, Button4,  BitBtn1,  Button5,  Button6,
                             Button7, Button8, Button9, Button10, Button11, Button13, Button12};
    for (std::size_t index = 1; index < std::size(focusOrder); ++index)
        setTabOrder(focusOrder[index - 1], focusOrder[index]);
}

void TForm1::createTimers() {
    for (QTimer** timer : {&Timer1, &Timer2, &Timer3}) {
        *timer = new QTimer(this);
        setRepeatingInterval(**timer, animationInterval);
    }
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer3->setObjectName(QStringLiteral("Timer3"));
    // One cue per start; starts before it fires merge into one.
    Sound = new QTimer(this);
    Sound->setObjectName(QStringLiteral("Sound"));
    Sound->setSingleShot(true);
    Sound->setInterval(0);
    Sound->start();
}

void TForm1::createPopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto addItem = [this](const char* name, QStyle::StandardPixmap picture) {
        QAction* item = PopupMenu1->addAction(style()->standardIcon(picture), QString());
        item->setObjectName(QLatin1String(name));
        return item;
    };
    GenerateaQuiz1 = addItem("GenerateaQuiz1", QStyle::SP_FileDialogDetailedView);
    Settings1 = addItem("Settings1", QStyle::SP_FileDialogContentsView);
    CheckforUpdate1 = addItem("CheckforUpdate1", QStyle::SP_BrowserReload);
    About1 = addItem("About1", QStyle::SP_MessageBoxInformation);
}

void TForm1::connectHandlers() {
    const auto handle = [this](auto* sender, auto signal, std::function<void()> handler) {
        connect(sender, signal, this, [handler] { runHandler(handler); });
    };
    QPushButton* operationButtons[] = {Button1, Button2, Button3, Button4};
    for (int operation = 1; operation <= 4; ++operation) {
        handle(operationButtons[operation - 1], &QPushButton::clicked,
               [this, operation] { OperationButtonClick(operation); });
    }
    QPushButton* levelButtons[] = {Button5, Button6, Button7};
    for (int level = 1; level <= 3; ++level)
        handle(levelButtons[level - 1], &QPushButton::clicked,
               [this, level] { LevelButtonClick(level); });
    for (QPushButton* answer : {Button8, Button9, Button10, Button11})
        handle(answer, &QPushButton::clicked, [this, answer] { AnswerButtonClick(answer); });
    handle(Button12, &QPushButton::clicked, [this] { Button12Click(); });
    handle(Button13, &QPushButton::clicked, [this] { Button13Click(); });
    handle(BitBtn1, &QPushButton::clicked, [this] { BitBtn1Click(); });
    handle(GenerateaQuiz1, &QAction::triggered, [this] { GenerateaQuiz1Click(); });
    handle(Settings1, &QAction::triggered, [this] { Settings1Click(); });
    handle(CheckforUpdate1, &QAction::triggered, [this] { CheckforUpdate1Click(); });
    handle(About1, &QAction::triggered, [this] { About1Click(); });
    handle(Timer1, &QTimer::timeout, [this] { Timer1Timer(); });
    handle(Timer2, &QTimer::timeout, [this] { Timer2Timer(); });
    handle(Timer3, &QTimer::timeout, [this] { Timer3Timer(); });
    handle(Sound, &QTimer::timeout, [this] { SoundTimer(); });
}

QString TForm1::readSetting(const QString& key) const {
    return settingsStore->ReadString(Section::Interface, key, QString());
}

bool TForm1::animatedButtons() const {
    return readSetting(QStringLiteral("Animated Buttons")) == QLatin1String("Yes");
}

void TForm1::LoadBackground(const QString& path) {
    wallpaperControl->setBitmap(loadBitmap(path));
}

QPixmap TForm1::backgroundBitmap() const {
    return wallpaperControl->bitmap();
}

void TForm1::SetLevelHelpColours(const QColor& text, const QColor& shadow) {
    setTextColour(Label4, text);
    setTextColour(Label5, shadow);
}

void TForm1::FormCreate() {
    settingsStore = std::make_unique<SettingsStore>();
    languageLines = std::make_unique<LanguageLines>();
    languageLines->Load(readSetting(QStringLiteral("Language Pack")));
    setWindowTitle(readSetting(QStringLiteral("Caption")));
    // A background that cannot be shown must not cost the pupil the buttons:
    // its error is shown and the window goes on without a wallpaper.
    runHandler([this] { LoadBackground(readSetting(QStringLiteral("Background Image"))); });
    HizayaGir();
    bringOperationMenu();
    labelPopupMenu();
    Label7->move(width() - Label7->width(), 0);
}

void TForm1::FormShow() {
    seedProgramRandomSourceFromClock();
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    centreOnScreen(*this);
    runHandler([this] { FormShow(); });
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && Button12->isDefault() && !Button12->isHidden() && Button12->isEnabled()) {
        Button12->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label7) {
        if (event->type() == QEvent::MouseButtonPress) {
            setTextColour(Label7, pressedLinkColour);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            setTextColour(Label7, linkColour);
            const auto* release = static_cast<QMouseEvent*>(event);
            if (Label7->rect().contains(release->position().toPoint()))
                runHandler([this] { Label7Click(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::labelOperationMenu() {
    QPushButton* operationButtons[] = {Button1, Button2, Button3, Button4};
    for (int index = 0; index < 4; ++index) {
        operationButtons[index]->setText(languageLines->Get(4 + index) +
                                         QLatin1String(operationSigns[index]));
    }
    BitBtn1->setText(languageLines->Get(8));
}

void TForm1::labelLevelButtons() {
    QPushButton* levelButtons[] = {Button5, Button6, Button7};
    for (int level = 1; level <= 3; ++level)
        levelButtons[level - 1]->setText(languageLines->Get(13) +
                                         QStringLiteral(" &%1").arg(level));
}

void TForm1::labelPopupMenu() {
    QAction* items[] = {GenerateaQuiz1, Settings1, CheckforUpdate1, About1};
    for (int index = 0; index < 4; ++index)
        items[index]->setText(languageLines->Get(9 + index) + QStringLiteral("..."));
}

QString TForm1::levelHelpText() const {
    const QChar carriageReturn(13);
    const QString level = languageLines->Get(13);
    return languageLines->Get(14) + carriageReturn + carriageReturn + level +
           QStringLiteral(" 1: ") + languageLines->Get(15) + carriageReturn + level +
           QStringLiteral(" 2: ") + languageLines->Get(16) + carriageReturn + level +
           QStringLiteral(" 3: ") + languageLines->Get(17);
}

void TForm1::showLevelHelpText() {
    const QString text = levelHelpText();
    setWrappedText(Label4, text, levelHelpWidth);
    setWrappedText(Label5, text, Label4->width());
    Label5->move(Label4->x() + shadowOffset, Label4->y() + shadowOffset);
    Label5->show();
    Label4->show();
}

void TForm1::HizayaGir() {
    labelOperationMenu();
    labelLevelButtons();

    setTextColour(Label1, toQColor(colourFromText(readSetting("Text Foreground Color"))));
    setTextColour(Label4, toQColor(colourFromText(readSetting("Text Foreground Color"))));
    setTextColour(Label6, toQColor(colourFromText(readSetting("Text Background Color"))));
    setTextColour(Label5, toQColor(colourFromText(readSetting("Text Background Color"))));

    setLabelText(Label1, QString());
    setLabelText(Label6, QString());
    Label6->move(Label1->x() + shadowOffset, Label1->y() + shadowOffset);

    for (QLabel* label : {Label2, Label3, Label4, Label5})
        label->hide();
    OperationPending = false;

    QPushButton* operationButtons[] = {Button1, Button2, Button3, Button4};
    for (int index = 0; index < 4; ++index)
        operationButtons[index]->move(operationStartLefts[index], operationTops[index]);
    for (QPushButton* level : {Button5, Button6, Button7})
        moveTop(level, levelStartTop);
    moveTop(BitBtn1, menuButtonStartTop);

    for (QPushButton* button : {Button1, Button2, Button3, Button4, Button5, Button6, Button7,
                                Button8, Button9, Button10, Button11, Button12, BitBtn1})
        button->hide();
}

void TForm1::bringOperationMenu() {
    if (animatedButtons()) {
        Timer1->start();
        return;
    }
    QPushButton* operationButtons[] = {Button1, Button2, Button3, Button4};
    for (int index = 0; index < 4; ++index) {
        operationButtons[index]->show();
        moveLeft(operationButtons[index], operationLefts[index]);
    }
    BitBtn1->show();
    moveTop(BitBtn1, menuButtonTop);
}

void TForm1::OperationButtonClick(int operation) {
    if (OperationPending)
        return;
    SelectedOperation = qint16(operation);
    if (Timer1->isActive()) {
        OperationPending = true;
        return;
    }
    if (!animatedButtons()) {
        HizayaGir();
        QPushButton* levelButtons[] = {Button5, Button6, Button7};
        for (int index = 0; index < 3; ++index) {
            levelButtons[index]->show();
            moveTop(levelButtons[index], levelTops[index]);
        }
        showLevelHelpText();
        return;
    }
    if (!Timer2->isActive())
        Timer2->start();
}

void TForm1::LevelButtonClick(int level) {
    SelectedLevel = qint16(level);
    Timer3->stop();
    HizayaGir();
    SoruGoster();
}

void TForm1::SoruGoster() {
    PlayCue(QStringLiteral("Sound6"));
    CurrentQuestion = Generate(programRandomSource(), SelectedOperation, SelectedLevel);
    setLabelText(Label1, CurrentQuestion.QuestionText);
    setLabelText(Label6, CurrentQuestion.QuestionText);
    const QString choices[] = {CurrentQuestion.Choice1, CurrentQuestion.Choice2,
                               CurrentQuestion.Choice3, CurrentQuestion.Choice4};
    QPushButton* answerButtons[] = {Button8, Button9, Button10, Button11};
    for (int index = 0; index < 4; ++index) {
        answerButtons[index]->setText(choices[index]);
        answerButtons[index]->show();
    }
    Button12->setText(languageLines->Get(19) + QStringLiteral(" >>>"));
    Button12->show();
    Button12->setEnabled(false);
    Button13->setText(QStringLiteral("<<< ") + languageLines->Get(18));
    Button13->show();
}

void TForm1::AnswerButtonClick(QPushButton* button) {
    if (button->text() == CurrentQuestion.AnswerText)
        Correct();
    else
        Wrong();
}

void TForm1::showVerdict(const QString& foregroundKey, const QString& backgroundKey, int line) {
    setTextColour(Label2, toQColor(colourFromText(readSetting(foregroundKey))));
    setTextColour(Label3, toQColor(colourFromText(readSetting(backgroundKey))));
    const QString verdict = languageLines->Get(line);
    setLabelText(Label2, verdict);
    moveLeft(Label2, width() / 2 - Label2->width() / 2);
    setLabelText(Label3, verdict);
    moveLeft(Label3, Label2->x() + shadowOffset);
    Label2->show();
    Label3->show();
}

void TForm1::countAnswer(const QString& key) {
    bool isNumber = false;
    const qint64 count =
        settingsStore->ReadString(Section::Stats, key, QString()).toLongLong(&isNumber);
    QString next = QStringLiteral("1");
    if (isNumber)
        next = QString::number(count < std::numeric_limits<qint64>::max() ? count + 1 : count);
    settingsStore->WriteString(Section::Stats, key, next);
}

void TForm1::Correct() {
    const QString solved = CurrentQuestion.QuestionText.chopped(1) + CurrentQuestion.AnswerText;
    setLabelText(Label1, solved);
    setLabelText(Label6, solved);
    showVerdict(QStringLiteral("Correct Foreground Color"),
                QStringLiteral("Correct Background Color"), 20);
    Button12->setEnabled(true);
    Button12->setDefault(true);
    countAnswer(QStringLiteral("Correct"));
    PlayCue(QStringLiteral("Sound5"));
}

void TForm1::Wrong() {
    showVerdict(QStringLiteral("Wrong Foreground Color"), QStringLiteral("Wrong Background Color"),
                21);
    countAnswer(QStringLiteral("Wrong"));
    PlayCue(QStringLiteral("Sound4"));
}

void TForm1::Button12Click() {
    HizayaGir();
    SoruGoster();
}

void TForm1::Button13Click() {
    Button13->hide();
    HizayaGir();
    bringOperationMenu();
}

void TForm1::BitBtn1Click() {
    PopupMenu1->popup(QCursor::pos());
}

// Each menu item opens a new window of its kind, modally; it is gone once closed.
template <typename Window, typename... Arguments> void showModalWindow(Arguments&&... arguments) {
    Window window(std::forward<Arguments>(arguments)...);
    Platform::instance().runModal(window);
}

void TForm1::GenerateaQuiz1Click() {
    showModalWindow<TForm2>(*settingsStore, *languageLines, this);
}

void TForm1::Settings1Click() {
    showModalWindow<TForm4>(*this);
}

void TForm1::CheckforUpdate1Click() {
    showModalWindow<TForm5>(*this);
}

void TForm1::About1Click() {
    showModalWindow<TForm6>(*settingsStore, *languageLines, this);
}

void TForm1::Label7Click() {
    Platform::instance().openUrl(QUrl(makerAddress));
}

void TForm1::ApplyLanguagePack() {
    languageLines->Clear();
    languageLines->Load(readSetting(QStringLiteral("Language Pack")));
    labelPopupMenu();
    if (Button1->x() == operationLefts[0]) {
        labelOperationMenu();
        return;
    }
    labelLevelButtons();
    const QString text = levelHelpText();
    setWrappedText(Label4, text, levelHelpWidth);
    setWrappedText(Label5, text, Label4->width());
}

void TForm1::PlayCue(const QString& key) {
    if (readSetting(QStringLiteral("Play Sounds")) != QLatin1String("Yes"))
        return;
    Platform::instance().playWave(readSetting(key));
}

void TForm1::requestCue() {
    Sound->start();
}

void TForm1::Timer1Timer() {
    QPushButton* operationButtons[] = {Button1, Button2, Button3, Button4};
    for (int index = 0; index < 4; ++index) {
        QPushButton* button = operationButtons[index];
        if (button->x() == operationLefts[index])
            continue;
        if (button->x() == operationStartLefts[index]) {
            button->show();
            requestCue();
        }
        moveLeft(button, button->x() + (operationStartLefts[index] > 0 ? -20 : 20));
        return;
    }
    if (BitBtn1->y() != menuButtonTop) {
        if (BitBtn1->y() == menuButtonStartTop) {
            BitBtn1->show();
            requestCue();
        }
        moveTop(BitBtn1, BitBtn1->y() - 20);
        return;
    }
    Timer1->stop();
    if (OperationPending)
        Timer2->start();
}

void TForm1::Timer2Timer() {
    QPushButton* operationButtons[] = {Button1, Button2, Button3, Button4};
    for (int index = 0; index < 4; ++index) {
        QPushButton* button = operationButtons[index];
        if (button->y() <= leavingLimit)
            continue;
        if (index == 0 && button->y() == operationTops[0])
            requestCue();
        if (index > 0)
            operationButtons[index - 1]->hide();
        moveTop(button, button->y() - 10);
        return;
    }
    if (BitBtn1->y() < menuButtonStartTop) {
        Button4->hide();
        moveTop(BitBtn1, BitBtn1->y() + 10);
        return;
    }
    Timer2->stop();
    BitBtn1->hide();
    HizayaGir();
    Timer3->start();
}

void TForm1::Timer3Timer() {
    QPushButton* levelButtons[] = {Button5, Button6, Button7};
    for (int index = 0; index < 3; ++index) {
        QPushButton* button = levelButtons[index];
        if (button->y() == levelTops[index])
            continue;
        if (button->y() == levelStartTop) {
            if (index == 0)
                showLevelHelpText();
            button->show();
            requestCue();
        }
        moveTop(button, button->y() + 10);
        return;
    }
}

void TForm1::SoundTimer() {
    Sound->stop();
    if (Timer1->isActive())
        PlayCue(QStringLiteral("Sound1"));
    else if (Timer2->isActive())
        PlayCue(QStringLiteral("Sound2"));
    else if (Timer3->isActive())
        PlayCue(QStringLiteral("Sound3"));
}
