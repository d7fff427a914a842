// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_window.h"

#include "core/language/language_lines.h"
#include "core/settings/path_text.h"
#include "core/settings/teacher_password.h"
#include "platform/bitmap.h"
#include "platform/button_glyphs.h"
#include "platform/enter_presses.h"
#include "platform/handler.h"
#include "platform/platform.h"
#include "platform/program_look.h"
#include "platform/school_locks.h"
#include "platform/teacher_access.h"
#include "platform/text_fit.h"
#include "platform/tiled_wallpaper.h"
#include "platform/window_frame.h"
#include "settings/colour_swatch.h"
#include "settings/practice_settings_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The fixed width of the window's client area. The title field and the Yes/No panels end at 120 +
// 185 = 305, leaving 8 pixels on the right.
constexpr int clientWidth = 313;
// The teacher's row below the window size; the school's notice, when any
// setting is locked, below that.
constexpr int teacherRowTop = 334;
// The teacher's row is one row high, so whatever follows it starts 24 pixels below teacherRowTop.
constexpr int rowHeight = 24;
// The notice label itself is 26 pixels high once noticeMargin is taken off above and below.
constexpr int noticeHeight = 30;
// The notice keeps this much room above and below it.
constexpr int noticeMargin = 2;
// Row labels start here. Their width is fitted to the room up to their row's roomEnd, less
// labelGap. For example, a field row leaves 120 - 8 - 2 = 110 pixels.
constexpr int rowLabelLeft = 8;
constexpr int fieldLeft = 120;
constexpr int fieldHeight = 21;
constexpr int titleFieldTop = 6;
// A path field spans 120 to 241, so the browse button at 244 leaves a 3-pixel gap.
constexpr int pathFieldWidth = 121;
constexpr int titleFieldWidth = 185;
constexpr int browseLeft = 244;
constexpr QSize browseButtonSize(60, 20);
// The play button spans 96 to 116, just left of the field. A sound row's label therefore gets only
// 96 - 8 - 2 = 86 pixels.
constexpr int playLeft = 96;
constexpr QSize playButtonSize(20, 20);
// The Yes and No buttons of a choice, inside its panel.
constexpr int choiceHeight = 20;
// Yes spans 0 to 60 and No spans 64 to 124 in the panel, a 4-pixel gap.
constexpr QRect yesButtonRect(0, 0, 60, choiceHeight);
constexpr QRect noButtonRect(64, 0, 60, choiceHeight);
// Level with the row label of the animated-buttons row (top 32). The sounds choice sits one pixel
// above its label at 105.
constexpr int animatedChoiceTop = 32;
constexpr int soundsChoiceTop = 104;
// A foreground swatch at 121,265 ends at 138,282, so it overlaps its background swatch at 128,272.
// That background swatch ends at 145,289.
constexpr int swatchSize = 17;
constexpr QSize previewSize(184, 40);
// The strip spans 120 to 304 across and 264 to 304 down, holding all six swatches and the sample
// text.
constexpr QRect previewRect(QPoint(fieldLeft, 264), previewSize);
// Just below the background swatches, whose bottom edge is at 272 + 17 = 289.
constexpr int sampleTextTop = 289;
// moveSampleUnder keeps the shadow this many pixels right of the sample text. At creation the
// shadow also stands this far down.
constexpr int shadowOffset = 2;
// In the window's design the sample's shadow stands one pixel right of its
// text, closer than the usual two.
constexpr int sampleShadowLeftOffset = 1;
constexpr int labelGap = 2;
// Its top at 310 is one pixel above the Practice button's 309. The 80-pixel width leaves room up
// to the Practice column at 214.
constexpr QRect windowSizeChoiceRect(fieldLeft, 310, 80, fieldHeight);
// Practice beside the window size, and Set and Remove in the teacher's row:
// Practice and Remove stand in one column.
constexpr QSize rowButtonSize(90, 22);
// 120 + 94 = 214. The first button spans 120 to 210 and the second spans 214 to 304.
constexpr int secondRowButtonLeft = fieldLeft + 94;
constexpr int practiceButtonTop = 309;
// Level with the captions of the buttons beside it.
constexpr int teacherPasswordLabelDrop = 3;
// Defaults spans 45 to 145, OK 150 to 225 and Cancel 230 to 305, all at the same top.
constexpr int defaultsButtonLeft = 45;
constexpr QSize defaultsButtonSize(100, 25);
constexpr int okButtonLeft = 150;
constexpr int cancelButtonLeft = 230;
constexpr QSize dialogButtonSize(75, 25);
// The dialog buttons and the margin below them.
constexpr int dialogButtonRowHeight = 34;

// The base of the read-only path fields, in both enabled and disabled states.
const QColor silverFace(0xC0, 0xC0, 0xC0);
const QColor disabledText(0x50, 0x50, 0x50);

// The one built-in word of the window's texts: the play hint after a browse
// or Defaults, whatever the language pack.
const QString builtInPlayWord = QStringLiteral("Play ");

