#include "settings/settings_window.h"

#include "core/handler.h"
#include "core/language_lines.h"
#include "core/settings_store.h"
#include "core/startup_settings.h"
#include "platform/bitmap.h"
#include "platform/button_glyphs.h"
#include "platform/platform.h"
#include "platform/tiled_wallpaper.h"
#include "platform/window_frame.h"
#include "practice/main_window.h"
#include "settings/colour_swatch.h"
#include "settings/path_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

constexpr int clientWidth = 313;
constexpr int clientHeight = 344;
constexpr int rowLabelLeft = 8;
constexpr int fieldLeft = 120;
constexpr int fieldHeight = 21;
constexpr int pathFieldWidth = 121;
constexpr int titleFieldWidth = 185;
constexpr int browseLeft = 244;
constexpr int playLeft = 96;
constexpr int swatchSize = 17;
constexpr int sampleTextTop = 289;
constexpr int shadowOffset = 2;

const QString defaultTitle = QStringLiteral("Tallimo 2.00");
// The one built-in word of the window's texts: the play hint after a browse
// or Defaults, whatever the language pack.
const QString builtInPlayWord = QStringLiteral("Play ");

struct RowLabel {
    int number;
    int line;
    const char* suffix;
    int top;
};

// In the order their captions are set.
constexpr std::array<RowLabel, 12> rowLabels{{
    {4, 32, ":", 8},
    {1, 33, ":", 32},
    {2, 35, ":", 56},
    {3, 37, ":", 80},
    {11, 39, ":", 105},
    {5, 41, " 1:", 128},
    {6, 41, " 2:", 152},
    {7, 41, " 3:", 176},
    {8, 41, " 4:", 200},
    {9, 41, " 5:", 224},
    {10, 41, " 6:", 246},
    {12, 43, ":", 272},
}};

// The file settings, one row each: Edit2..Edit9 with Button1..Button8.
struct PathRow {
    const char* key;
    int filterLine;
    const char* suffix;
    int top;
};

constexpr std::array<PathRow, 8> pathRows{{
    {"Background Image", 36, "bmp", 54},
    {"Language Pack", 38, "lng", 77},
    {"Sound1", 42, "wav", 124},
    {"Sound2", 42, "wav", 148},
    {"Sound3", 42, "wav", 172},
    {"Sound4", 42, "wav", 196},
    {"Sound5", 42, "wav", 220},
    {"Sound6", 42, "wav", 242},
}};
constexpr int backgroundRow = 0;
constexpr int firstSoundRow = 2;

// Panel3..Panel8: each pair's foreground swatch lies in front of and 7 pixels
// up and left of its background swatch. The design colours are the defaults.
struct Swatch {
    const char* key;
    int left;
    int top;
    int hintLine;
    ColourValue colour;
};

constexpr std::array<Swatch, 6> swatchTable{{
    {"Text Foreground Color", 121, 265, 44, 0x00FFFFFF},
    {"Text Background Color", 128, 272, 44, 0x00000000},
    {"Correct Foreground Color", 185, 265, 45, 0x0000FF00},
    {"Correct Background Color", 192, 272, 45, 0x00000000},
    {"Wrong Foreground Color", 249, 265, 46, 0x000000FF},
    {"Wrong Background Color", 256, 272, 46, 0x00000000},
}};

QString key(const char* name) {
    return QLatin1String(name);
}

QString yesNo(bool yes) {
    return yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString defaultPath(const QString& settingKey) {
    return shownPath(programFile(programFolder(), defaultFileName(settingKey)));
}

QString fileFilter(const QString& description, const char* suffix) {
    return description + QStringLiteral(" (*.%1)").arg(QLatin1String(suffix));
}

void setTextColour(QLabel& label, const QColor& colour) {
    QPalette coloured = label.palette();
    coloured.setColor(QPalette::WindowText, colour);
    label.setPalette(coloured);
}

void setCaption(QLabel& label, const QString& text) {
    label.setText(text);
    label.adjustSize();
}

// The strip the sample text stands on until the main window's background is
// copied in.
QPixmap designPreviewBitmap() {
    QPixmap strip(184, 40);
    strip.fill(QColor(0, 0, 0x80));
    return strip;
}

} // namespace

TForm4::TForm4(TForm1& mainWindow) : QDialog(&mainWindow), mainWindow(mainWindow) {
    setObjectName(QStringLiteral("TForm4"));
    createControls();
    runHandler([this] { FormCreate(); });
}

