#include "core/colour_value.h"
#include "core/settings_store.h"
#include "core/startup_settings.h"
#include "platform/bitmap.h"
#include "platform/tiled_wallpaper.h"
#include "practice/main_window.h"
#include "settings/colour_swatch.h"
#include "settings/settings_window.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

const QString dataFolder = QStringLiteral(TALLIMO_DATA_FOLDER);

QString stored(const QString& key) {
    return SettingsStore().ReadString(Section::Interface, key, QString());
}

void store(const QString& key, const QString& value) {
    SettingsStore().WriteString(Section::Interface, key, value);
}

QStringList storedInterface() {
    QStringList values;
    for (const QString& key : interfaceKeys)
        values << stored(key);
    return values;
}

template <typename Control> Control& control(QWidget& window, const QString& name) {
    return *find<Control>(window, name);
}

QColor textColour(QWidget& window, const QString& label) {
    return control<QLabel>(window, label).palette().color(QPalette::WindowText);
}

QColor swatchColour(QWidget& window, const QString& panel) {
    return toQColor(control<ColourSwatch>(window, panel).colour());
}

QImage previewImage(QWidget& window) {
    return control<TiledWallpaper>(window, "previewStrip").bitmap().toImage();
}

QImage bitmapImage(const QString& path) {
    return loadBitmap(path).toImage();
}

// A store seeded with the data files, a fake desktop and the main window;
// each test adjusts the store or the main window before opening the settings.
struct Fixture {
    Fixture() {
        SettingsStore startupStore;
        seedSettings(startupStore, dataFolder);
    }

    MainWindow& mainWindow() {
        if (!main)
            main = std::make_unique<MainWindow>();
        return *main;
    }

    SettingsWindow& open() {
        settingsWindow = std::make_unique<SettingsWindow>(mainWindow());
        return *settingsWindow;
    }

    TemporarySettings settings;
    FakePlatform platform;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<SettingsWindow> settingsWindow;
};

QString scratchCopy(const Fixture& fixture, const QString& dataFile, const QString& name) {
    const QString path = fixture.settings.folder() + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(path).path());
    QFile::copy(dataFolder + QLatin1Char('/') + dataFile, path);
    return path;
}

// The English pack with another word for line 40, so that the play hints
// built at opening can be told from those built after a browse.
QString packWithPlayWord(const Fixture& fixture, const QString& word) {
    QFile english(dataFolder + QStringLiteral("/english.lng"));
    if (!english.open(QIODevice::ReadOnly))
        qFatal("cannot read english.lng");
    QList<QByteArray> lines = english.readAll().split('\n');
    lines[40] = word.toUtf8();
    return writeFile(fixture.settings.folder() + QStringLiteral("/words.lng"), lines.join('\n'));
}

const QStringList soundFields{"Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9"};
const QStringList soundBrowseButtons{"Button3", "Button4", "Button5",
                                     "Button6", "Button7", "Button8"};
const QStringList playButtons{"SpeedButton1", "SpeedButton2", "SpeedButton3",
                              "SpeedButton4", "SpeedButton5", "SpeedButton6"};

// Whether every control of the six sound rows is enabled, and whether all of
// them agree.
std::optional<bool> soundRowsEnabled(QWidget& window) {
    std::optional<bool> state;
    for (const QStringList& names : {soundFields, soundBrowseButtons, playButtons}) {
        for (const QString& name : names) {
            const bool enabled = control<QWidget>(window, name).isEnabled();
            if (state && *state != enabled)
                return std::nullopt;
            state = enabled;
        }
    }
    return state;
}

} // namespace

class SettingsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Defaults names the files beside the executable, as the build puts them.
        for (const QString name : {"bg.bmp", "english.lng"}) {
            const QString beside = programFile(programFolder(), name);
            if (!QFileInfo::exists(beside))
                QFile::copy(dataFolder + QLatin1Char('/') + name, beside);
        }
    }

    void opensWithTheStoredYesNoChoices_data() {
        QTest::addColumn<QString>("storedValue");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << "Yes" << false << true;
        QTest::newRow("No") << "No" << false << false;
        QTest::newRow("lower-case no") << "no" << false << true;
        QTest::newRow("empty") << "" << false << true;
        QTest::newRow("missing") << "" << true << true;
        QTest::newRow("NO") << "NO" << false << true;
    }
    void opensWithTheStoredYesNoChoices() {
        QFETCH(QString, storedValue);
        QFETCH(bool, missing);
        QFETCH(bool, yes);
        Fixture fixture;
        for (const QString key : {"Animated Buttons", "Play Sounds"}) {
            if (missing) {
                QSettings onDisk(fixture.settings.filePath(), QSettings::IniFormat);
                onDisk.remove(Section::Interface + QLatin1Char('/') + key);
            } else
                store(key, storedValue);
        }
        SettingsWindow& window = fixture.open();
        QCOMPARE(control<QRadioButton>(window, "RadioButton1").isChecked(), yes);
        QCOMPARE(control<QRadioButton>(window, "RadioButton2").isChecked(), !yes);
        QCOMPARE(control<QRadioButton>(window, "RadioButton3").isChecked(), yes);
        QCOMPARE(control<QRadioButton>(window, "RadioButton4").isChecked(), !yes);
        QCOMPARE(soundRowsEnabled(window), std::optional<bool>(yes));
        QVERIFY(control<QLabel>(window, "Label5").isEnabled());
        QVERIFY(fixture.platform.errorBoxes().isEmpty());
    }

    void opensWithTheStoredValues() {
        Fixture fixture;
        store("Sound4", "/home/Ana/Sounds/Ding.WAV");
        store("Language Pack", packWithPlayWord(fixture, "Listen to"));
        store("Text Foreground Color", "clYellow");
        store("Wrong Background Color", "$00563412");
        fixture.mainWindow().setWindowTitle("Pupils' corner");
        SettingsWindow& window = fixture.open();

        QCOMPARE(window.windowTitle(), QStringLiteral("Settings"));
        QCOMPARE(control<QLabel>(window, "Label4").text(), QStringLiteral("Window title:"));
        QCOMPARE(control<QLabel>(window, "Label10").text(), QStringLiteral("Sound 6:"));
        QCOMPARE(control<QPushButton>(window, "Button8").text(), QStringLiteral("Browse..."));
        QCOMPARE(control<ColourSwatch>(window, "Panel6").toolTip(),
                 QStringLiteral("Right answer colours (text, shadow)"));
        QCOMPARE(control<QLabel>(window, "Label14").text(), QStringLiteral("Sample"));
        QCOMPARE(control<QPushButton>(window, "BitBtn2").text(), QStringLiteral("Cancel"));

        QCOMPARE(control<QLineEdit>(window, "Edit1").text(), QStringLiteral("Pupils' corner"));
        QCOMPARE(control<QLineEdit>(window, "Edit1").toolTip(), QStringLiteral("Pupils' corner"));
        // Elsewhere than on Windows a path keeps its case: another case names another file.
        QCOMPARE(control<QLineEdit>(window, "Edit7").text(),
                 QStringLiteral("/home/Ana/Sounds/Ding.WAV"));
        QCOMPARE(control<QLineEdit>(window, "Edit7").toolTip(),
                 QStringLiteral("/home/Ana/Sounds/Ding.WAV"));
        QCOMPARE(control<QLineEdit>(window, "Edit2").text(), stored("Background Image"));
        QCOMPARE(control<QLineEdit>(window, "Edit9").toolTip(), stored("Sound6"));
        QCOMPARE(control<QToolButton>(window, "SpeedButton4").toolTip(),
                 QStringLiteral("Listen to Ding.WAV"));
        QCOMPARE(control<QToolButton>(window, "SpeedButton1").toolTip(),
                 QStringLiteral("Listen to wind.wav"));

        QCOMPARE(swatchColour(window, "Panel3"), QColor(Qt::yellow));
        QCOMPARE(swatchColour(window, "Panel5"), QColor(Qt::green));
        QCOMPARE(swatchColour(window, "Panel8"), QColor(18, 52, 86));
        QCOMPARE(textColour(window, "Label13"), QColor(Qt::yellow));
        QCOMPARE(textColour(window, "Label14"), QColor(Qt::black));
        QCOMPARE(control<QLabel>(window, "Label13").pos(), QPoint(121, 289));
        QCOMPARE(control<QLabel>(window, "Label14").pos(), QPoint(122, 291));
        for (const QString name : {"Label13", "Label14"}) {
            const QFont sampleFont = control<QLabel>(window, name).font();
            QVERIFY2(sampleFont.bold(), qPrintable(name));
            QCOMPARE(sampleFont.pointSize(), 8);
        }
        QCOMPARE(previewImage(window), fixture.mainWindow().backgroundBitmap().toImage());
        QVERIFY(fixture.platform.errorBoxes().isEmpty());
    }

    void titleHintFollowsTheText() {
        Fixture fixture;
        SettingsWindow& window = fixture.open();
        QLineEdit& title = control<QLineEdit>(window, "Edit1");
        title.clear();
        QTest::keyClicks(&title, "My sums");
        QCOMPARE(title.toolTip(), QStringLiteral("My sums"));
    }

    void soundSwitchFollowsTheChoice() {
        Fixture fixture;
        store("Play Sounds", "No");
        SettingsWindow& window = fixture.open();
        QCOMPARE(soundRowsEnabled(window), std::optional<bool>(false));
        control<QRadioButton>(window, "RadioButton3").click();
        QCOMPARE(soundRowsEnabled(window), std::optional<bool>(true));
        control<QRadioButton>(window, "RadioButton4").click();
        QCOMPARE(soundRowsEnabled(window), std::optional<bool>(false));
        control<QPushButton>(window, "Button9").click();
        QCOMPARE(soundRowsEnabled(window), std::optional<bool>(true));
        QVERIFY(control<QRadioButton>(window, "RadioButton3").isChecked());
        // The other rows never follow the switch.
        control<QRadioButton>(window, "RadioButton4").click();
        QVERIFY(control<QPushButton>(window, "Button2").isEnabled());
        QVERIFY(control<QLineEdit>(window, "Edit3").isEnabled());
    }

    void browseFillsTheField_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("playButton");
        QTest::newRow("language pack") << "Button2"
                                       << "Edit3"
                                       << "Language packs (*.lng)"
                                       << "/home/Ana/Packs/Deutsch.LNG"
                                       << "";
        QTest::newRow("sound 1") << "Button3"
                                 << "Edit4"
                                 << "Wave sounds (*.wav)"
                                 << "/home/Ana/Sounds/Ding.WAV"
                                 << "SpeedButton1";
        QTest::newRow("sound 4") << "Button6"
                                 << "Edit7"
                                 << "Wave sounds (*.wav)"
                                 << "/home/ana/sounds/ding.wav"
                                 << "SpeedButton4";
        QTest::newRow("sound 6") << "Button8"
                                 << "Edit9"
                                 << "Wave sounds (*.wav)"
                                 << "/srv/a:b/x.wav"
                                 << "SpeedButton6";
    }
    void browseFillsTheField() {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, filter);
        QFETCH(QString, chosen);
        QFETCH(QString, playButton);
        Fixture fixture;
        store("Language Pack", packWithPlayWord(fixture, "Listen to"));
        SettingsWindow& window = fixture.open();
        QLineEdit& edit = control<QLineEdit>(window, field);
        const QString before = edit.text();

        fixture.platform.openFileAnswers.enqueue(chosen);
        control<QPushButton>(window, button).click();
        QCOMPARE(fixture.platform.fileRequests.size(), 1);
        const FileDialogRequest& request = fixture.platform.fileRequests.constFirst();
        QCOMPARE(request.filter, filter);
        QCOMPARE(request.initialFile, before);
        QCOMPARE(request.initialFolder, QFileInfo(before).path());
        QCOMPARE(edit.text(), chosen);
        QCOMPARE(edit.toolTip(), chosen);
        if (!playButton.isEmpty()) {
            // After a browse the hint starts with the built-in word, whatever the pack.
            QCOMPARE(control<QToolButton>(window, playButton).toolTip(),
                     QStringLiteral("Play ") + QFileInfo(chosen).fileName());
        }

        // A cancelled dialog changes nothing.
        const QString hintBefore =
            playButton.isEmpty() ? QString() : control<QToolButton>(window, playButton).toolTip();
        control<QPushButton>(window, button).click();
        QCOMPARE(fixture.platform.fileRequests.size(), 2);
        QCOMPARE(fixture.platform.fileRequests.last().initialFile, chosen);
        QCOMPARE(edit.text(), chosen);
        if (!playButton.isEmpty())
            QCOMPARE(control<QToolButton>(window, playButton).toolTip(), hintBefore);
        QVERIFY(fixture.platform.errorBoxes().isEmpty());
        QCOMPARE(storedInterface().contains(chosen), false);
    }

    void browseLoadsTheBackgroundIntoThePreview() {
        Fixture fixture;
        SettingsWindow& window = fixture.open();
        QImage sky(24, 12, QImage::Format_RGB32);
        sky.fill(QColor(40, 160, 220));
        const QString chosen = fixture.settings.folder() + QStringLiteral("/Pictures/Sky.BMP");
        QDir().mkpath(fixture.settings.folder() + QStringLiteral("/Pictures"));
        QVERIFY(sky.save(chosen, "BMP"));
        fixture.platform.openFileAnswers.enqueue(chosen);
        control<QPushButton>(window, "Button1").click();
        QCOMPARE(fixture.platform.fileRequests.constFirst().filter,
                 QStringLiteral("Bitmap pictures (*.bmp)"));
        QCOMPARE(control<QLineEdit>(window, "Edit2").text(), chosen);
        QCOMPARE(previewImage(window), bitmapImage(chosen));
        // The main window keeps its background until OK.
        QVERIFY(fixture.mainWindow().backgroundBitmap().toImage() != bitmapImage(chosen));
    }

    void browseToABackgroundThatDoesNotLoad_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");
        QTest::newRow("not a bitmap") << QByteArray("just text") << "Bitmap image is not valid.";
        QTest::newRow("missing") << QByteArray() << "Cannot open file %1.";
    }
    void browseToABackgroundThatDoesNotLoad() {
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        Fixture fixture;
        SettingsWindow& window = fixture.open();
        const QImage before = previewImage(window);
        const QString chosen = fixture.settings.folder() + QStringLiteral("/picture.bmp");
        if (!content.isEmpty())
            writeFile(chosen, content);
        fixture.platform.openFileAnswers.enqueue(chosen);
        control<QPushButton>(window, "Button1").click();
        QCOMPARE(fixture.platform.errorBoxes(),
                 QStringList{error.contains("%1") ? error.arg(chosen) : error});
        QCOMPARE(control<QLineEdit>(window, "Edit2").text(), chosen);
        QCOMPARE(previewImage(window), before);
    }

    void playPlaysTheFieldsFile() {
        Fixture fixture;
        store("Sound5", "/nowhere/cheer.wav");
        SettingsWindow& window = fixture.open();
        control<QToolButton>(window, "SpeedButton5").click();
        control<QToolButton>(window, "SpeedButton2").click();
        QCOMPARE(fixture.platform.callsOf("playWave"),
                 (QStringList{"/nowhere/cheer.wav", stored("Sound2")}));
    }

    void colourChoiceMovesTheSampleUnderThePair_data() {
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<QColor>("chosen");
        QTest::addColumn<int>("left");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("shadow");
        const QColor blue(Qt::blue);
        QTest::newRow("wrong answer shadow") << "Panel8" << blue << 249 << QColor(Qt::red) << blue;
        QTest::newRow("wrong answer text") << "Panel7" << blue << 249 << blue << QColor(Qt::black);
        QTest::newRow("right answer shadow")
            << "Panel6" << blue << 185 << QColor(Qt::green) << blue;
        QTest::newRow("question text") << "Panel3" << blue << 121 << blue << QColor(Qt::black);
    }
    void colourChoiceMovesTheSampleUnderThePair() {
        QFETCH(QString, swatch);
        QFETCH(QColor, chosen);
        QFETCH(int, left);
        QFETCH(QColor, text);
        QFETCH(QColor, shadow);
        Fixture fixture;
        SettingsWindow& window = fixture.open();
        fixture.platform.colourAnswers.enqueue(chosen);
        QTest::mouseClick(&control<ColourSwatch>(window, swatch), Qt::LeftButton);
        QCOMPARE(swatchColour(window, swatch), chosen);
        QCOMPARE(control<QLabel>(window, "Label13").pos(), QPoint(left, 289));
        QCOMPARE(control<QLabel>(window, "Label14").pos(), QPoint(left + 2, 291));
        QCOMPARE(textColour(window, "Label13"), text);
        QCOMPARE(textColour(window, "Label14"), shadow);
    }

    void cancelledColourDialogChangesNothing() {
        Fixture fixture;
        SettingsWindow& window = fixture.open();
        QTest::mouseClick(&control<ColourSwatch>(window, "Panel8"), Qt::LeftButton);
        QCOMPARE(fixture.platform.callsOf("colour"), QStringList{"#000000"});
        QCOMPARE(swatchColour(window, "Panel8"), QColor(Qt::black));
        QCOMPARE(control<QLabel>(window, "Label13").pos(), QPoint(121, 289));
        QCOMPARE(control<QLabel>(window, "Label14").pos(), QPoint(122, 291));
        QCOMPARE(textColour(window, "Label13"), QColor(Qt::white));
    }

    void defaultsFillTheControlsAndStoreNothing() {
        Fixture fixture;
        store("Caption", "Sums");
        store("Animated Buttons", "No");
        store("Play Sounds", "No");
        store("Language Pack", packWithPlayWord(fixture, "Listen to"));
        store("Sound3", "/home/Ana/Fall.WAV");
        store("Text Foreground Color", "clAqua");
        store("Wrong Foreground Color", "clBlue");
        fixture.mainWindow().setWindowTitle("Sums");
        const QStringList before = storedInterface();
        SettingsWindow& window = fixture.open();
        fixture.platform.colourAnswers.enqueue(QColor(Qt::yellow));
        QTest::mouseClick(&control<ColourSwatch>(window, "Panel6"), Qt::LeftButton);

        control<QPushButton>(window, "Button9").click();
        QCOMPARE(control<QLineEdit>(window, "Edit1").text(), QStringLiteral("Tallimo 2.00"));
        QCOMPARE(control<QLineEdit>(window, "Edit1").toolTip(), QStringLiteral("Tallimo 2.00"));
        QVERIFY(control<QRadioButton>(window, "RadioButton1").isChecked());
        QVERIFY(control<QRadioButton>(window, "RadioButton3").isChecked());
        const QString folder = programFolder();
        const QStringList files{"bg.bmp",   "english.lng", "wind.wav",    "elevator.wav",
                                "fall.wav", "wrong.wav",   "correct.wav", "next.wav"};
        for (int field = 0; field < files.size(); ++field) {
            QLineEdit& edit = control<QLineEdit>(window, QStringLiteral("Edit%1").arg(field + 2));
            QCOMPARE(edit.text(), programFile(folder, files[field]));
            QCOMPARE(edit.toolTip(), edit.text());
        }
        QCOMPARE(control<QToolButton>(window, "SpeedButton3").toolTip(),
                 QStringLiteral("Play fall.wav"));
        QCOMPARE(previewImage(window), bitmapImage(programFile(folder, "bg.bmp")));
        const QList<QColor> defaults{Qt::white, Qt::black, Qt::green,
                                     Qt::black, Qt::red,   Qt::black};
        for (int swatch = 0; swatch < defaults.size(); ++swatch)
            QCOMPARE(swatchColour(window, QStringLiteral("Panel%1").arg(swatch + 3)),
                     defaults[swatch]);
        QCOMPARE(control<QLabel>(window, "Label13").pos(), QPoint(121, 289));
        QCOMPARE(control<QLabel>(window, "Label14").pos(), QPoint(123, 291));
        QCOMPARE(textColour(window, "Label13"), QColor(Qt::white));
        QCOMPARE(textColour(window, "Label14"), QColor(Qt::black));
        QVERIFY(fixture.platform.errorBoxes().isEmpty());

        control<QPushButton>(window, "BitBtn2").click();
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QCOMPARE(storedInterface(), before);
        QCOMPARE(fixture.mainWindow().windowTitle(), QStringLiteral("Sums"));

        // The next opening starts again from the store.
        SettingsWindow& again = fixture.open();
        QCOMPARE(control<QLineEdit>(again, "Edit1").text(), QStringLiteral("Sums"));
        QCOMPARE(control<QLineEdit>(again, "Edit6").text(), QStringLiteral("/home/Ana/Fall.WAV"));
        QVERIFY(control<QRadioButton>(again, "RadioButton4").isChecked());
    }

    void escapeAndTheCloseBoxStoreNothing_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("escape") << true;
        QTest::newRow("close box") << false;
    }
    void escapeAndTheCloseBoxStoreNothing() {
        QFETCH(bool, escape);
        Fixture fixture;
        const QStringList before = storedInterface();
        SettingsWindow& window = fixture.open();
        window.show();
        control<QLineEdit>(window, "Edit1").setText("Changed");
        control<QRadioButton>(window, "RadioButton2").click();
        if (escape)
            QTest::keyClick(&control<QLineEdit>(window, "Edit1"), Qt::Key_Escape);
        else
            window.close();
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QCOMPARE(storedInterface(), before);
    }

    void okStoresEveryValueAndAppliesThem() {
        Fixture fixture;
        SettingsWindow& window = fixture.open();
        window.show();
        QLineEdit& title = control<QLineEdit>(window, "Edit1");
        title.setText("My sums");
        control<QRadioButton>(window, "RadioButton2").click();
        control<QRadioButton>(window, "RadioButton4").click();
        const QString background = scratchCopy(fixture, "bg.bmp", "Pictures/Calm.BMP");
        const QString pack = packWithPlayWord(fixture, "Listen to");
        QStringList chosen{background, pack};
        for (int sound = 1; sound <= 6; ++sound)
            chosen << QStringLiteral("/home/Ana/Sounds/Cue%1.WAV").arg(sound);
        fixture.platform.openFileAnswers.append(chosen);
        for (int button = 1; button <= 8; ++button) {
            // The sound rows are disabled while sounds are off; clicking runs the handler.
            if (button == 3)
                control<QRadioButton>(window, "RadioButton3").click();
            control<QPushButton>(window, QStringLiteral("Button%1").arg(button)).click();
        }
        control<QRadioButton>(window, "RadioButton4").click();
        const QList<QColor> colours{Qt::white, QColor(18, 52, 86), Qt::yellow, QColor(1, 2, 3),
                                    QColor(Qt::red)};
        for (int swatch = 0; swatch < colours.size(); ++swatch) {
            fixture.platform.colourAnswers.enqueue(colours[swatch]);
            QTest::mouseClick(
                &control<ColourSwatch>(window, QStringLiteral("Panel%1").arg(swatch + 3)),
                Qt::LeftButton);
        }

        control<QPushButton>(window, "BitBtn1").click();
        QVERIFY(fixture.platform.errorBoxes().isEmpty());
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(!window.isVisible());
        const QStringList expected =
            QStringList{"My sums", "No", "No"} + chosen +
            QStringList{"clWhite", "$00563412", "clYellow", "$00030201", "clRed", "clBlack"};
        QCOMPARE(storedInterface(), expected);
        MainWindow& main = fixture.mainWindow();
        QCOMPARE(main.windowTitle(), QStringLiteral("My sums"));
        QCOMPARE(main.backgroundBitmap().toImage(), bitmapImage(background));
        QCOMPARE(main.lines().Get(40), QStringLiteral("Listen to"));
    }

    void okRelabelsTheGroupInView_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<bool>("operationsRelabelled");
        QTest::newRow("operation buttons") << QStringList() << true;
        QTest::newRow("level buttons") << QStringList{"Button3"} << false;
        QTest::newRow("question") << QStringList{"Button3", "Button6"} << false;
    }
    void okRelabelsTheGroupInView() {
        QFETCH(QStringList, clicks);
        QFETCH(bool, operationsRelabelled);
        Fixture fixture;
        store("Animated Buttons", "No");
        MainWindow& main = fixture.mainWindow();
        for (const QString& name : clicks)
            control<QPushButton>(main, name).click();
        QStringList numbered;
        for (int line = 0; line < 90; ++line)
            numbered << QStringLiteral("L%1").arg(line);
        const QString pack = writeFile(fixture.settings.folder() + QStringLiteral("/numbered.lng"),
                                       numbered.join("\r\n").toUtf8());
        SettingsWindow& window = fixture.open();
        fixture.platform.openFileAnswers.enqueue(pack);
        control<QPushButton>(window, "Button2").click();
        fixture.platform.colourAnswers << QColor(Qt::yellow) << QColor(Qt::blue);
        QTest::mouseClick(&control<ColourSwatch>(window, "Panel3"), Qt::LeftButton);
        QTest::mouseClick(&control<ColourSwatch>(window, "Panel4"), Qt::LeftButton);

        control<QPushButton>(window, "BitBtn1").click();
        QVERIFY(fixture.platform.errorBoxes().isEmpty());
        QCOMPARE(control<QAction>(main, "Settings1").text(), QStringLiteral("L10..."));
        QCOMPARE(control<QPushButton>(main, "Button1").text() == QStringLiteral("L4 (+)"),
                 operationsRelabelled);
        QCOMPARE(control<QPushButton>(main, "Button5").text() == QStringLiteral("L13 &1"),
                 !operationsRelabelled);
        QCOMPARE(textColour(main, "Label4"), QColor(Qt::yellow));
        QCOMPARE(textColour(main, "Label5"), QColor(Qt::blue));
    }

    void tabGoesThroughTheRowsInOrder() {
        Fixture fixture;
        SettingsWindow& window = fixture.open();
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        control<QLineEdit>(window, "Edit1").setFocus();
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int step = 0; step < 22; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, (QStringList{"Edit1",   "RadioButton1", "Edit2",   "Button1", "Edit3",
                                       "Button2", "RadioButton3", "Edit4",   "Button3", "Edit5",
                                       "Button4", "Edit6",        "Button5", "Edit7",   "Button6",
                                       "Edit8",   "Button7",      "Edit9",   "Button8", "Button9",
                                       "BitBtn1", "BitBtn2",      "Edit1"}));
    }

    void okWithAnEmptyTitleStoresASpace() {
        Fixture fixture;
        SettingsWindow& window = fixture.open();
        control<QLineEdit>(window, "Edit1").clear();
        control<QPushButton>(window, "BitBtn1").click();
        QCOMPARE(stored("Caption"), QStringLiteral(" "));
        QCOMPARE(fixture.mainWindow().windowTitle(), QStringLiteral(" "));
        QCOMPARE(control<QLineEdit>(window, "Edit1").text(), QStringLiteral(" "));
    }

    void enterInTheTitleFieldRunsOk() {
        Fixture fixture;
        SettingsWindow& window = fixture.open();
        window.show();
        QLineEdit& title = control<QLineEdit>(window, "Edit1");
        title.setText("Entered");
        QTest::keyClick(&title, Qt::Key_Return);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(!window.isVisible());
        QCOMPARE(stored("Caption"), QStringLiteral("Entered"));
    }

    void okStopsAtABackgroundThatDoesNotLoad() {
        Fixture fixture;
        const QStringList before = storedInterface();
        const QImage backgroundBefore = fixture.mainWindow().backgroundBitmap().toImage();
        SettingsWindow& window = fixture.open();
        window.show();
        const QString broken =
            writeFile(fixture.settings.folder() + QStringLiteral("/broken.bmp"), "not a bitmap");
        fixture.platform.openFileAnswers << broken << QStringLiteral("/home/Ana/Other.lng")
                                         << QStringLiteral("/home/Ana/Wind.wav");
        for (const QString button : {"Button1", "Button2", "Button3"})
            control<QPushButton>(window, button).click();
        fixture.platform.colourAnswers.enqueue(QColor(Qt::blue));
        QTest::mouseClick(&control<ColourSwatch>(window, "Panel3"), Qt::LeftButton);
        control<QLineEdit>(window, "Edit1").setText("Half stored");

        control<QPushButton>(window, "BitBtn1").click();
        QCOMPARE(fixture.platform.errorBoxes(),
                 (QStringList{"Bitmap image is not valid.", "Bitmap image is not valid."}));
        // The window closes all the same; what was stored before the failure stays.
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(!window.isVisible());
        QStringList expected = before;
        expected[0] = "Half stored";
        expected[3] = broken;
        QCOMPARE(storedInterface(), expected);
        QCOMPARE(fixture.mainWindow().windowTitle(), QStringLiteral("Half stored"));
        QCOMPARE(fixture.mainWindow().backgroundBitmap().toImage(), backgroundBefore);
        QCOMPARE(fixture.mainWindow().lines().Get(10), QStringLiteral("Settings"));
    }

    void okWithAnUnreadableLanguagePack() {
        Fixture fixture;
        SettingsWindow& window = fixture.open();
        const QString missing = fixture.settings.folder() + QStringLiteral("/gone.lng");
        fixture.platform.openFileAnswers.enqueue(missing);
        control<QPushButton>(window, "Button2").click();
        fixture.platform.colourAnswers.enqueue(QColor(Qt::blue));
        QTest::mouseClick(&control<ColourSwatch>(window, "Panel8"), Qt::LeftButton);

        control<QPushButton>(window, "BitBtn1").click();
        QCOMPARE(fixture.platform.errorBoxes(),
                 QStringList{QStringLiteral("Cannot open file %1.").arg(missing)});
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(stored("Language Pack"), missing);
        QCOMPARE(stored("Wrong Background Color"), QStringLiteral("clBlue"));
        QCOMPARE(fixture.mainWindow().lines().Count(), 0);
    }

    void opensAsFarAsAShortPackGoes() {
        Fixture fixture;
        MainWindow& main = fixture.mainWindow();
        QFile english(dataFolder + QStringLiteral("/english.lng"));
        QVERIFY(english.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = english.readAll().split('\n');
        const QString shortPack = writeFile(
            fixture.settings.folder() + QStringLiteral("/short.lng"), lines.mid(0, 35).join('\n'));
        main.lines().Load(shortPack);
        SettingsWindow& window = fixture.open();
        QCOMPARE(fixture.platform.errorBoxes(), QStringList{"List index out of bounds (35)"});
        QCOMPARE(window.windowTitle(), QStringLiteral("Settings"));
        QCOMPARE(control<QLabel>(window, "Label1").text(), QStringLiteral("Animated buttons:"));
        QCOMPARE(control<QLabel>(window, "Label2").text(), QString());
        QVERIFY(control<QLineEdit>(window, "Edit2").text().isEmpty());
    }

    void opensDespiteAColourThatDoesNotConvert() {
        Fixture fixture;
        store("Text Foreground Color", "clYellow");
        store("Correct Foreground Color", "red");
        store("Wrong Foreground Color", "clBlue");
        SettingsWindow& window = fixture.open();
        QCOMPARE(fixture.platform.errorBoxes(), QStringList{"'red' is not a valid integer value."});
        // The swatches before the failing one are filled; the rest keep their design colours.
        QCOMPARE(swatchColour(window, "Panel3"), QColor(Qt::yellow));
        QCOMPARE(swatchColour(window, "Panel5"), QColor(Qt::green));
        QCOMPARE(swatchColour(window, "Panel7"), QColor(Qt::red));
        QCOMPARE(textColour(window, "Label13"), QColor(Qt::white));
        QCOMPARE(textColour(window, "Label14"), QColor(Qt::black));
        QVERIFY(previewImage(window) != fixture.mainWindow().backgroundBitmap().toImage());
        QCOMPARE(control<QLineEdit>(window, "Edit2").text(), stored("Background Image"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Settings"));
    }
};

TALLIMO_TEST(SettingsWindowTest)
#include "settings_window_test.moc"