// name becomes the label's object name, line picks its text and suffix is appended to that text,
// such as " 3:" for the third sound. top is the label's y.
struct RowLabel {
    const char* name;
    LanguageLine line;
    const char* suffix;
    int top;
    // Where the label's room ends: at the play button of a sound row, else
    // at the field.
    int roomEnd;
};

// In the order their captions are set.
constexpr std::array<RowLabel, 13> rowLabelTable{{
    {"windowTitleLabel", LanguageLine::WindowTitleLabel, ":", 8, fieldLeft},
    {"animatedButtonsLabel", LanguageLine::AnimatedButtonsLabel, ":", 32, fieldLeft},
    {"backgroundImageLabel", LanguageLine::BackgroundPictureLabel, ":", 56, fieldLeft},
    {"languagePackLabel", LanguageLine::LanguagePackLabel, ":", 80, fieldLeft},
    {"playSoundsLabel", LanguageLine::PlaySoundsLabel, ":", 105, fieldLeft},
    {"sound1Label", LanguageLine::SoundLabel, " 1:", 128, playLeft},
    {"sound2Label", LanguageLine::SoundLabel, " 2:", 152, playLeft},
    {"sound3Label", LanguageLine::SoundLabel, " 3:", 176, playLeft},
    {"sound4Label", LanguageLine::SoundLabel, " 4:", 200, playLeft},
    {"sound5Label", LanguageLine::SoundLabel, " 5:", 224, playLeft},
    {"sound6Label", LanguageLine::SoundLabel, " 6:", 246, playLeft},
    {"coloursLabel", LanguageLine::ColoursLabel, ":", 272, fieldLeft},
    {"windowSizeLabel", LanguageLine::WindowSize, ":", 312, fieldLeft},
}};

// The file settings, one row each, in the order of FileSetting.
struct PathRow {
    // name is the prefix of the field's, browse button's and play button's object names.
    // filterLine and suffix build the file-dialog filter, and top is the row's y.
    const char* name;
    LanguageLine filterLine;
    const char* suffix;
    int top;
};

// Indexed by the FileSetting value through FileSetting(row). storeAndApply's loop from
// backgroundRow + 1 relies on the background row coming first.
constexpr std::array<PathRow, fileSettingCount> pathRows{{
    {"backgroundImage", LanguageLine::BitmapFilter, "bmp", 54},
    {"languagePack", LanguageLine::LanguagePackFilter, "lng", 77},
    {"sound1", LanguageLine::WaveFilter, "wav", 124},
    {"sound2", LanguageLine::WaveFilter, "wav", 148},
    {"sound3", LanguageLine::WaveFilter, "wav", 172},
    {"sound4", LanguageLine::WaveFilter, "wav", 196},
    {"sound5", LanguageLine::WaveFilter, "wav", 220},
    {"sound6", LanguageLine::WaveFilter, "wav", 242},
}};
// The indices of the special rows. Every row from firstSoundRow onward gets a play button, and
// playButtons[row - firstSoundRow] maps it back.
constexpr int backgroundRow = int(FileSetting::BackgroundImage);
constexpr int languagePackRow = int(FileSetting::LanguagePack);
constexpr int firstSoundRow = int(FileSetting::OperationsArriveSound);

// Each pair's foreground swatch lies in front of and 7 pixels up and left of
// its background swatch; in the order of ColourSetting.
struct Swatch {
    // name is the object name, left and top place the swatch, and hintLine gives its tooltip and
    // screen-reader name.
    const char* name;
    int left;
    int top;
    LanguageLine hintLine;
};

// Swatch 2 * pair is a pair's foreground and 2 * pair + 1 is its background. The pairs stand 64
// pixels apart, so pair 1's foreground is at 121 + 64 = 185.
constexpr std::array<Swatch, colourSettingCount> swatchTable{{
    {"textForegroundSwatch", 121, 265, LanguageLine::QuestionColoursHint},
    {"textBackgroundSwatch", 128, 272, LanguageLine::QuestionColoursHint},
    {"rightAnswerForegroundSwatch", 185, 265, LanguageLine::RightAnswerColoursHint},
    {"rightAnswerBackgroundSwatch", 192, 272, LanguageLine::RightAnswerColoursHint},
    {"wrongAnswerForegroundSwatch", 249, 265, LanguageLine::WrongAnswerColoursHint},
    {"wrongAnswerBackgroundSwatch", 256, 272, LanguageLine::WrongAnswerColoursHint},
}};

// The program folder joined with the setting's default file name, in the form the fields show.
// Defaults therefore writes paths the same way Browse does.
QString defaultPath(FileSetting file) {
    return shownPath(programFile(programFolder(), defaultFileName(file)));
}

// What a screen reader calls a file row's field: its row's caption.
QString pathRowName(const LanguageLines& lines, int row) {
    if (row == backgroundRow)
        return lines.text(LanguageLine::BackgroundPictureLabel);
    if (row == languagePackRow)
        return lines.text(LanguageLine::LanguagePackLabel);
    return lines.text(LanguageLine::SoundLabel) +
           QStringLiteral(" %1").arg(row - firstSoundRow + 1);
}