void TForm4::createControls() {
    makeFixedDialog(*this, clientWidth, clientHeight);
    centreOnScreen(*this);

    createRowLabels();
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(fieldLeft, 6, titleFieldWidth, fieldHeight);
    createChoicePairs();
    createPathRows();
    createPreview();
    createDialogButtons();
    orderTabs();
    connectHandlers();
}

void TForm4::createRowLabels() {
    for (const RowLabel& row : rowLabels) {
        QLabel* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Label%1").arg(row.number));
        label->move(rowLabelLeft, row.top);
        labels[row.number - 1] = label;
    }
}

void TForm4::createChoicePairs() {
    const auto pair = [this](const QString& panelName, int top, QRadioButton*& yes,
                             QRadioButton*& no, int yesNumber) {
        QWidget* panel = new QWidget(this);
        panel->setObjectName(panelName);
        panel->setGeometry(fieldLeft, top, titleFieldWidth, 20);
        yes = new QRadioButton(panel);
        yes->setObjectName(QStringLiteral("RadioButton%1").arg(yesNumber));
        yes->setGeometry(0, 0, 60, 20);
        no = new QRadioButton(panel);
        no->setObjectName(QStringLiteral("RadioButton%1").arg(yesNumber + 1));
        no->setGeometry(64, 0, 60, 20);
    };
    pair(QStringLiteral("Panel1"), 32, RadioButton1, RadioButton2, 1);
    pair(QStringLiteral("Panel2"), 104, RadioButton3, RadioButton4, 3);
}

void TForm4::createPathRows() {
    const QIcon loudspeaker = loudspeakerGlyph();
    for (int row = 0; row < pathRowCount; ++row) {
        const int top = pathRows[row].top;
        QLineEdit* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("Edit%1").arg(row + 2));
        field->setGeometry(fieldLeft, top, pathFieldWidth, fieldHeight);
        field->setReadOnly(true);
        QPalette silver = field->palette();
        silver.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
        field->setPalette(silver);
        pathFields[row] = field;

        QPushButton* browseButton = new QPushButton(this);
        browseButton->setObjectName(QStringLiteral("Button%1").arg(row + 1));
        browseButton->setGeometry(browseLeft, top, 60, 20);
        browseButtons[row] = browseButton;

        if (row >= firstSoundRow) {
            QToolButton* playButton = new QToolButton(this);
            const int sound = row - firstSoundRow;
            playButton->setObjectName(QStringLiteral("SpeedButton%1").arg(sound + 1));
            playButton->setGeometry(playLeft, top, 20, 20);
            playButton->setAutoRaise(true);
            playButton->setFocusPolicy(Qt::NoFocus);
            playButton->setIcon(loudspeaker);
            playButtons[sound] = playButton;
        }
    }
}

void TForm4::createPreview() {
    preview = new TiledWallpaper(this);
    preview->setObjectName(QStringLiteral("previewStrip"));
    preview->setGeometry(120, 264, 184, 40);
    preview->setBitmap(designPreviewBitmap());

    // The shadow first, so that the sample text is drawn over it. In the
    // window's design the shadow stands one pixel closer than the usual two.
    Label14 = new QLabel(this);
    Label14->setObjectName(QStringLiteral("Label14"));
    Label14->move(swatchTable[0].left + 1, sampleTextTop + shadowOffset);
    Label13 = new QLabel(this);
    Label13->setObjectName(QStringLiteral("Label13"));
    Label13->move(swatchTable[0].left, sampleTextTop);
    // Bold, so that the sample text stays readable on any background picture.
    QFont sampleFont = font();
    sampleFont.setBold(true);
    Label13->setFont(sampleFont);
    Label14->setFont(sampleFont);
    setTextColour(*Label13, toQColor(swatchTable[0].colour));
    setTextColour(*Label14, toQColor(swatchTable[1].colour));

    // Background swatches first, so that each foreground swatch lies in front.
    for (int swatch : {1, 0, 3, 2, 5, 4}) {
        ColourSwatch* panel = new ColourSwatch(this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(swatch + 3));
        panel->setGeometry(swatchTable[swatch].left, swatchTable[swatch].top, swatchSize,
                           swatchSize);
        panel->setColour(swatchTable[swatch].colour);
        swatches[swatch] = panel;
    }
}

