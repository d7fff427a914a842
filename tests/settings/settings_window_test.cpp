// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error.h"
#include "core/settings/colour_value.h"
#include "core/settings/settings.h"
#include "platform/bitmap.h"
#include "platform/program_look.h"
#include "platform/shadowed_label.h"
#include "platform/teacher_access.h"
#include "platform/tiled_wallpaper.h"
#include "practice/main_window.h"
#include "settings/colour_swatch.h"
#include "settings/practice_settings_dialog.h"
#include "settings/settings_window.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/tab_walk.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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

// Folder of the shipped data files, set by the build; the store is seeded from it and files are
// copied out of it.
const QString dataFolder = QStringLiteral(TALLIMO_DATA_FOLDER);

// Each call uses its own Settings object, so none is held across the window's work.
QString stored(Setting setting) {
    return Settings().text(setting);
}

// Writes one text value through a short-lived Settings, as reading does.
void store(Setting setting, const QString& value) {
    Settings().setText(setting, value);
}

// Every setting the window edits, in the table's order.
QStringList storedInterface() {
    // Walks the Setting enum from Caption to WrongAnswerBackground inclusive, so it relies on
    // those values being contiguous; the tests expect 17 entries: caption, the two yes-no choices,
    // background, pack, six sounds and six colours, which puts the background picture at index 3.
    QStringList values;
    for (int setting = int(Setting::Caption); setting <= int(Setting::WrongAnswerBackground);
         ++setting)
        values << stored(Setting(setting));
    return values;
}

// Rewrites each stored colour in the form OK writes it (the fixed colours by
// name), so that comparing the settings after OK shows only what OK changed.
void storeColoursAsOkWrites() {
    // Reads each colour and writes it back through setColour, so each stored colour ends in the
    // form OK would give it.
    Settings settings;
    for (int colour = 0; colour < colourSettingCount; ++colour) {
        const ColourSetting setting = ColourSetting(colour);
        try {
            // colour() throws TallimoError for a text that is no colour; that entry is left as
            // stored, so the window's own handling of it can still be checked.
            settings.setColour(setting, settings.colour(setting));
        } catch (const TallimoError&) {
            // A text that is no colour stays as it is.
        }
    }
}

// Turns find's pointer into a reference, so a test can call members or take the address directly.
template <typename Control> Control& control(QWidget& window, const QString& name) {
    return *find<Control>(window, name);
}

// The window colours its sample labels through the WindowText role, so that is the colour read.
QColor textColour(QWidget& window, const QString& label) {
    return control<QLabel>(window, label).palette().color(QPalette::WindowText);
}

// Converts the swatch's colour to QColor so it compares with Qt's named colours.
QColor swatchColour(QWidget& window, const QString& panel) {
    return toQColor(control<ColourSwatch>(window, panel).colour());
}

// The preview strip's bitmap, as an image for pixel comparison.
QImage previewImage(QWidget& window) {
    return control<TiledWallpaper>(window, "previewStrip").bitmap().toImage();
}

// Loads through the program's own bitmap loader, so an expected image goes through the same
// conversion as the window's.
QImage bitmapImage(const QString& path) {
    return loadBitmap(path).toImage();
}

// A store seeded with the data files, a fake desktop and the program's look
// as the stored settings make it; each test adjusts the store or the look
// before opening the settings. Tests of what OK does to the main window make
// one, and the settings window then shares its look.
struct Fixture {
    // Seeds the temporary store from the data folder; settings is the first member, so the
    // temporary store exists before this body runs.
    Fixture() {
        Settings startupSettings;
        seedSettings(startupSettings, dataFolder);
    }

    ProgramLook& look() {
        // With a main window the settings window must share its look, so that OK's changes reach
        // the main window.
        if (main)
            return main->look();
        if (!ownLook) {
            const Settings stored;
            // ownLook is set before anything loads, so when loading the pack throws, as with a
            // short pack, the look stays and a second call returns it without loading again; that
            // is how a window can still open after look() failed.
            ownLook = std::make_unique<ProgramLook>();
            ownLook->setCaption(stored.caption());
            ownLook->loadBackground(stored.backgroundImage());
            ownLook->loadLanguagePack(stored.languagePack());
        }
        return *ownLook;
    }

    // Made lazily, and only by tests of what OK does to the main window; from then on look()
    // returns its look instead of ownLook.
    MainWindow& mainWindow() {
        if (!main)
            main = std::make_unique<MainWindow>();
        return *main;
    }

    // Each call replaces and destroys the previous settings window, so a reference to an earlier
    // one must not be used after the next open.
    SettingsWindow& open() {
        settingsWindow = std::make_unique<SettingsWindow>(look(), teacher);
        return *settingsWindow;
    }

    // Declared first, so it is built before seeding and destroyed last, after every window that
    // read it.
    TemporarySettings settings;
    FakePlatform platform;
    std::unique_ptr<ProgramLook> ownLook;
    std::unique_ptr<MainWindow> main;
    TeacherAccess teacher;
    // Declared last so it is destroyed first, while the look and the teacher access it refers to
    // still exist.
    std::unique_ptr<SettingsWindow> settingsWindow;
};

// Copies a data file into the scratch folder under a chosen name, which may include a subfolder
// and a case of its own, and returns the new path.
QString scratchCopy(const Fixture& fixture, const QString& dataFile, const QString& name) {
    const QString path = fixture.settings.folder() + QLatin1Char('/') + name;
    // The parent folder is made first so the copy has somewhere to go.
    QDir().mkpath(QFileInfo(path).path());
    QFile::copy(dataFolder + QLatin1Char('/') + dataFile, path);
    return path;
}

// The English pack with another word for line 40, so that the play hints
// built at opening can be told from those built after a browse.
QString packWithPlayWord(const Fixture& fixture, const QString& word) {
    QFile english(dataFolder + QStringLiteral("/english.lng"));
    // qFatal ends the whole run, as no test that needs this pack can go on without it.
    if (!english.open(QIODevice::ReadOnly))
        qFatal("cannot read english.lng");
    QList<QByteArray> lines = english.readAll().split('\n');
    // Index 40 is the forty-first line of the pack; after OK the look reads it back as
    // LanguageLine::PlayHint.
    lines[40] = word.toUtf8();
    // writeFile returns the path it wrote, which the tests then store or pick in a file dialog.
    return writeFile(fixture.settings.folder() + QStringLiteral("/words.lng"), lines.join('\n'));
}