// For example, a description followed by " (*.wav)" for the sound rows.
QString fileFilter(const QString& description, const char* suffix) {
    return description + QStringLiteral(" (*.%1)").arg(QLatin1String(suffix));
}

// Only the WindowText role of a copy of the label's palette changes, so the label keeps its other
// colours.
void setTextColour(QLabel& label, const QColor& colour) {
    QPalette coloured = label.palette();
    coloured.setColor(QPalette::WindowText, colour);
    label.setPalette(coloured);
}

// The labels are only moved when created, so adjustSize is what gives them room for the new text.
void setCaption(QLabel& label, const QString& text) {
    label.setText(text);
    label.adjustSize();
}

// The strip the sample text stands on until the program's background is
// copied in.
QPixmap designPreviewBitmap() {
    // Filled dark blue, so the sample text has a backdrop before onCreate loads the program's
    // background.
    QPixmap strip(previewSize);
    strip.fill(QColor(0, 0, 0x80));
    return strip;
}

} // namespace

// The constructor only builds the controls and connects their handlers. onCreate then fills them
// from the stored settings and the program's look, and it runs through runHandler, as the other
// handlers run through connectHandler.
SettingsWindow::SettingsWindow(ProgramLook& look, TeacherAccess& teacher, QWidget* parent)
    : QDialog(parent), look(look), teacher(teacher) {
    setObjectName(QStringLiteral("settingsWindow"));
    createControls();
    runHandler([this] { onCreate(); });
}

void SettingsWindow::createControls() {
    // Whether any key is locked decides the window's height. The school notice exists only when a
    // key is locked, and showSchoolLocks returns early when the notice is null.
    const bool anyLock = !SettingsStore().lockedKeys().isEmpty();
    // Without a lock the dialog buttons start at 334 + 24 = 358 and the window is 358 + 34 = 392
    // high. With a lock they start at 388 and the window is 422 high.
    const int dialogButtonsTop = teacherRowTop + rowHeight + (anyLock ? noticeHeight : 0);
    makeFixedDialog(*this, clientWidth, dialogButtonsTop + dialogButtonRowHeight);
    placeWhenShown(*this);

    // Later siblings are drawn over earlier ones. The preview strip comes after the row labels and
    // fields, and the sample labels and swatches come after the strip, so they stand on top of it.
    createRowLabels();
    titleField = new QLineEdit(this);
    titleField->setObjectName(QStringLiteral("titleField"));
    titleField->setGeometry(fieldLeft, titleFieldTop, titleFieldWidth, fieldHeight);
    createChoicePairs();
    createPathRows();
    createPreview();
    createWindowSizeChoice();
    createTeacherRow();
    createDialogButtons(dialogButtonsTop);
    if (anyLock) {
        schoolLockNotice = new QLabel(this);
        schoolLockNotice->setObjectName(QStringLiteral("schoolLockNotice"));
        // The notice starts 334 + 24 + 2 = 360 down and is 313 - 16 = 297 wide and 30 - 4 = 26
        // high, leaving the margin on each side.
        schoolLockNotice->setGeometry(rowLabelLeft, teacherRowTop + rowHeight + noticeMargin,
                                      clientWidth - 2 * rowLabelLeft,
                                      noticeHeight - 2 * noticeMargin);
        schoolLockNotice->setWordWrap(true);
    }
    // The tab order and the handlers need every control to exist already, so these two steps come
    // last.
    orderTabs();
    connectHandlers();
}

void SettingsWindow::createRowLabels() {
    // Each label only gets its place here. setCaptions sizes it when it fits the text into its
    // row's room.
    for (std::size_t row = 0; row < rowLabelTable.size(); ++row) {
        QLabel* label = new QLabel(this);
        label->setObjectName(QLatin1String(rowLabelTable[row].name));
        label->move(rowLabelLeft, rowLabelTable[row].top);
        rowLabels[row] = label;
    }
}

// Radio buttons are exclusive only among siblings with the same parent. Each pair gets its own
// panel so the animated and the sounds choices do not switch each other off.
void SettingsWindow::createChoicePairs() {
    // yes and no are references to the member pointers, so each call fills its own pair of
    // members.
    const auto pair = [this](const QString& name, int top, QRadioButton*& yes, QRadioButton*& no) {
        QWidget* panel = new QWidget(this);
        panel->setObjectName(name + QStringLiteral("Choice"));
        panel->setGeometry(fieldLeft, top, titleFieldWidth, choiceHeight);
        yes = new QRadioButton(panel);
        yes->setObjectName(name + QStringLiteral("YesButton"));
        yes->setGeometry(yesButtonRect);
        no = new QRadioButton(panel);
        no->setObjectName(name + QStringLiteral("NoButton"));
        no->setGeometry(noButtonRect);
    };
    pair(QStringLiteral("animated"), animatedChoiceTop, animatedYesButton, animatedNoButton);
    pair(QStringLiteral("sounds"), soundsChoiceTop, soundsYesButton, soundsNoButton);
}