void TForm4::createDialogButtons() {
    Button9 = new QPushButton(this);
    Button9->setObjectName(QStringLiteral("Button9"));
    Button9->setGeometry(45, 310, 100, 25);
    BitBtn1 = new QPushButton(okGlyph(), QString(), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(150, 310, 75, 25);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(cancelGlyph(), QString(), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(230, 310, 75, 25);
}

void TForm4::orderTabs() {
    QList<QWidget*> order{Edit1, RadioButton1, RadioButton2};
    for (int row = 0; row < pathRowCount; ++row) {
        order << pathField(row) << browseButtons[row];
        if (row == firstSoundRow - 1)
            order << RadioButton3 << RadioButton4;
    }
    order << Button9 << BitBtn1 << BitBtn2;
    for (qsizetype index = 1; index < order.size(); ++index)
        QWidget::setTabOrder(order[index - 1], order[index]);
}

void TForm4::connectHandlers() {
    connect(Edit1, &QLineEdit::textChanged, this,
            [this] { runHandler([this] { Edit1Change(); }); });
    for (int row = 0; row < pathRowCount; ++row) {
        connect(browseButtons[row], &QPushButton::clicked, this,
                [this, row] { runHandler([this, row] { browse(row); }); });
    }
    for (int sound = 0; sound < soundCount; ++sound) {
        connect(playButtons[sound], &QToolButton::clicked, this,
                [this, sound] { runHandler([this, sound] { play(sound); }); });
    }
    for (QRadioButton* soundChoice : {RadioButton3, RadioButton4}) {
        connect(soundChoice, &QRadioButton::toggled, this, [this](bool selected) {
            if (selected)
                runHandler([this] { switchSoundRows(); });
        });
    }
    for (int swatch = 0; swatch < swatchCount; ++swatch) {
        connect(swatches[swatch], &ColourSwatch::clicked, this,
                [this, swatch] { runHandler([this, swatch] { chooseSwatchColour(swatch); }); });
    }
    connect(Button9, &QPushButton::clicked, this,
            [this] { runHandler([this] { Button9Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &TForm4::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm4::FormCreate() {
    setCaptions();
    Edit1->setText(mainWindow.windowTitle());
    SettingsStore& store = mainWindow.store();
    const auto stored = [&store](const char* name) {
        return store.ReadString(Section::Interface, key(name), QString());
    };
    (stored("Animated Buttons") == QLatin1String("No") ? RadioButton2 : RadioButton1)
        ->setChecked(true);
    (stored("Play Sounds") == QLatin1String("No") ? RadioButton4 : RadioButton3)->setChecked(true);
    for (int row = 0; row < pathRowCount; ++row)
        pathField(row)->setText(shownPath(stored(pathRows[row].key)));
    Edit1->setToolTip(Edit1->text());
    for (QLineEdit* field : pathFields)
        field->setToolTip(field->text());
    for (int sound = 0; sound < soundCount; ++sound)
        setPlayHint(sound, mainWindow.lines().Get(40) + QLatin1Char(' '));
    for (int swatch = 0; swatch < swatchCount; ++swatch)
        swatches[swatch]->setColour(colourFromText(stored(swatchTable[swatch].key)));
    colourSample(0);
    preview->setBitmap(mainWindow.backgroundBitmap());
}

void TForm4::setCaptions() {
    const LanguageLines& lines = mainWindow.lines();
    setWindowTitle(lines.Get(10));
    for (const RowLabel& row : rowLabels)
        setCaption(*labels[row.number - 1], lines.Get(row.line) + QLatin1String(row.suffix));
    for (QRadioButton* yes : {RadioButton1, RadioButton3}) {
        yes->setText(lines.Get(2));
        (yes == RadioButton1 ? RadioButton2 : RadioButton4)->setText(lines.Get(3));
    }
    for (QPushButton* browseButton : browseButtons)
        browseButton->setText(lines.Get(34));
    for (int swatch = 0; swatch < swatchCount; ++swatch)
        swatches[swatch]->setToolTip(lines.Get(swatchTable[swatch].hintLine));
    setCaption(*Label13, lines.Get(47));
    setCaption(*Label14, Label13->text());
    Button9->setText(lines.Get(48));
    BitBtn1->setText(lines.Get(0));
    BitBtn2->setText(lines.Get(1));
}

void TForm4::Edit1Change() {
    Edit1->setToolTip(Edit1->text());
}

void TForm4::setField(QLineEdit* field, const QString& text) {
    field->setText(text);
    field->setToolTip(text);
}

void TForm4::setPlayHint(int sound, const QString& word) {
    playButtons[sound]->setToolTip(word + fileNamePart(soundField(sound)->text()));
}

void TForm4::loadPreview(const QString& path) {
    preview->setBitmap(loadBitmap(path));
    update();
}

void TForm4::moveSampleUnder(int pair) {
    Label13->move(swatches[2 * pair]->x(), Label13->y());
    Label14->move(Label13->x() + shadowOffset, Label14->y());
}

void TForm4::colourSample(int pair) {
    setTextColour(*Label13, toQColor(swatches[2 * pair]->colour()));
    setTextColour(*Label14, toQColor(swatches[2 * pair + 1]->colour()));
}

void TForm4::browse(int row) {
    QLineEdit* field = pathField(row);
    FileDialogRequest request;
    request.initialFile = field->text();
    request.initialFolder = folderPart(field->text());
    request.filter =
        fileFilter(mainWindow.lines().Get(pathRows[row].filterLine), pathRows[row].suffix);
    const QString chosen = Platform::instance().chooseOpenFile(this, request);
    if (chosen.isEmpty())
        return;
    setField(field, shownPath(chosen));
    if (row == backgroundRow)
        loadPreview(field->text());
    else if (row >= firstSoundRow)
        setPlayHint(row - firstSoundRow, builtInPlayWord);
}

void TForm4::play(int sound) {
    Platform::instance().playWave(soundField(sound)->text());
}

void TForm4::switchSoundRows() {
    const bool playSounds = RadioButton3->isChecked();
    for (int sound = 0; sound < soundCount; ++sound) {
        soundField(sound)->setEnabled(playSounds);
        browseButtons[firstSoundRow + sound]->setEnabled(playSounds);
        playButtons[sound]->setEnabled(playSounds);
    }
}

void TForm4::chooseSwatchColour(int swatch) {
    ColourSwatch& panel = *swatches[swatch];
    const std::optional<QColor> chosen =
        Platform::instance().chooseColour(this, toQColor(panel.colour()));
    if (!chosen)
        return;
    const int pair = swatch / 2;
    moveSampleUnder(pair);
    panel.setColour(fromQColor(*chosen));
    colourSample(pair);
}

void TForm4::Button9Click() {
    setField(Edit1, defaultTitle);
    RadioButton1->setChecked(true);
    setField(pathField(backgroundRow), defaultPath(key(pathRows[backgroundRow].key)));
    loadPreview(pathField(backgroundRow)->text());
    setField(pathField(1), defaultPath(key(pathRows[1].key)));
    RadioButton3->setChecked(true);
    for (int sound = 0; sound < soundCount; ++sound) {
        setField(soundField(sound), defaultPath(key(pathRows[firstSoundRow + sound].key)));
        setPlayHint(sound, builtInPlayWord);
    }
    for (int swatch = 0; swatch < swatchCount; ++swatch)
        swatches[swatch]->setColour(swatchTable[swatch].colour);
    moveSampleUnder(0);
    colourSample(0);
}

void TForm4::BitBtn1Click() {
    // The window closes with the OK result even when a step fails: what was
    // stored before the failure stays stored.
    setResult(QDialog::Accepted);
    runHandler([this] { storeAndApply(); });
    accept();
}

void TForm4::storeAndApply() {
    SettingsStore& store = mainWindow.store();
    const auto write = [&store](const char* name, const QString& value) {
        store.WriteString(Section::Interface, key(name), value);
    };
    if (Edit1->text().isEmpty())
        Edit1->setText(QStringLiteral(" "));
    write("Caption", Edit1->text());
    mainWindow.setWindowTitle(Edit1->text());
    write("Animated Buttons", yesNo(RadioButton1->isChecked()));
    write("Play Sounds", yesNo(RadioButton3->isChecked()));
    write(pathRows[backgroundRow].key, pathField(backgroundRow)->text());
    mainWindow.LoadBackground(pathField(backgroundRow)->text());
    for (int row = backgroundRow + 1; row < pathRowCount; ++row)
        write(pathRows[row].key, pathField(row)->text());
    for (int swatch = 0; swatch < swatchCount; ++swatch)
        write(swatchTable[swatch].key, colourToText(swatches[swatch]->colour()));
    mainWindow.SetLevelHelpColours(toQColor(swatches[0]->colour()),
                                   toQColor(swatches[1]->colour()));
    mainWindow.ApplyLanguagePack();
}