// The file rows and the colour swatches, in the window's order.
const QStringList pathRows{"backgroundImage", "languagePack", "sound1", "sound2",
                           "sound3",          "sound4",       "sound5", "sound6"};
// Swatches in pairs, text then shadow, for the question, the right answer and the wrong answer;
// this matches the order of the colour entries in storedInterface.
const QStringList swatchNames{"textForegroundSwatch",        "textBackgroundSwatch",
                              "rightAnswerForegroundSwatch", "rightAnswerBackgroundSwatch",
                              "wrongAnswerForegroundSwatch", "wrongAnswerBackgroundSwatch"};

// The three sound lists are indexed together: entry n of each belongs to sound row n+1.
const QStringList soundFields{"sound1Field", "sound2Field", "sound3Field",
                              "sound4Field", "sound5Field", "sound6Field"};
const QStringList soundBrowseButtons{"sound1BrowseButton", "sound2BrowseButton",
                                     "sound3BrowseButton", "sound4BrowseButton",
                                     "sound5BrowseButton", "sound6BrowseButton"};
const QStringList playButtons{"sound1PlayButton", "sound2PlayButton", "sound3PlayButton",
                              "sound4PlayButton", "sound5PlayButton", "sound6PlayButton"};

// Whether every control of the six sound rows is enabled, and whether all of
// them agree.
std::optional<bool> soundRowsEnabled(QWidget& window) {
    // Gives true or false when all eighteen controls agree, and nullopt as soon as one differs
    // from those before it, so a partly enabled row fails any comparison with true or false.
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

// Each test makes its own Fixture, so the store and the fake platform start fresh every time.
class SettingsWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The practice part opens from the window and refuses a choice of no
    // times table; what it chose is stored by the window's OK, and a key the
    // school locked is shown as set, greyed, and never written.
    void choosesPracticeOptionsForOk() {
        Fixture fixture;
        QDir().mkpath(QFileInfo(fixture.settings.presetFilePath()).absolutePath());
        // The preset file sets Repeat Missed and locks that key; %20 is how QSettings writes a
        // space within a key.
        writeFile(fixture.settings.presetFilePath(),
                  "[Practice]\nRepeat%20Missed=Yes\n[Locked]\nKeys=Practice/Repeat Missed\n");
        SettingsWindow& window = fixture.open();
        bool repeatMissedShownLocked = false;
        // Runs in place of the practice dialog's modal loop: it records how the locked box looks,
        // picks the second wrong-choices entry, and tries OK first with no table and then with
        // table 7.
        fixture.platform.whileModal = [&](QDialog& dialog) {
            auto& practice = dynamic_cast<PracticeSettingsDialog&>(dialog);
            const QCheckBox& repeatMissed = control<QCheckBox>(practice, "repeatMissedBox");
            repeatMissedShownLocked = repeatMissed.isChecked() && !repeatMissed.isEnabled();
            control<QComboBox>(practice, "wrongChoicesChoice").setCurrentIndex(1);
            for (int table = 1; table <= 9; ++table)
                control<QCheckBox>(practice, QStringLiteral("table%1Box").arg(table))
                    .setChecked(false);
            // This first OK is refused with a warning and the dialog stays open, so the second OK
            // is needed to close it.
            button(practice, "okButton")->click();
            control<QCheckBox>(practice, "table7Box").setChecked(true);
            button(practice, "okButton")->click();
            return practice.result();
        };
        button(window, "practiceButton")->click();
        QVERIFY(repeatMissedShownLocked);
        const Settings settings;
        // Closing the practice part stores nothing yet; only the settings window's OK writes.
        QCOMPARE(settings.text(Setting::WrongChoicesKind), QString());
        // Exactly one message was shown, the refusal of no table.
        QCOMPARE(fixture.platform.calls.filter("message:").size(), 1);
        QVERIFY(fixture.platform.calls.contains(
            QStringLiteral("message:Practice|Choose at least one times table.|%1")
                .arg(int(MessageKind::Warning))));

        // OK writes the practice choices: index 1 is WrongChoices::Close, the tables are just 7,
        // and Repeat Missed comes from the preset.
        button(window, "okButton")->click();
        const PracticeOptions stored = settings.practiceOptions();
        QCOMPARE(stored.questions.wrongChoices, WrongChoices::Close);
        QCOMPARE(tablesToText(stored.questions.tables), QStringLiteral("7"));
        QVERIFY(stored.repeatMissed);
        // The locked key is read from the preset but is kept out of the user's own file.
        QVERIFY(!QSettings(fixture.settings.filePath(), QSettings::IniFormat)
                     .contains(QStringLiteral("Practice/Repeat Missed")));
    }

    // Runs once before all tests; the data files are copied beside the executable only when absent
    // there.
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
        // Only the exact text No means no: lower case, capitals, an empty value and a missing key
        // all read as yes.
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
        for (const Setting setting : {Setting::AnimatedButtons, Setting::PlaySounds}) {
            if (missing) {
                // A missing key cannot be made through store, so the key is removed from the INI
                // file under the Interface group.
                QSettings onDisk(fixture.settings.filePath(), QSettings::IniFormat);
                onDisk.remove(QStringLiteral("Interface/") + settingKey(setting));
            } else
                store(setting, storedValue);
        }
        SettingsWindow& window = fixture.open();
        QCOMPARE(control<QRadioButton>(window, "animatedYesButton").isChecked(), yes);
        QCOMPARE(control<QRadioButton>(window, "animatedNoButton").isChecked(), !yes);
        QCOMPARE(control<QRadioButton>(window, "soundsYesButton").isChecked(), yes);
        QCOMPARE(control<QRadioButton>(window, "soundsNoButton").isChecked(), !yes);
        // The sound rows follow the sound choice, all enabled or all disabled together.
        QCOMPARE(soundRowsEnabled(window), std::optional<bool>(yes));
        // The row's label stays enabled whatever the choice.
        QVERIFY(control<QLabel>(window, "sound1Label").isEnabled());
        QVERIFY(fixture.platform.errorBoxes().isEmpty());
    }

    void opensWithTheStoredValues() {
        Fixture fixture;
        // sound4 is the wrong answer sound; its path keeps its case.
        store(Setting::WrongAnswerSound, "/home/Ana/Sounds/Ding.WAV");
        // The pack's play word makes the hints built at opening read Listen to rather than the
        // built-in word.
        store(Setting::LanguagePack, packWithPlayWord(fixture, "Listen to"));
        store(Setting::TextForeground, "clYellow");
        // $00563412 is read with red in the low byte: 0x12, 0x34 and 0x56 give red 18, green 52
        // and blue 86.
        store(Setting::WrongAnswerBackground, "$00563412");
        // The title field shows the look's caption, not the stored text.
        fixture.look().setCaption("Pupils' corner");
        SettingsWindow& window = fixture.open();

        QCOMPARE(window.windowTitle(), QStringLiteral("Settings"));
        QCOMPARE(control<QLabel>(window, "windowTitleLabel").text(),
                 QStringLiteral("Window title:"));
        QCOMPARE(control<QLabel>(window, "sound6Label").text(), QStringLiteral("Sound 6:"));
        QCOMPARE(control<QPushButton>(window, "sound6BrowseButton").text(),
                 QStringLiteral("Browse..."));
        QCOMPARE(control<ColourSwatch>(window, "rightAnswerBackgroundSwatch").toolTip(),
                 QStringLiteral("Right answer colours (text, shadow)"));
        QCOMPARE(control<QLabel>(window, "sampleShadow").text(), QStringLiteral("Sample"));
        QCOMPARE(control<QPushButton>(window, "cancelButton").text(), QStringLiteral("Cancel"));

        QCOMPARE(control<QLineEdit>(window, "titleField").text(), QStringLiteral("Pupils' corner"));
        QCOMPARE(control<QLineEdit>(window, "titleField").toolTip(),
                 QStringLiteral("Pupils' corner"));
        // Elsewhere than on Windows a path keeps its case: another case names another file.
        QCOMPARE(control<QLineEdit>(window, "sound4Field").text(),
                 QStringLiteral("/home/Ana/Sounds/Ding.WAV"));
        QCOMPARE(control<QLineEdit>(window, "sound4Field").toolTip(),
                 QStringLiteral("/home/Ana/Sounds/Ding.WAV"));
        QCOMPARE(control<QLineEdit>(window, "backgroundImageField").text(),
                 stored(Setting::BackgroundImage));
        QCOMPARE(control<QLineEdit>(window, "sound6Field").toolTip(),
                 stored(Setting::NewQuestionSound));
        // The hint joins the pack's word with the file name alone, without its folder.
        QCOMPARE(control<QToolButton>(window, "sound4PlayButton").toolTip(),
                 QStringLiteral("Listen to Ding.WAV"));
        // sound1 keeps the seeded store's file, wind.wav.
        QCOMPARE(control<QToolButton>(window, "sound1PlayButton").toolTip(),
                 QStringLiteral("Listen to wind.wav"));

        QCOMPARE(swatchColour(window, "textForegroundSwatch"), QColor(Qt::yellow));
        // Colours not stored here keep their seeded values, such as green for the right answer
        // text.
        QCOMPARE(swatchColour(window, "rightAnswerForegroundSwatch"), QColor(Qt::green));
        QCOMPARE(swatchColour(window, "wrongAnswerBackgroundSwatch"), QColor(18, 52, 86));
        QCOMPARE(textColour(window, "sampleText"), QColor(Qt::yellow));
        QCOMPARE(textColour(window, "sampleShadow"), QColor(Qt::black));
        // The sample sits under the question pair at x 121; here the shadow is one pixel right and
        // two down of the text.
        QCOMPARE(control<QLabel>(window, "sampleText").pos(), QPoint(121, 289));
        QCOMPARE(control<QLabel>(window, "sampleShadow").pos(), QPoint(122, 291));
        // Both sample labels use a bold 8-point font.
        for (const QString name : {"sampleText", "sampleShadow"}) {
            const QFont sampleFont = control<QLabel>(window, name).font();
            QVERIFY2(sampleFont.bold(), qPrintable(name));
            QCOMPARE(sampleFont.pointSize(), 8);
        }
        // The preview shows the look's current background.
        QCOMPARE(previewImage(window), fixture.look().background().toImage());
        QVERIFY(fixture.platform.errorBoxes().isEmpty());
    }

    void titleHintFollowsTheText() {
        Fixture fixture;
        SettingsWindow& window = fixture.open();
        QLineEdit& title = control<QLineEdit>(window, "titleField");
        // The field is cleared first so the typed text is the whole title; the hint follows each
        // key.
        title.clear();
        QTest::keyClicks(&title, "My sums");
        QCOMPARE(title.toolTip(), QStringLiteral("My sums"));
    }

    void soundSwitchFollowsTheChoice() {
        Fixture fixture;
        store(Setting::PlaySounds, "No");
        SettingsWindow& window = fixture.open();
        QCOMPARE(soundRowsEnabled(window), std::optional<bool>(false));
        control<QRadioButton>(window, "soundsYesButton").click();
        QCOMPARE(soundRowsEnabled(window), std::optional<bool>(true));
        control<QRadioButton>(window, "soundsNoButton").click();
        QCOMPARE(soundRowsEnabled(window), std::optional<bool>(false));
        // Defaults turns sounds on, and the rows follow it.
        control<QPushButton>(window, "defaultsButton").click();
        QCOMPARE(soundRowsEnabled(window), std::optional<bool>(true));
        QVERIFY(control<QRadioButton>(window, "soundsYesButton").isChecked());
        // The other rows never follow the switch.
        control<QRadioButton>(window, "soundsNoButton").click();
        // Only the six sound rows are switched; the pack row stays usable with sounds off.
        QVERIFY(control<QPushButton>(window, "languagePackBrowseButton").isEnabled());
        QVERIFY(control<QLineEdit>(window, "languagePackField").isEnabled());
    }

    void browseFillsTheField_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("playButton");
        // The pack row has no play button, so its playButton column is empty.
        QTest::newRow("language pack") << "languagePackBrowseButton"
                                       << "languagePackField"
                                       << "Language packs (*.lng)"
                                       << "/home/Ana/Packs/Deutsch.LNG"
                                       << "";
        QTest::newRow("sound 1") << "sound1BrowseButton"
                                 << "sound1Field"
                                 << "Wave sounds (*.wav)"
                                 << "/home/Ana/Sounds/Ding.WAV"
                                 << "sound1PlayButton";
        QTest::newRow("sound 4") << "sound4BrowseButton"
                                 << "sound4Field"
                                 << "Wave sounds (*.wav)"
                                 << "/home/ana/sounds/ding.wav"
                                 << "sound4PlayButton";
        QTest::newRow("sound 6") << "sound6BrowseButton"
                                 << "sound6Field"
                                 << "Wave sounds (*.wav)"
                                 << "/srv/a:b/x.wav"
                                 << "sound6PlayButton";
    }
    void browseFillsTheField() {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, filter);
        QFETCH(QString, chosen);
        QFETCH(QString, playButton);
        Fixture fixture;
        store(Setting::LanguagePack, packWithPlayWord(fixture, "Listen to"));
        SettingsWindow& window = fixture.open();
        QLineEdit& edit = control<QLineEdit>(window, field);
        // The field's text before the browse is what the file dialog must start from.
        const QString before = edit.text();

        // The fake platform answers the next file dialog with this path.
        fixture.platform.openFileAnswers.enqueue(chosen);
        control<QPushButton>(window, button).click();
        QCOMPARE(fixture.platform.fileRequests.size(), 1);
        const FileDialogRequest& request = fixture.platform.fileRequests.constFirst();
        QCOMPARE(request.filter, filter);
        QCOMPARE(request.initialFile, before);
        // The dialog opens in the folder of the current file.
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
        // No answer is queued now, so this second dialog is cancelled; it starts from the path
        // chosen before.
        control<QPushButton>(window, button).click();
        QCOMPARE(fixture.platform.fileRequests.size(), 2);
        QCOMPARE(fixture.platform.fileRequests.last().initialFile, chosen);
        QCOMPARE(edit.text(), chosen);
        if (!playButton.isEmpty())
            QCOMPARE(control<QToolButton>(window, playButton).toolTip(), hintBefore);
        QVERIFY(fixture.platform.errorBoxes().isEmpty());
        // Browsing writes nothing to the store before OK.
        QCOMPARE(storedInterface().contains(chosen), false);
    }

    void browseLoadsTheBackgroundIntoThePreview() {
        Fixture fixture;
        SettingsWindow& window = fixture.open();
        // A small picture of one colour, saved with an upper-case extension in a subfolder.
        QImage sky(24, 12, QImage::Format_RGB32);
        sky.fill(QColor(40, 160, 220));
        const QString chosen = fixture.settings.folder() + QStringLiteral("/Pictures/Sky.BMP");
        QDir().mkpath(fixture.settings.folder() + QStringLiteral("/Pictures"));
        QVERIFY(sky.save(chosen, "BMP"));
        fixture.platform.openFileAnswers.enqueue(chosen);
        control<QPushButton>(window, "backgroundImageBrowseButton").click();
        QCOMPARE(fixture.platform.fileRequests.constFirst().filter,
                 QStringLiteral("Bitmap pictures (*.bmp)"));
        QCOMPARE(control<QLineEdit>(window, "backgroundImageField").text(), chosen);
        // The preview loads the chosen picture as soon as it is chosen.
        QCOMPARE(previewImage(window), bitmapImage(chosen));
        // The main window keeps its background until OK.
        QVERIFY(fixture.look().background().toImage() != bitmapImage(chosen));
    }

    void browseToABackgroundThatDoesNotLoad_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");
        // Text that is no bitmap fails with a fixed message; a file never written fails with a
        // message naming the path.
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
        // Empty content means the file is not written at all.
        if (!content.isEmpty())
            writeFile(chosen, content);
        fixture.platform.openFileAnswers.enqueue(chosen);
        control<QPushButton>(window, "backgroundImageBrowseButton").click();
        // Only the missing-file message holds %1, which is filled with the chosen path.
        QCOMPARE(fixture.platform.errorBoxes(),
                 QStringList{error.contains("%1") ? error.arg(chosen) : error});
        // The field keeps the path though the picture did not load, while the preview keeps its
        // earlier image.
        QCOMPARE(control<QLineEdit>(window, "backgroundImageField").text(), chosen);
        QCOMPARE(previewImage(window), before);
    }

    void playPlaysTheFieldsFile() {
        Fixture fixture;
        // sound5 is the right answer sound; the file need not exist, as playing hands the field's
        // path to the platform.
        store(Setting::RightAnswerSound, "/nowhere/cheer.wav");
        SettingsWindow& window = fixture.open();
        control<QToolButton>(window, "sound5PlayButton").click();
        control<QToolButton>(window, "sound2PlayButton").click();
        // Calls are recorded in click order, sound5 then sound2, and sound2 plays the
        // operations-leave sound from the seeded store.
        QCOMPARE(fixture.platform.callsOf("playWave"),
                 (QStringList{"/nowhere/cheer.wav", stored(Setting::OperationsLeaveSound)}));
    }

    void colourChoiceMovesTheSampleUnderThePair_data() {
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<QColor>("chosen");
        // left is the x position the sample takes under the chosen pair; the pairs are 64 pixels
        // apart, at 121, 185 and 249.
        QTest::addColumn<int>("left");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("shadow");
        const QColor blue(Qt::blue);
        // Choosing the wrong answer's shadow shows that pair's red text over the new blue shadow.
        QTest::newRow("wrong answer shadow")
            << "wrongAnswerBackgroundSwatch" << blue << 249 << QColor(Qt::red) << blue;
        QTest::newRow("wrong answer text")
            << "wrongAnswerForegroundSwatch" << blue << 249 << blue << QColor(Qt::black);
        QTest::newRow("right answer shadow")
            << "rightAnswerBackgroundSwatch" << blue << 185 << QColor(Qt::green) << blue;
        QTest::newRow("question text")
            << "textForegroundSwatch" << blue << 121 << blue << QColor(Qt::black);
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
        // A left click on a swatch asks the fake platform for a colour.
        QTest::mouseClick(&control<ColourSwatch>(window, swatch), Qt::LeftButton);
        QCOMPARE(swatchColour(window, swatch), chosen);
        QCOMPARE(control<QLabel>(window, "sampleText").pos(), QPoint(left, 289));
        // In each of these cases the shadow sits two pixels right and two down of the text.
        QCOMPARE(control<QLabel>(window, "sampleShadow").pos(), QPoint(left + 2, 291));
        QCOMPARE(textColour(window, "sampleText"), text);
        QCOMPARE(textColour(window, "sampleShadow"), shadow);
    }

    void cancelledColourDialogChangesNothing() {
        Fixture fixture;
        SettingsWindow& window = fixture.open();
        // With no colour queued the colour dialog is cancelled.
        QTest::mouseClick(&control<ColourSwatch>(window, "wrongAnswerBackgroundSwatch"),
                          Qt::LeftButton);
        // The dialog was offered the swatch's current colour, black, by its name.
        QCOMPARE(fixture.platform.callsOf("colour"), QStringList{"#000000"});
        QCOMPARE(swatchColour(window, "wrongAnswerBackgroundSwatch"), QColor(Qt::black));
        QCOMPARE(control<QLabel>(window, "sampleText").pos(), QPoint(121, 289));
        QCOMPARE(control<QLabel>(window, "sampleShadow").pos(), QPoint(122, 291));
        // The sample stays under the question pair with its white text.
        QCOMPARE(textColour(window, "sampleText"), QColor(Qt::white));
    }

    void defaultsFillTheControlsAndStoreNothing() {
        Fixture fixture;
        // Interface values are moved off their defaults so that Defaults visibly changes them.
        store(Setting::Caption, "Sums");
        store(Setting::AnimatedButtons, "No");
        store(Setting::PlaySounds, "No");
        store(Setting::LanguagePack, packWithPlayWord(fixture, "Listen to"));
        store(Setting::LevelsArriveSound, "/home/Ana/Fall.WAV");
        store(Setting::TextForeground, "clAqua");
        store(Setting::WrongAnswerForeground, "clBlue");
        // The caption shown comes from the look, so it is set to match the stored one.
        fixture.look().setCaption("Sums");
        const QStringList before = storedInterface();
        SettingsWindow& window = fixture.open();
        // A colour chosen before Defaults is replaced by it too.
        fixture.platform.colourAnswers.enqueue(QColor(Qt::yellow));
        QTest::mouseClick(&control<ColourSwatch>(window, "rightAnswerBackgroundSwatch"),
                          Qt::LeftButton);

        control<QPushButton>(window, "defaultsButton").click();
        // The default title names the program and its version.
        QCOMPARE(control<QLineEdit>(window, "titleField").text(), QStringLiteral("Tallimo 2.00"));
        QCOMPARE(control<QLineEdit>(window, "titleField").toolTip(),
                 QStringLiteral("Tallimo 2.00"));
        QVERIFY(control<QRadioButton>(window, "animatedYesButton").isChecked());
        QVERIFY(control<QRadioButton>(window, "soundsYesButton").isChecked());
        const QString folder = programFolder();
        // Default files in the order of pathRows, each expected beside the executable.
        const QStringList files{"bg.bmp",   "english.lng", "wind.wav",    "elevator.wav",
                                "fall.wav", "wrong.wav",   "correct.wav", "next.wav"};
        for (int field = 0; field < files.size(); ++field) {
            QLineEdit& edit = control<QLineEdit>(window, pathRows[field] + QStringLiteral("Field"));
            QCOMPARE(edit.text(), programFile(folder, files[field]));
            QCOMPARE(edit.toolTip(), edit.text());
        }
        QCOMPARE(control<QToolButton>(window, "sound3PlayButton").toolTip(),
                 QStringLiteral("Play fall.wav"));
        QCOMPARE(previewImage(window), bitmapImage(programFile(folder, "bg.bmp")));
        // Default colours in swatch order: white question text, green right answer text and red
        // wrong answer text, each over a black shadow.
        const QList<QColor> defaults{Qt::white, Qt::black, Qt::green,
                                     Qt::black, Qt::red,   Qt::black};
        for (int swatch = 0; swatch < defaults.size(); ++swatch)
            QCOMPARE(swatchColour(window, swatchNames[swatch]), defaults[swatch]);
        QCOMPARE(control<QLabel>(window, "sampleText").pos(), QPoint(121, 289));
        // After Defaults the shadow sits two pixels right and two down of the text.
        QCOMPARE(control<QLabel>(window, "sampleShadow").pos(), QPoint(123, 291));
        QCOMPARE(textColour(window, "sampleText"), QColor(Qt::white));
        QCOMPARE(textColour(window, "sampleShadow"), QColor(Qt::black));
        QVERIFY(fixture.platform.errorBoxes().isEmpty());

        control<QPushButton>(window, "cancelButton").click();
        QCOMPARE(window.result(), int(QDialog::Rejected));
        // Cancel leaves the store as it was, though Defaults filled every control.
        QCOMPARE(storedInterface(), before);
        QCOMPARE(fixture.look().caption(), QStringLiteral("Sums"));

        // The next opening starts again from the store.
        SettingsWindow& again = fixture.open();
        // The new window reads the store again, not the cancelled controls.
        QCOMPARE(control<QLineEdit>(again, "titleField").text(), QStringLiteral("Sums"));
        QCOMPARE(control<QLineEdit>(again, "sound3Field").text(),
                 QStringLiteral("/home/Ana/Fall.WAV"));
        QVERIFY(control<QRadioButton>(again, "soundsNoButton").isChecked());
    }

    void escapeAndTheCloseBoxStoreNothing_data() {
        // True closes with Escape in the title field, false through the window's close.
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
        control<QLineEdit>(window, "titleField").setText("Changed");
        control<QRadioButton>(window, "animatedNoButton").click();
        if (escape)
            QTest::keyClick(&control<QLineEdit>(window, "titleField"), Qt::Key_Escape);
        else
            window.close();
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Rejected));
        // Neither way stores the changed title or the changed choice.
        QCOMPARE(storedInterface(), before);
    }

    void okStoresEveryValueAndAppliesThem() {
        Fixture fixture;
        SettingsWindow& window = fixture.open();
        window.show();
        QLineEdit& title = control<QLineEdit>(window, "titleField");
        title.setText("My sums");
        control<QRadioButton>(window, "animatedNoButton").click();
        control<QRadioButton>(window, "soundsNoButton").click();
        // A copy of the shipped background under a new name, so OK can be seen to load it.
        const QString background = scratchCopy(fixture, "bg.bmp", "Pictures/Calm.BMP");
        const QString pack = packWithPlayWord(fixture, "Listen to");
        QStringList chosen{background, pack};
        for (int sound = 1; sound <= 6; ++sound)
            chosen << QStringLiteral("/home/Ana/Sounds/Cue%1.WAV").arg(sound);
        // Eight answers, taken one per browse in pathRows order.
        fixture.platform.openFileAnswers.append(chosen);
        for (int button = 1; button <= 8; ++button) {
            // The sound rows are disabled while sounds are off; clicking runs the handler.
            if (button == 3)
                control<QRadioButton>(window, "soundsYesButton").click();
            control<QPushButton>(window, pathRows[button - 1] + QStringLiteral("BrowseButton"))
                .click();
        }
        // Sounds go off again, so No is stored for them while the sound paths are stored as well.
        control<QRadioButton>(window, "soundsNoButton").click();
        // Five colours for the first five swatches; the sixth keeps its black.
        const QList<QColor> colours{Qt::white, QColor(18, 52, 86), Qt::yellow, QColor(1, 2, 3),
                                    QColor(Qt::red)};
        for (int swatch = 0; swatch < colours.size(); ++swatch) {
            fixture.platform.colourAnswers.enqueue(colours[swatch]);
            QTest::mouseClick(&control<ColourSwatch>(window, swatchNames[swatch]), Qt::LeftButton);
        }

        control<QPushButton>(window, "okButton").click();
        QVERIFY(fixture.platform.errorBoxes().isEmpty());
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(!window.isVisible());
        // Named colours are written by name and others as $00 and then blue, green and red in hex:
        // (18, 52, 86) becomes $00563412 and (1, 2, 3) becomes $00030201.
        const QStringList expected =
            QStringList{"My sums", "No", "No"} + chosen +
            QStringList{"clWhite", "$00563412", "clYellow", "$00030201", "clRed", "clBlack"};
        QCOMPARE(storedInterface(), expected);
        // OK also applies the caption, the background and the pack to the shared look; the pack's
        // changed line is the play hint.
        QCOMPARE(fixture.look().caption(), QStringLiteral("My sums"));
        QCOMPARE(fixture.look().background().toImage(), bitmapImage(background));
        QCOMPARE(fixture.look().lines().text(LanguageLine::PlayHint), QStringLiteral("Listen to"));
    }

    void okRelabelsTheGroupInView_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<bool>("operationsRelabelled");
        QTest::newRow("operation buttons") << QStringList() << true;
        // Clicking an operation moves the main window to its level buttons, and a level then to
        // the question.
        QTest::newRow("level buttons") << QStringList{"additionButton"} << false;
        QTest::newRow("question") << QStringList{"additionButton", "levelOneButton"} << false;
    }
    void okRelabelsTheGroupInView() {
        QFETCH(QStringList, clicks);
        QFETCH(bool, operationsRelabelled);
        Fixture fixture;
        store(Setting::AnimatedButtons, "No");
        // The main window is made before the settings window, so both share one look.
        MainWindow& main = fixture.mainWindow();
        for (const QString& name : clicks)
            control<QPushButton>(main, name).click();
        QStringList numbered;
        // A pack of 90 lines, each naming its own index, shows which line labels which control.
        for (int line = 0; line < 90; ++line)
            numbered << QStringLiteral("L%1").arg(line);
        const QString pack = writeFile(fixture.settings.folder() + QStringLiteral("/numbered.lng"),
                                       numbered.join("\r\n").toUtf8());
        SettingsWindow& window = fixture.open();
        fixture.platform.openFileAnswers.enqueue(pack);
        control<QPushButton>(window, "languagePackBrowseButton").click();
        // Two colours queued: the first for the question text swatch, the second for its shadow.
        fixture.platform.colourAnswers << QColor(Qt::yellow) << QColor(Qt::blue);
        QTest::mouseClick(&control<ColourSwatch>(window, "textForegroundSwatch"), Qt::LeftButton);
        QTest::mouseClick(&control<ColourSwatch>(window, "textBackgroundSwatch"), Qt::LeftButton);

        control<QPushButton>(window, "okButton").click();
        QVERIFY(fixture.platform.errorBoxes().isEmpty());
        // The settings menu item takes the line with index 10, followed by dots.
        QCOMPARE(control<QAction>(main, "settingsItem").text(), QStringLiteral("L10..."));
        QCOMPARE(control<QPushButton>(main, "additionButton").text() == QStringLiteral("L4 (+)"),
                 operationsRelabelled);
        QCOMPARE(control<QPushButton>(main, "levelOneButton").text() == QStringLiteral("L13 &1"),
                 !operationsRelabelled);
        // The question's colour pair is applied to the level help label's text and shadow.
        QCOMPARE(textColour(main, "levelHelpLabel"), QColor(Qt::yellow));
        QCOMPARE(control<ShadowedLabel>(main, "levelHelpLabel").shadowColour(), QColor(Qt::blue));
    }

    // Row by row, as the window reads: each sound's play button before its
    // file, and the colours, foreground before background, after the sounds.
    void tabGoesThroughTheRowsInOrder() {
        Fixture fixture;
        SettingsWindow& window = fixture.open();
        window.show();
        // Walking by Tab needs the window active, so the test waits until it is.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QStringList visited;
        // tabWalk follows the focus chain from the title field.
        for (const QWidget* control : tabWalk(control<QLineEdit>(window, "titleField")))
            visited << control->objectName();
        QStringList expected{"titleField",           "animatedYesButton",
                             "backgroundImageField", "backgroundImageBrowseButton",
                             "languagePackField",    "languagePackBrowseButton",
                             "soundsYesButton"};
        // Each sound row adds its play button, field and browse button, in that order.
        for (int sound = 0; sound < playButtons.size(); ++sound)
            expected << playButtons[sound] << soundFields[sound] << soundBrowseButtons[sound];
        expected << swatchNames;
        expected << "windowSizeChoice"
                 << "practiceButton"
                 << "setPasswordButton"
                 << "defaultsButton"
                 << "okButton"
                 << "cancelButton";
        QCOMPARE(visited, expected);
    }

    // Reached by Tab, a play button plays its sound and a swatch asks for its
    // colour by Space and by Enter, as a click does, and Enter never closes
    // the window from them.
    void playsAndChoosesColoursByKeyboard_data() {
        QTest::addColumn<Qt::Key>("key");
        // Each key is tried on both a play button and a swatch.
        QTest::newRow("Space") << Qt::Key_Space;
        QTest::newRow("Enter") << Qt::Key_Return;
        QTest::newRow("keypad Enter") << Qt::Key_Enter;
    }
    void playsAndChoosesColoursByKeyboard() {
        QFETCH(Qt::Key, key);
        Fixture fixture;
        SettingsWindow& window = fixture.open();
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QWidget& play = control<QToolButton>(window, "sound3PlayButton");
        // Focus is given with the Tab reason, as if the control had been reached by Tab.
        play.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&play, key);
        // The play button plays the file its own field names.
        QCOMPARE(fixture.platform.callsOf("playWave"),
                 QStringList{control<QLineEdit>(window, "sound3Field").text()});

        fixture.platform.colourAnswers << QColor(Qt::magenta);
        QWidget& swatch = control<ColourSwatch>(window, "rightAnswerBackgroundSwatch");
        swatch.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&swatch, key);
        QCOMPARE(swatchColour(window, "rightAnswerBackgroundSwatch"), QColor(Qt::magenta));
        // The focused control takes Enter: the window stays open and has not been accepted.
        QVERIFY(window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Rejected));
    }

    // The size is stored only when chosen here, as the windows take it at the
    // next start; Defaults brings back the designed size.
    void choosesTheWindowSize() {
        Fixture fixture;
        // A stored 120 is shown as 100 %, yet OK without touching the choice keeps 120.
        store(Setting::WindowSize, "120");
        QComboBox* choice = &control<QComboBox>(fixture.open(), "windowSizeChoice");
        QCOMPARE(choice->currentText(), QStringLiteral("100 %"));
        QCOMPARE(label(*choice->window(), "windowSizeLabel")->text(), QStringLiteral("Size:"));
        control<QPushButton>(*choice->window(), "okButton").click();
        QCOMPARE(stored(Setting::WindowSize), QStringLiteral("120"));

        // Each open replaces the window, so the combo box is looked up again.
        choice = &control<QComboBox>(fixture.open(), "windowSizeChoice");
        choice->setCurrentIndex(choice->findText(QStringLiteral("200 %")));
        control<QPushButton>(*choice->window(), "okButton").click();
        QCOMPARE(stored(Setting::WindowSize), QStringLiteral("200"));

        choice = &control<QComboBox>(fixture.open(), "windowSizeChoice");
        QCOMPARE(choice->currentText(), QStringLiteral("200 %"));
        // Defaults sets 100 %, and OK then stores 100.
        control<QPushButton>(*choice->window(), "defaultsButton").click();
        QCOMPARE(choice->currentText(), QStringLiteral("100 %"));
        control<QPushButton>(*choice->window(), "okButton").click();
        QCOMPARE(stored(Setting::WindowSize), QStringLiteral("100"));
        QVERIFY(fixture.platform.errorBoxes().isEmpty());
    }

    void okWithAnEmptyTitleStoresASpace() {
        Fixture fixture;
        SettingsWindow& window = fixture.open();
        control<QLineEdit>(window, "titleField").clear();
        // An empty title is stored, applied and shown as a single space.
        control<QPushButton>(window, "okButton").click();
        QCOMPARE(stored(Setting::Caption), QStringLiteral(" "));
        QCOMPARE(fixture.look().caption(), QStringLiteral(" "));
        QCOMPARE(control<QLineEdit>(window, "titleField").text(), QStringLiteral(" "));
    }

    void enterInTheTitleFieldRunsOk() {
        Fixture fixture;
        SettingsWindow& window = fixture.open();
        window.show();
        QLineEdit& title = control<QLineEdit>(window, "titleField");
        title.setText("Entered");
        // Return in the title field accepts the window and stores the title.
        QTest::keyClick(&title, Qt::Key_Return);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(!window.isVisible());
        QCOMPARE(stored(Setting::Caption), QStringLiteral("Entered"));
    }

    void okStopsAtABackgroundThatDoesNotLoad() {
        Fixture fixture;
        const QStringList before = storedInterface();
        const QImage backgroundBefore = fixture.look().background().toImage();
        SettingsWindow& window = fixture.open();
        window.show();
        // A file that is no bitmap, chosen as the background.
        const QString broken =
            writeFile(fixture.settings.folder() + QStringLiteral("/broken.bmp"), "not a bitmap");
        // Three answers for the three browses, in order; the pack and sound paths need not exist.
        fixture.platform.openFileAnswers << broken << QStringLiteral("/home/Ana/Other.lng")
                                         << QStringLiteral("/home/Ana/Wind.wav");
        for (const QString button :
             {"backgroundImageBrowseButton", "languagePackBrowseButton", "sound1BrowseButton"})
            control<QPushButton>(window, button).click();
        fixture.platform.colourAnswers.enqueue(QColor(Qt::blue));
        QTest::mouseClick(&control<ColourSwatch>(window, "textForegroundSwatch"), Qt::LeftButton);
        control<QLineEdit>(window, "titleField").setText("Half stored");

        control<QPushButton>(window, "okButton").click();
        // One message comes from the browse and the same one again from OK.
        QCOMPARE(fixture.platform.errorBoxes(),
                 (QStringList{"Bitmap image is not valid.", "Bitmap image is not valid."}));
        // The window closes all the same; what was stored before the failure stays.
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(!window.isVisible());
        // Index 0 is the title and index 3 the background path; the pack, the sound and the blue
        // colour chosen after them are not stored.
        QStringList expected = before;
        expected[0] = "Half stored";
        expected[3] = broken;
        QCOMPARE(storedInterface(), expected);
        QCOMPARE(fixture.look().caption(), QStringLiteral("Half stored"));
        // The look takes the new caption but keeps its old background and its English lines.
        QCOMPARE(fixture.look().background().toImage(), backgroundBefore);
        QCOMPARE(fixture.look().lines().text(LanguageLine::Settings), QStringLiteral("Settings"));
    }

    void okWithAnUnreadableLanguagePack() {
        Fixture fixture;
        SettingsWindow& window = fixture.open();
        const QString missing = fixture.settings.folder() + QStringLiteral("/gone.lng");
        // This path was never written, so reading the pack fails.
        fixture.platform.openFileAnswers.enqueue(missing);
        control<QPushButton>(window, "languagePackBrowseButton").click();
        fixture.platform.colourAnswers.enqueue(QColor(Qt::blue));
        QTest::mouseClick(&control<ColourSwatch>(window, "wrongAnswerBackgroundSwatch"),
                          Qt::LeftButton);

        control<QPushButton>(window, "okButton").click();
        QCOMPARE(fixture.platform.errorBoxes(),
                 QStringList{QStringLiteral("Cannot open file %1.").arg(missing)});
        // The pack failure still lets the later colour be stored and the window accept.
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(stored(Setting::LanguagePack), missing);
        QCOMPARE(stored(Setting::WrongAnswerBackground), QStringLiteral("clBlue"));
        // The look holds no lines after the failed load.
        QCOMPARE(fixture.look().lines().count(), 0);
    }

    // A pack short of the window's lines: those lines are shown in English
    // and every value is loaded, so OK stores exactly what was there.
    void opensWithAShortPackInEnglish() {
        Fixture fixture;
        QFile english(dataFolder + QStringLiteral("/english.lng"));
        QVERIFY(english.open(QIODevice::ReadOnly));
        // Keeps the first 35 lines of the English pack, indices 0 to 34.
        QList<QByteArray> lines = english.readAll().split('\n').mid(0, 35);
        // Index 33 is the moving-buttons label's line, changed so it can be told from the English
        // fallback.
        lines[33] = "Moving buttons";
        const QString shortPack =
            writeFile(fixture.settings.folder() + QStringLiteral("/short.lng"), lines.join('\n'));
        store(Setting::LanguagePack, shortPack);
        // Colours are put in OK's form first, so a difference after OK could only come from what
        // OK changed.
        storeColoursAsOkWrites();
        const QStringList before = storedInterface();
        // Building the look fails on the short pack, but the look stays made and the window below
        // opens with it.
        QVERIFY_THROWS_EXCEPTION(TallimoError, fixture.look());
        SettingsWindow& window = fixture.open();
        QCOMPARE(fixture.platform.errorBoxes(), QStringList());
        QCOMPARE(window.windowTitle(), QStringLiteral("Settings"));
        QCOMPARE(control<QLabel>(window, "animatedButtonsLabel").text(),
                 QStringLiteral("Moving buttons:"));
        QCOMPARE(control<QLabel>(window, "backgroundImageLabel").text(),
                 QStringLiteral("Background picture:"));
        QCOMPARE(control<QPushButton>(window, "okButton").text(), QStringLiteral("OK"));
        QCOMPARE(control<QLineEdit>(window, "backgroundImageField").text(),
                 stored(Setting::BackgroundImage));

        control<QPushButton>(window, "okButton").click();
        // OK writes every value back unchanged.
        QCOMPARE(storedInterface(), before);
        // The pack was in use already: its missing lines are not reported again.
        QCOMPARE(fixture.platform.errorBoxes(), QStringList());
    }

    // A stored text that is no colour is shown once; its swatch keeps the
    // design colour and OK leaves the text as it was, unless a colour is chosen.
    void opensDespiteAColourThatDoesNotConvert() {
        Fixture fixture;
        store(Setting::TextForeground, "clYellow");
        // Neither text is a colour, so storeColoursAsOkWrites leaves both as they are.
        store(Setting::RightAnswerForeground, "red");
        store(Setting::WrongAnswerForeground, "99999999999");
        storeColoursAsOkWrites();
        const QStringList before = storedInterface();
        SettingsWindow& window = fixture.open();
        // Each bad text gives one message at opening, in swatch order.
        QCOMPARE(fixture.platform.errorBoxes(),
                 (QStringList{"'red' is not a valid integer value.",
                              "'99999999999' is not a valid integer value."}));
        QCOMPARE(swatchColour(window, "textForegroundSwatch"), QColor(Qt::yellow));
        QCOMPARE(swatchColour(window, "rightAnswerForegroundSwatch"), QColor(Qt::green));
        // The failing swatches keep their design colours, green and red.
        QCOMPARE(swatchColour(window, "wrongAnswerForegroundSwatch"), QColor(Qt::red));
        QCOMPARE(swatchColour(window, "wrongAnswerBackgroundSwatch"), QColor(Qt::black));
        QCOMPARE(textColour(window, "sampleText"), QColor(Qt::yellow));
        QCOMPARE(textColour(window, "sampleShadow"), QColor(Qt::black));
        QCOMPARE(previewImage(window), fixture.look().background().toImage());
        QCOMPARE(control<QLineEdit>(window, "backgroundImageField").text(),
                 stored(Setting::BackgroundImage));
        QCOMPARE(window.windowTitle(), QStringLiteral("Settings"));

        control<QPushButton>(window, "okButton").click();
        QCOMPARE(storedInterface(), before);
        // OK adds no further message and leaves both bad texts in place.
        QCOMPARE(fixture.platform.errorBoxes().size(), 2);

        SettingsWindow& again = fixture.open();
        fixture.platform.colourAnswers.enqueue(QColor(Qt::blue));
        // Choosing a colour for a failing swatch replaces its text, while the untouched one stays.
        QTest::mouseClick(&control<ColourSwatch>(again, "wrongAnswerForegroundSwatch"),
                          Qt::LeftButton);
        control<QPushButton>(again, "okButton").click();
        QCOMPARE(stored(Setting::WrongAnswerForeground), QStringLiteral("clBlue"));
        QCOMPARE(stored(Setting::RightAnswerForeground), QStringLiteral("red"));
    }

    // With sounds off the path fields are disabled, yet their text stays dark
    // enough to read on the silver face.
    void disabledPathsStayReadable() {
        Fixture fixture;
        store(Setting::PlaySounds, "No");
        SettingsWindow& window = fixture.open();
        const QPalette palette = control<QLineEdit>(window, "sound1Field").palette();
        const QColor text = palette.color(QPalette::Disabled, QPalette::Text);
        const QColor face = palette.color(QPalette::Disabled, QPalette::Base);
        QVERIFY(!control<QLineEdit>(window, "sound1Field").isEnabled());
        // qGray gives a level from 0 to 255; the face must be at least 96 levels lighter than the
        // disabled text.
        QVERIFY2(qGray(face.rgb()) - qGray(text.rgb()) >= 96,
                 qPrintable(text.name() + " on " + face.name()));
    }
};

TALLIMO_TEST(SettingsWindowTest)
#include "settings_window_test.moc"