// The fields are read-only, so a path changes only through Browse or Defaults.
void SettingsWindow::createPathRows() {
    const QIcon loudspeaker = loudspeakerGlyph();
    for (int row = 0; row < fileSettingCount; ++row) {
        const int top = pathRows[row].top;
        const QString name = QLatin1String(pathRows[row].name);
        QLineEdit* field = new QLineEdit(this);
        field->setObjectName(name + QStringLiteral("Field"));
        field->setGeometry(fieldLeft, top, pathFieldWidth, fieldHeight);
        field->setReadOnly(true);
        QPalette silver = field->palette();
        silver.setColor(QPalette::Base, silverFace);
        // Switched off with the sounds, a path must stay readable on the silver.
        silver.setColor(QPalette::Disabled, QPalette::Base, silverFace);
        silver.setColor(QPalette::Disabled, QPalette::Text, disabledText);
        field->setPalette(silver);
        pathFields[row] = field;

        QPushButton* browseButton = new QPushButton(this);
        browseButton->setObjectName(name + QStringLiteral("BrowseButton"));
        browseButton->setGeometry(QRect(QPoint(browseLeft, top), browseButtonSize));
        browseButtons[row] = browseButton;

        // Only sound rows get a play button, stored from index 0 at firstSoundRow.
        if (row >= firstSoundRow) {
            QToolButton* playButton = new QToolButton(this);
            playButton->setObjectName(name + QStringLiteral("PlayButton"));
            playButton->setGeometry(QRect(QPoint(playLeft, top), playButtonSize));
            playButton->setAutoRaise(true);
            pressOnEnter(*playButton);
            playButton->setIcon(loudspeaker);
            playButtons[row - firstSoundRow] = playButton;
        }
    }
}

void SettingsWindow::createPreview() {
    preview = new TiledWallpaper(this);
    preview->setObjectName(QStringLiteral("previewStrip"));
    preview->setGeometry(previewRect);
    preview->setBitmap(designPreviewBitmap());

    // The shadow first, so that the sample text is drawn over it.
    sampleShadow = new QLabel(this);
    sampleShadow->setObjectName(QStringLiteral("sampleShadow"));
    // The shadow starts at 121 + 1 = 122 across and 289 + 2 = 291 down, behind the text at
    // 121,289.
    sampleShadow->move(swatchTable[0].left + sampleShadowLeftOffset, sampleTextTop + shadowOffset);
    sampleText = new QLabel(this);
    sampleText->setObjectName(QStringLiteral("sampleText"));
    sampleText->move(swatchTable[0].left, sampleTextTop);
    // Bold, so that the sample text stays readable on any background picture.
    QFont sampleFont = font();
    sampleFont.setBold(true);
    sampleText->setFont(sampleFont);
    sampleShadow->setFont(sampleFont);
    // The design colours stand until onCreate loads the stored ones into the swatches and calls
    // colourSample.
    setTextColour(*sampleText, toQColor(defaultColour(ColourSetting::TextForeground)));
    setTextColour(*sampleShadow, toQColor(defaultColour(ColourSetting::TextBackground)));

    // Background swatches first, so that each foreground swatch lies in front.
    for (int swatch : {1, 0, 3, 2, 5, 4}) {
        ColourSwatch* panel = new ColourSwatch(this);
        panel->setObjectName(QLatin1String(swatchTable[swatch].name));
        panel->setGeometry(swatchTable[swatch].left, swatchTable[swatch].top, swatchSize,
                           swatchSize);
        panel->setColour(defaultColour(ColourSetting(swatch)));
        swatches[swatch] = panel;
    }
}

// Each item carries its percent as data, which onCreate and Defaults look up with findData and
// storeAndApply reads back. An item's text reads like "100 %".
void SettingsWindow::createWindowSizeChoice() {
    windowSizeChoice = new QComboBox(this);
    windowSizeChoice->setObjectName(QStringLiteral("windowSizeChoice"));
    windowSizeChoice->setGeometry(windowSizeChoiceRect);
    for (const int percent : windowSizes)
        windowSizeChoice->addItem(QStringLiteral("%1 %").arg(percent), percent);
    // Beside the window size, under the teacher's Remove button.
    practiceButton = new QPushButton(this);
    practiceButton->setObjectName(QStringLiteral("practiceButton"));
    practiceButton->setGeometry(
        QRect(QPoint(secondRowButtonLeft, practiceButtonTop), rowButtonSize));
}

void SettingsWindow::createTeacherRow() {
    teacherPasswordLabel = new QLabel(this);
    teacherPasswordLabel->setObjectName(QStringLiteral("teacherPasswordLabel"));
    // The label sits 3 pixels below the row's top, at 337.
    teacherPasswordLabel->move(rowLabelLeft, teacherRowTop + teacherPasswordLabelDrop);
    setPasswordButton = new QPushButton(this);
    setPasswordButton->setObjectName(QStringLiteral("setPasswordButton"));
    setPasswordButton->setGeometry(QRect(QPoint(fieldLeft, teacherRowTop), rowButtonSize));
    removePasswordButton = new QPushButton(this);
    removePasswordButton->setObjectName(QStringLiteral("removePasswordButton"));
    removePasswordButton->setGeometry(
        QRect(QPoint(secondRowButtonLeft, teacherRowTop), rowButtonSize));
}

void SettingsWindow::createDialogButtons(int top) {
    defaultsButton = new QPushButton(this);
    defaultsButton->setObjectName(QStringLiteral("defaultsButton"));
    defaultsButton->setGeometry(QRect(QPoint(defaultsButtonLeft, top), defaultsButtonSize));
    // The OK and Cancel buttons carry a glyph and no text until setCaptions sets it. Making OK the
    // default lets Enter in a field press it.
    okButton = new QPushButton(okGlyph(), QString(), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(QRect(QPoint(okButtonLeft, top), dialogButtonSize));
    okButton->setDefault(true);
    cancelButton = new QPushButton(cancelGlyph(), QString(), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(QRect(QPoint(cancelButtonLeft, top), dialogButtonSize));
}

// As the window reads, row by row: a sound row's play button stands before
// its field, and the colours follow the last sound, each pair's foreground
// before its background.
void SettingsWindow::orderTabs() {
    // After the language-pack row, the sounds Yes/No follow, so the Play sounds row comes between
    // it and sound 1, as in the layout. The swatches follow in array order, foreground before
    // background for each pair.
    QList<QWidget*> order{titleField, animatedYesButton, animatedNoButton};
    for (int row = 0; row < fileSettingCount; ++row) {
        if (row >= firstSoundRow)
            order << playButtons[row - firstSoundRow];
        order << pathFields[row] << browseButtons[row];
        if (row == firstSoundRow - 1)
            order << soundsYesButton << soundsNoButton;
    }
    order << QList<QWidget*>(swatches.begin(), swatches.end());
    order << windowSizeChoice << practiceButton << setPasswordButton << removePasswordButton
          << defaultsButton << okButton << cancelButton;
    // Each widget is chained to the one after it, so the list's order becomes the tab order.
    for (qsizetype index = 1; index < order.size(); ++index)
        QWidget::setTabOrder(order[index - 1], order[index]);
}

// The lambdas copy the row, sound or swatch index, so each button acts on its own row.
void SettingsWindow::connectHandlers() {
    connectHandler(titleField, &QLineEdit::textChanged, this, &SettingsWindow::onTitleEdited);
    for (int row = 0; row < fileSettingCount; ++row)
        connectHandler(browseButtons[row], &QPushButton::clicked, this,
                       [this, row] { browse(row); });
    for (int sound = 0; sound < cueCount; ++sound)
        connectHandler(playButtons[sound], &QToolButton::clicked, this,
                       [this, sound] { play(sound); });
    // toggled fires for both buttons of a change, one turning on and one off. Acting only on the
    // selected one runs switchSoundRows once per change.
    for (QRadioButton* soundChoice : {soundsYesButton, soundsNoButton}) {
        connectHandler(soundChoice, &QRadioButton::toggled, this, [this](bool selected) {
            if (selected)
                switchSoundRows();
        });
    }
    for (int swatch = 0; swatch < colourSettingCount; ++swatch) {
        connectHandler(swatches[swatch], &ColourSwatch::clicked, this,
                       [this, swatch] { chooseSwatchColour(swatch); });
    }
    connectHandler(defaultsButton, &QPushButton::clicked, this, &SettingsWindow::onDefaultsClicked);
    // OK shows its own failures, as it closes the window whatever happens.
    connect(okButton, &QPushButton::clicked, this, &SettingsWindow::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connectHandler(setPasswordButton, &QPushButton::clicked, this,
                   &SettingsWindow::onSetPasswordClicked);
    connectHandler(removePasswordButton, &QPushButton::clicked, this,
                   &SettingsWindow::onRemovePasswordClicked);
    connectHandler(practiceButton, &QPushButton::clicked, this, &SettingsWindow::onPracticeClicked);
}

// This step is ordered. The path fields are filled before setPlayHint reads them for the hints.
// Checking a sounds button already fires the toggled handler, so the sound rows are switched
// before the school locks are shown last.
void SettingsWindow::onCreate() {
    setCaptions();
    // The title comes from the look's current caption, not from the stored settings.
    titleField->setText(look.caption());
    (settings.isNo(Setting::AnimatedButtons) ? animatedNoButton : animatedYesButton)
        ->setChecked(true);
    (settings.isNo(Setting::PlaySounds) ? soundsNoButton : soundsYesButton)->setChecked(true);
    for (int row = 0; row < fileSettingCount; ++row)
        pathFields[row]->setText(shownPath(settings.filePath(FileSetting(row))));
    titleField->setToolTip(titleField->text());
    for (QLineEdit* field : pathFields)
        field->setToolTip(field->text());
    // At opening the hint is the language pack's play word plus a space, followed by the sound's
    // file name.
    for (int sound = 0; sound < cueCount; ++sound)
        setPlayHint(sound, look.lines().text(LanguageLine::PlayHint) + QLatin1Char(' '));
    // A stored colour that does not convert is shown once; its swatch keeps
    // the design colour, and OK leaves the stored text alone unless a colour
    // is chosen for it.
    for (int swatch = 0; swatch < colourSettingCount; ++swatch) {
        // Each swatch loads in its own runHandler call. If one colour fails, the rest still load,
        // and that swatch's swatchLoaded stays false.
        runHandler([this, swatch] {
            swatches[swatch]->setColour(settings.colour(ColourSetting(swatch)));
            swatchLoaded[swatch] = true;
        });
    }
    // The sample shows the question colours, standing under pair 0 where it was created.
    colourSample(0);
    preview->setBitmap(look.background());
    // shownWindowSize keeps the size shown at opening, which storeAndApply compares against.
    windowSizeChoice->setCurrentIndex(windowSizeChoice->findData(settings.windowSizeOrDefault()));
    shownWindowSize = windowSizeChoice->currentData().toInt();
    // Remove is enabled only when a password is stored.
    removePasswordButton->setEnabled(!settings.text(Setting::TeacherPassword).isEmpty());
    showSchoolLocks();
}

// controls maps each setting to the widgets showing it. A file row locks its field and browse
// button, but not its play button.
void SettingsWindow::showSchoolLocks() {
    if (!schoolLockNotice)
        return;
    schoolLockNotice->setText(QStringLiteral("\U0001F512 ") +
                              look.lines().text(LanguageLine::SetBySchool));
    SettingControls controls{
        {Setting::Caption, {titleField}},
        {Setting::AnimatedButtons, {animatedYesButton, animatedNoButton}},
        {Setting::PlaySounds, {soundsYesButton, soundsNoButton}},
        {Setting::WindowSize, {windowSizeChoice}},
        {Setting::TeacherPassword, {setPasswordButton, removePasswordButton}},
    };
    for (int row = 0; row < fileSettingCount; ++row)
        controls.append({settingOf(FileSetting(row)), {pathFields[row], browseButtons[row]}});
    for (int swatch = 0; swatch < colourSettingCount; ++swatch)
        controls.append({settingOf(ColourSetting(swatch)), {swatches[swatch]}});
    ::showSchoolLocks(settings, look.lines(), controls);
}

// Each row label is fitted to its room. For example, the title label gets 120 - 8 - 2 = 110 pixels
// and a sound label 86.
void SettingsWindow::setCaptions() {
    const LanguageLines& lines = look.lines();
    setWindowTitle(lines.text(LanguageLine::Settings));
    for (std::size_t row = 0; row < rowLabelTable.size(); ++row) {
        const RowLabel& caption = rowLabelTable[row];
        setFittedText(*rowLabels[row], lines.text(caption.line) + QLatin1String(caption.suffix),
                      caption.roomEnd - rowLabelLeft - labelGap);
    }
    // The loop pairs each Yes with its own No, so both choices get both captions.
    for (QRadioButton* yes : {animatedYesButton, soundsYesButton}) {
        setFittedText(*yes, lines.text(LanguageLine::Yes));
        setFittedText(*(yes == animatedYesButton ? animatedNoButton : soundsNoButton),
                      lines.text(LanguageLine::No));
    }
    for (QPushButton* browseButton : browseButtons)
        setFittedText(*browseButton, lines.text(LanguageLine::Browse));
    // The captions stand beside the fields, not bound to them.
    titleField->setAccessibleName(lines.text(LanguageLine::WindowTitleLabel));
    for (int row = 0; row < fileSettingCount; ++row)
        pathFields[row]->setAccessibleName(pathRowName(lines, row));
    // For example, the play word, a space and the row's name, such as the sound caption with " 3".
    for (int sound = 0; sound < cueCount; ++sound)
        playButtons[sound]->setAccessibleName(lines.text(LanguageLine::PlayHint) +
                                              QLatin1Char(' ') +
                                              pathRowName(lines, firstSoundRow + sound));
    for (int swatch = 0; swatch < colourSettingCount; ++swatch) {
        swatches[swatch]->setToolTip(lines.text(swatchTable[swatch].hintLine));
        swatches[swatch]->setAccessibleName(lines.text(swatchTable[swatch].hintLine));
    }
    setCaption(*sampleText, lines.text(LanguageLine::Sample));
    // The shadow copies the sample's text, so the two always match.
    setCaption(*sampleShadow, sampleText->text());
    setFittedText(*teacherPasswordLabel,
                  lines.text(LanguageLine::TeacherPassword) + QLatin1Char(':'),
                  fieldLeft - rowLabelLeft - labelGap);
    setFittedText(*setPasswordButton,
                  lines.text(LanguageLine::SetTeacherPassword) + QStringLiteral("..."));
    setFittedText(*removePasswordButton, lines.text(LanguageLine::RemoveTeacherPassword));
    setFittedText(*practiceButton, lines.text(LanguageLine::Practice) + QStringLiteral("..."));
    setFittedText(*defaultsButton, lines.text(LanguageLine::Defaults));
    setFittedText(*okButton, lines.text(LanguageLine::Ok));
    setFittedText(*cancelButton, lines.text(LanguageLine::Cancel));
}

// The tooltip follows the text, so a title longer than the field stays readable.
void SettingsWindow::onTitleEdited() {
    titleField->setToolTip(titleField->text());
}

// Sound 0 is the first sound row, so sound n is path row firstSoundRow + n.
QLineEdit* SettingsWindow::soundField(int sound) const {
    return pathFields[firstSoundRow + sound];
}

void SettingsWindow::setField(QLineEdit* field, const QString& text) {
    field->setText(text);
    field->setToolTip(text);
}

// The hint is the word followed by the file-name part of the field's current path, so it must be
// set again after the field changes.
void SettingsWindow::setPlayHint(int sound, const QString& word) {
    playButtons[sound]->setToolTip(word + fileNamePart(soundField(sound)->text()));
}

// update repaints the window, so the labels and swatches over the strip are drawn again.
void SettingsWindow::loadPreview(const QString& path) {
    preview->setBitmap(loadBitmap(path));
    update();
}

// The sample moves under the pair's foreground swatch, with the shadow 2 pixels to its right. For
// pair 1 that puts the text at 185 and the shadow at 187.
void SettingsWindow::moveSampleUnder(int pair) {
    sampleText->move(swatches[2 * pair]->x(), sampleText->y());
    sampleShadow->move(sampleText->x() + shadowOffset, sampleShadow->y());
}

// The text takes the pair's foreground and the shadow its background. For pair 2 these are
// swatches 4 and 5.
void SettingsWindow::colourSample(int pair) {
    setTextColour(*sampleText, toQColor(swatches[2 * pair]->colour()));
    setTextColour(*sampleShadow, toQColor(swatches[2 * pair + 1]->colour()));
}

// The dialog opens on the field's path and folder. An empty result leaves everything as it was.
// Only the background row shows its change at once; the other paths wait for OK.
void SettingsWindow::browse(int row) {
    QLineEdit* field = pathFields[row];
    FileDialogRequest request;
    request.initialFile = field->text();
    request.initialFolder = folderPart(field->text());
    request.filter = fileFilter(look.lines().text(pathRows[row].filterLine), pathRows[row].suffix);
    const QString chosen = Platform::instance().chooseOpenFile(this, request);
    if (chosen.isEmpty())
        return;
    setField(field, shownPath(chosen));
    if (row == backgroundRow)
        loadPreview(field->text());
    else if (row >= firstSoundRow)
        setPlayHint(row - firstSoundRow, builtInPlayWord);
}

void SettingsWindow::play(int sound) {
    Platform::instance().playWave(soundField(sound)->text());
}

// Each sound's field, browse button and play button follow the Yes button. The language-pack and
// background rows are not touched.
void SettingsWindow::switchSoundRows() {
    const bool playSounds = soundsYesButton->isChecked();
    for (int sound = 0; sound < cueCount; ++sound) {
        soundField(sound)->setEnabled(playSounds);
        browseButtons[firstSoundRow + sound]->setEnabled(playSounds);
        playButtons[sound]->setEnabled(playSounds);
    }
}

// A cancelled choice changes nothing. Otherwise swatch / 2 gives the pair (swatch 3 is pair 1),
// the sample moves under it and shows its colours, and swatchLoaded makes OK store the colour.
void SettingsWindow::chooseSwatchColour(int swatch) {
    ColourSwatch& panel = *swatches[swatch];
    const std::optional<QColor> chosen =
        Platform::instance().chooseColour(this, toQColor(panel.colour()));
    if (!chosen)
        return;
    const int pair = swatch / 2;
    moveSampleUnder(pair);
    panel.setColour(fromQColor(*chosen));
    swatchLoaded[swatch] = true;
    colourSample(pair);
}

// A setting the school locked keeps the school's value.
void SettingsWindow::onDefaultsClicked() {
    // Every unlocked setting returns to its default. The changes appear in the controls only until
    // OK stores them, and each swatch reset is marked loaded so OK writes it.
    const auto unlocked = [this](Setting setting) { return !settings.isLocked(setting); };
    if (unlocked(Setting::Caption))
        setField(titleField, defaultCaption());
    if (unlocked(Setting::AnimatedButtons))
        animatedYesButton->setChecked(true);
    if (unlocked(Setting::BackgroundImage)) {
        setField(pathFields[backgroundRow], defaultPath(FileSetting::BackgroundImage));
        loadPreview(pathFields[backgroundRow]->text());
    }
    if (unlocked(Setting::LanguagePack))
        setField(pathFields[languagePackRow], defaultPath(FileSetting::LanguagePack));
    if (unlocked(Setting::PlaySounds))
        soundsYesButton->setChecked(true);
    for (int sound = 0; sound < cueCount; ++sound) {
        const FileSetting file = fileSettingOf(Cue(sound));
        if (!unlocked(settingOf(file)))
            continue;
        setField(soundField(sound), defaultPath(file));
        setPlayHint(sound, builtInPlayWord);
    }
    for (int swatch = 0; swatch < colourSettingCount; ++swatch) {
        if (!unlocked(settingOf(ColourSetting(swatch))))
            continue;
        swatches[swatch]->setColour(defaultColour(ColourSetting(swatch)));
        swatchLoaded[swatch] = true;
    }
    // The sample returns under pair 0 and shows the question colours again, wherever a colour
    // choice left it.
    moveSampleUnder(0);
    colourSample(0);
    // The default size is the first of windowSizes. storeAndApply stores it only if it differs
    // from the size shown at opening.
    if (unlocked(Setting::WindowSize))
        windowSizeChoice->setCurrentIndex(windowSizeChoice->findData(windowSizes.front()));
    // The school's locked practice settings are never written.
    newPracticeOptions = PracticeOptions{};
}

// Asked twice, so that a slip of the finger does not lock the teacher out.
void SettingsWindow::onSetPasswordClicked() {
    // Cancelling either prompt ends with no change. An empty password or a repeat that differs is
    // refused with a warning. Only a matching pair sets the pending hash, which storeAndApply
    // writes at OK.
    const LanguageLines& lines = look.lines();
    Platform& platform = Platform::instance();
    const QString caption = lines.text(LanguageLine::TeacherPassword);
    const std::optional<QString> typed =
        platform.askPassword(caption, lines.text(LanguageLine::NewTeacherPassword));
    if (!typed)
        return;
    if (typed->isEmpty()) {
        platform.showMessage(caption, lines.text(LanguageLine::TeacherPasswordEmpty),
                             MessageKind::Warning);
        return;
    }
    const std::optional<QString> repeated =
        platform.askPassword(caption, lines.text(LanguageLine::RepeatTeacherPassword));
    if (!repeated)
        return;
    if (*repeated != *typed) {
        platform.showMessage(caption, lines.text(LanguageLine::TeacherPasswordsDiffer),
                             MessageKind::Warning);
        return;
    }
    newPasswordHash = hashTeacherPassword(*typed);
    removePasswordButton->setEnabled(true);
}

void SettingsWindow::onRemovePasswordClicked() {
    // An empty hash, unlike no hash, tells storeAndApply to write an empty password and not to
    // call trustNow.
    newPasswordHash = QString();
    removePasswordButton->setEnabled(false);
}

void SettingsWindow::onPracticeClicked() {
    // The dialog starts from the options chosen earlier in this window, if any, else from the
    // stored ones. Cancelling it keeps what was pending, and nothing is stored before OK.
    PracticeSettingsDialog dialog(
        look.lines(), newPracticeOptions.value_or(settings.practiceOptions()), settings, this);
    if (Platform::instance().runModal(dialog) == QDialog::Accepted)
        newPracticeOptions = dialog.chosen();
}

void SettingsWindow::onOkClicked() {
    // The window closes with the OK result even when a step fails: what was
    // stored before the failure stays stored.
    setResult(QDialog::Accepted);
    // storeAndApply runs under runHandler, so a failing step ends the steps after it.
    runHandler([this] { storeAndApply(); });
    accept();
}

// Writes go to the settings and to the live look in turn. An empty title becomes a single space.
// The language pack is loaded after the paths are written, and the password comes last.
void SettingsWindow::storeAndApply() {
    if (titleField->text().isEmpty())
        titleField->setText(QStringLiteral(" "));
    settings.setCaption(titleField->text());
    look.setCaption(titleField->text());
    settings.setYesNo(Setting::AnimatedButtons, animatedYesButton->isChecked());
    settings.setYesNo(Setting::PlaySounds, soundsYesButton->isChecked());
    settings.setFilePath(FileSetting::BackgroundImage, pathFields[backgroundRow]->text());
    look.loadBackground(pathFields[backgroundRow]->text());
    // The background row comes first and was written above, so the loop writes the remaining rows.
    for (int row = backgroundRow + 1; row < fileSettingCount; ++row)
        settings.setFilePath(FileSetting(row), pathFields[row]->text());
    for (int swatch = 0; swatch < colourSettingCount; ++swatch) {
        // Only a swatch that loaded its stored colour, was chosen or was reset is written.
        if (swatchLoaded[swatch])
            settings.setColour(ColourSetting(swatch), swatches[swatch]->colour());
    }
    // The level help takes the question pair's colours, swatches 0 and 1, whether or not they were
    // stored.
    look.setLevelHelpColours(toQColor(swatches[0]->colour()), toQColor(swatches[1]->colour()));
    // Stored only when chosen here, so that a size nobody changed stays as
    // it is (the windows take it at the next start).
    if (const int percent = windowSizeChoice->currentData().toInt(); percent != shownWindowSize)
        settings.setWindowSize(percent);
    if (newPracticeOptions)
        settings.setPracticeOptions(*newPracticeOptions);
    // This reads the language pack from the settings just written, so a newly browsed pack takes
    // effect.
    look.loadLanguagePack(settings.languagePack());
    if (newPasswordHash) {
        settings.setText(Setting::TeacherPassword, *newPasswordHash);
        // Whoever just set it knows it: the teacher's windows stay open to them.
        if (!newPasswordHash->isEmpty())
            teacher.trustNow();
    }
}
