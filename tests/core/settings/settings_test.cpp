// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error.h"
#include "core/settings/settings.h"
#include "tests/support/expect_error.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>

namespace {

// Builds a new SettingsStore for every call, so each check reads what the store holds now rather
// than anything a live Settings object kept; the tests compare these raw texts with exact strings.
QString read(const QString& section, const QString& key) {
    return SettingsStore().readText(section, key);
}

// Writes through its own temporary SettingsStore too. Tests use it to set up stored text before a
// Settings is made, and also to change keys under one that is still alive, which the later reads
// show it picks up.
void write(const QString& section, const QString& key, const QString& value) {
    SettingsStore().writeText(section, key, value);
}

// Gives the quiz key for a one-based number, so 7 yields "SpinEdit7"; the tests walk the numbers 1
// to 12.
QString spinEdit(int number) {
    return QStringLiteral("SpinEdit%1").arg(number);
}

} // namespace

// Each slot that touches settings first makes a TemporarySettings, and the plain QSettings checks
// open its filePath(), so the store under test writes to that file; each data-driven slot takes
// its rows from the matching _data slot.
class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    // Every row holds text that the INI format gives a meaning of its own: list commas, quoting,
    // backslash escapes, an "@Variant(" prefix, comment and key separators, line breaks or edge
    // spaces. An exact match shows the store keeps each one as plain text.
    void roundTripsAnyText_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("single space") << " ";
        QTest::newRow("commas") << "a, b,c";
        QTest::newRow("quotes") << "say \"hi\" 'there'";
        QTest::newRow("backslashes") << "C:\\Program Files\\Tallimo\\bg.bmp";
        QTest::newRow("non-ASCII") << QString::fromUtf8("Öğrenci çarpım ∑ 日本");
        QTest::newRow("at sign") << "@Variant(x)";
        QTest::newRow("semicolon and equals") << "a=b; c#d";
        QTest::newRow("line ends") << "one\r\ntwo";
        QTest::newRow("surrounding spaces") << "  padded  ";
    }
    // Reads the value back first through the store and then with an independent QSettings on the
    // same file, which must find it as a string under Interface/Caption.
    void roundTripsAnyText() {
        QFETCH(QString, value);
        TemporarySettings settings;
        write("Interface", "Caption", value);
        QCOMPARE(read("Interface", "Caption"), value);
        // Every write is on disk at once: a separate reader sees it.
        QSettings onDisk(settings.filePath(), QSettings::IniFormat);
        QCOMPARE(onDisk.value("Interface/Caption").toString(), value);
    }

    // A key never written reads as a null QString, and reading must not create it: afterwards the
    // file still lacks Stats/Correct.
    void readsEmptyWhenMissing() {
        TemporarySettings settings;
        QCOMPARE(SettingsStore().readText("Stats", "Correct"), QString());
        QVERIFY(!QSettings(settings.filePath(), QSettings::IniFormat).contains("Stats/Correct"));
    }

    // seedSettings takes the program folder and fills in defaults. Each file setting becomes that
    // folder, a slash and a fixed file name, so "/opt/tallimo" gives "/opt/tallimo/bg.bmp".
    void seedsAnEmptyStore() {
        TemporarySettings settings;
        Settings store;
        seedSettings(store, "/opt/tallimo");
        // Keys and defaults are paired by position, so an entry added to one list needs its
        // partner at the same index in the other.
        const QStringList interfaceKeys{
            "Caption",
            "Animated Buttons",
            "Play Sounds",
            "Background Image",
            "Language Pack",
            "Sound1",
            "Sound2",
            "Sound3",
            "Sound4",
            "Sound5",
            "Sound6",
            "Text Foreground Color",
            "Text Background Color",
            "Correct Foreground Color",
            "Correct Background Color",
            "Wrong Foreground Color",
            "Wrong Background Color",
        };
        const QStringList expected{
            "Tallimo 2.00",
            "Yes",
            "Yes",
            "/opt/tallimo/bg.bmp",
            "/opt/tallimo/english.lng",
            "/opt/tallimo/wind.wav",
            "/opt/tallimo/elevator.wav",
            "/opt/tallimo/fall.wav",
            "/opt/tallimo/wrong.wav",
            "/opt/tallimo/correct.wav",
            "/opt/tallimo/next.wav",
            "$00FFFFFF",
            "$00000000",
            "$0000FF00",
            "$00000000",
            "$000000FF",
            "$00000000",
        };
        for (int index = 0; index < interfaceKeys.size(); ++index)
            QCOMPARE(read("Interface", interfaceKeys[index]), expected[index]);
        QCOMPARE(read("Stats", "Correct"), QStringLiteral("0"));
        QCOMPARE(read("Stats", "Wrong"), QStringLiteral("0"));
        QStringList counts;
        for (int number = 1; number <= 12; ++number)
            counts << read("Quiz", spinEdit(number));
        // Seeded quiz counts are 10 for SpinEdit5 to SpinEdit8 and 0 for the other eight.
        QCOMPARE(counts.join(','), QStringLiteral("0,0,0,0,10,10,10,10,0,0,0,0"));

        QSettings onDisk(settings.filePath(), QSettings::IniFormat);
        // Only these three groups exist after seeding, so seeding writes no Practice or Update
        // section.
        QCOMPARE(onDisk.childGroups(), (QStringList{"Interface", "Quiz", "Stats"}));
        onDisk.beginGroup("Interface");
        // Seventeen keys, the length of the list above, so Interface gets nothing beyond those
        // defaults; URL is also checked by name.
        QCOMPARE(onDisk.childKeys().size(), 17);
        QVERIFY(!onDisk.contains("URL"));
    }

    // Only an empty value counts as unset. A single space survives seeding untrimmed, as does any
    // other text.
    void seedsOnlyWhatIsEmpty_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("afterSeeding");
        QTest::newRow("empty caption") << ""
                                       << "Tallimo 2.00";
        QTest::newRow("single space") << " "
                                      << " ";
        QTest::newRow("own title") << "Maths"
                                   << "Maths";
    }
    void seedsOnlyWhatIsEmpty() {
        QFETCH(QString, stored);
        QFETCH(QString, afterSeeding);
        TemporarySettings settings;
        write("Interface", "Caption", stored);
        write("Interface", "Animated Buttons", "yes");
        Settings store;
        seedSettings(store, "/opt/tallimo");
        QCOMPARE(read("Interface", "Caption"), afterSeeding);
        // The lower-case "yes" is left as written, so seeding does not rewrite the values it
        // keeps.
        QCOMPARE(read("Interface", "Animated Buttons"), QStringLiteral("yes"));
    }

    // The twelve quiz counts are seeded as one block, decided by SpinEdit1 alone: while it holds
    // "3", SpinEdit7 stays absent from the file.
    void seedsWorksheetCountsOnlyWithTheFirst() {
        TemporarySettings settings;
        Settings store;
        write("Quiz", spinEdit(1), "3");
        seedSettings(store, "/opt/tallimo");
        QCOMPARE(read("Quiz", spinEdit(1)), QStringLiteral("3"));
        QCOMPARE(read("Quiz", spinEdit(7)), QString());
        QVERIFY(!QSettings(settings.filePath(), QSettings::IniFormat).contains("Quiz/SpinEdit7"));

        // Once SpinEdit1 is emptied, the next seeding rewrites all twelve to their defaults, so
        // the stored 20 and 5 become 10 and 0. The same store object is reused, so it must read
        // the changed file.
        write("Quiz", spinEdit(1), "");
        write("Quiz", spinEdit(7), "20");
        write("Quiz", spinEdit(12), "5");
        seedSettings(store, "/opt/tallimo");
        QCOMPARE(read("Quiz", spinEdit(1)), QStringLiteral("0"));
        QCOMPARE(read("Quiz", spinEdit(7)), QStringLiteral("10"));
        QCOMPARE(read("Quiz", spinEdit(12)), QStringLiteral("0"));
    }

    // repairFileSettings replaces a file setting that is empty, missing, names a deleted file,
    // names a folder or holds junk text with its default under the program folder. It keeps a path
    // to an existing file and leaves non-file keys such as Caption unset.
    void repairsFileSettingsThatNameNoFile() {
        TemporarySettings settings;
        const QString folder = settings.folder();
        const QString ownSound = writeFile(folder + "/own.wav", "RIFF");
        // The folder exists, so Sound3 names a real path that is still rejected because it is not
        // a file.
        QDir(folder).mkdir("sounds");
        write("Interface", "Background Image", "");
        write("Interface", "Language Pack", folder + "/deleted.lng");
        write("Interface", "Sound1", ownSound);
        write("Interface", "Sound3", folder + "/sounds");
        write("Interface", "Sound4", "garbage \x01 text");
        Settings store;
        repairFileSettings(store, "/opt/tallimo");
        QCOMPARE(read("Interface", "Background Image"), QStringLiteral("/opt/tallimo/bg.bmp"));
        QCOMPARE(read("Interface", "Language Pack"), QStringLiteral("/opt/tallimo/english.lng"));
        QCOMPARE(read("Interface", "Sound1"), ownSound);
        // Sound2 was never written; repair fills it just as it fills the empty Background Image.
        QCOMPARE(read("Interface", "Sound2"), QStringLiteral("/opt/tallimo/elevator.wav"));
        QCOMPARE(read("Interface", "Sound3"), QStringLiteral("/opt/tallimo/fall.wav"));
        QCOMPARE(read("Interface", "Sound4"), QStringLiteral("/opt/tallimo/wrong.wav"));
        QCOMPARE(read("Interface", "Caption"), QString());
    }

    // The columns are whether the executable folder is writable, whether it holds the default
    // files, whether the installed data folder holds them, and then the expected folders. Defaults
    // come from the data folder only when the executable folder lacks them and the data folder has
    // them. Updates go to the executable folder only when it is writable and also supplies the
    // defaults; otherwise they go to the user folder.
    void decidesTheProgramFolders_data() {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("holdsDefaults");
        QTest::addColumn<bool>("dataFolderHoldsDefaults");
        QTest::addColumn<QString>("defaults");
        QTest::addColumn<QString>("updates");
        // Paths are given in native form so the expected strings match what the code compares on
        // every platform.
        const QString bin = QDir::toNativeSeparators("/opt/tallimo/bin");
        const QString share = QDir::toNativeSeparators("/opt/tallimo/share/tallimo");
        const QString user = QDir::toNativeSeparators("/home/pupil/data");
        QTest::newRow("build folder") << true << true << false << bin << bin;
        QTest::newRow("build folder beside an installed copy")
            << true << true << true << bin << bin;
        QTest::newRow("writable folder without its files") << true << false << false << bin << bin;
        QTest::newRow("installed, read-only") << false << false << true << share << user;
        QTest::newRow("installed where it may write") << true << false << true << share << user;
        QTest::newRow("read-only folder with its files") << false << true << false << bin << user;
        QTest::newRow("read-only folder, nothing found") << false << false << false << bin << user;
    }
    void decidesTheProgramFolders() {
        QFETCH(bool, writable);
        QFETCH(bool, holdsDefaults);
        QFETCH(bool, dataFolderHoldsDefaults);
        QFETCH(QString, defaults);
        QFETCH(QString, updates);
        // The brace list gives, in order, the executable folder, the row's three flags and the
        // per-user data folder.
        const ProgramFolders folders =
            decideProgramFolders({QDir::toNativeSeparators("/opt/tallimo/bin"), writable,
                                  holdsDefaults, dataFolderHoldsDefaults, "/home/pupil/data"});
        QCOMPARE(folders.defaults, defaults);
        QCOMPARE(folders.updates, updates);
    }

    // The real look-up, for a program with no installed data folder beside
    // it: as it always was. (Other test programs of the same folder may copy
    // default files beside themselves; either way the answer is the same.)
    void findsTheFoldersOfThisProgram() {
        const QString executableFolder =
            QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
        // Requires that no installed data folder beside this executable holds english.lng; the
        // expected pair then matches the writable build-folder rows of the table above.
        QVERIFY(!QFile::exists(programFile(installedDataFolder(executableFolder), "english.lng")));
        QCOMPARE(programFolders(), (ProgramFolders{executableFolder, executableFolder}));
        QCOMPARE(programFolder(), executableFolder);
    }

    void typedAccessorsReadTheStoredKeys() {
        TemporarySettings settings;
        write("Interface", "Animated Buttons", "Yes");
        write("Interface", "Play Sounds", "yes");
        write("Interface", "Sound5", "/sounds/right.wav");
        write("Interface", "Wrong Background Color", "clRed");
        write("Stats", "Wrong", "41");
        Settings typed;
        QVERIFY(typed.animatedButtons());
        // Yes/no words are matched case-sensitively. "Yes" reads as true, while "yes" is neither
        // yes nor no, so isNo is false as well.
        QVERIFY(!typed.playSounds());
        QVERIFY(!typed.isNo(Setting::PlaySounds));
        // Cue::RightAnswer reads the Sound5 key.
        QCOMPARE(typed.soundFile(Cue::RightAnswer), QStringLiteral("/sounds/right.wav"));
        // A named colour word is accepted here and yields 0x000000FF.
        QCOMPARE(typed.colour(ColourSetting::WrongAnswerBackground), ColourValue(0x000000FF));
        QCOMPARE(typed.answerCountText(Verdict::Wrong), QStringLiteral("41"));

        // The setters write the stored forms: false as "No", a colour as "$" with eight
        // zero-padded hex digits, a path as given, and markInstalled puts "Installed" under the
        // Update group, keyed by the given name.
        typed.setYesNo(Setting::PlaySounds, false);
        typed.setColour(ColourSetting::TextForeground, 0x00123456);
        typed.setFilePath(FileSetting::LanguagePack, "/packs/deutsch.lng");
        typed.markInstalled("Deutsch");
        QCOMPARE(read("Interface", "Play Sounds"), QStringLiteral("No"));
        QCOMPARE(read("Interface", "Text Foreground Color"), QStringLiteral("$00123456"));
        QCOMPARE(read("Interface", "Language Pack"), QStringLiteral("/packs/deutsch.lng"));
        QCOMPARE(read("Update", "Deutsch"), QStringLiteral("Installed"));
        QVERIFY(typed.isMarkedInstalled("Deutsch"));

        // Text that is neither a known colour word nor a number makes colour() throw, with the
        // message that expectError checks.
        write("Interface", "Text Background Color", "red");
        expectError([&] { typed.colour(ColourSetting::TextBackground); },
                    "'red' is not a valid integer value");
    }

    // Each practice setting reads its stored word, or its default for a
    // value that is none of its words; such a value is reported, naming the
    // key and what is used instead, and the others are unaffected.
    void readsPracticeOptions_data() {
        // The options column flattens the result to four words: Close or Random; Yes or No for
        // easy divisions; the chosen tables as digits without commas; and Yes or No for repeat
        // missed. problem holds the joined messages and is empty when there are none.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("problem");
        // The options as "wrong choices, easy divisions, tables, repeat missed".
        QTest::newRow("nothing stored") << "Tables"
                                        << ""
                                        << "Random Yes 123456789 No"
                                        << "";
        QTest::newRow("close") << "Wrong Choices"
                               << "Close"
                               << "Close Yes 123456789 No"
                               << "";
        QTest::newRow("no easy divisions") << "Easy Divisions"
                                           << "No"
                                           << "Random No 123456789 No"
                                           << "";
        // Spaces, repeats and order are all tolerated: "7, 2,7" reads as tables 2 and 7, shown as
        // "27".
        QTest::newRow("tables") << "Tables"
                                << "7, 2,7"
                                << "Random Yes 27 No"
                                << "";
        QTest::newRow("repeat missed") << "Repeat Missed"
                                       << "Yes"
                                       << "Random Yes 123456789 Yes"
                                       << "";
        // Words match case-sensitively, so "close" falls back to the default Random and is
        // reported.
        QTest::newRow("an unknown word")
            << "Wrong Choices"
            << "close"
            << "Random Yes 123456789 No"
            << "'close' is not a value of Practice/Wrong Choices; Random is used";
        // A single table outside 1 to 9 discards the whole value, not just that table.
        QTest::newRow("a table beyond 9")
            << "Tables"
            << "3,10"
            << "Random Yes 123456789 No"
            << "'3,10' is not a value of Practice/Tables; 1,2,3,4,5,6,7,8,9 is used";
        QTest::newRow("no table")
            << "Tables"
            << ","
            << "Random Yes 123456789 No"
            << "',' is not a value of Practice/Tables; 1,2,3,4,5,6,7,8,9 is used";
        QTest::newRow("a yes in other letters")
            << "Repeat Missed"
            << "yes"
            << "Random Yes 123456789 No"
            << "'yes' is not a value of Practice/Repeat Missed; No is used";
    }
    void readsPracticeOptions() {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, options);
        QFETCH(QString, problem);
        TemporarySettings temporary;
        write("Practice", key, stored);
        Settings settings;
        // practiceOptions() returns defaults for bad values without throwing; problems are found
        // afterwards, one key at a time, by checkPracticeSetting.
        const PracticeOptions read = settings.practiceOptions();
        // tablesToText joins the chosen tables with commas, so tables 2 and 7 give "2,7", which is
        // stripped here to "27" to match the options column.
        QString tables = tablesToText(read.questions.tables);
        tables.remove(QLatin1Char(','));
        QCOMPARE(
            QStringList({read.questions.wrongChoices == WrongChoices::Close ? "Close" : "Random",
                         read.questions.easyDivisions ? "Yes" : "No", tables,
                         read.repeatMissed ? "Yes" : "No"})
                .join(' '),
            options);
        QStringList problems;
        // Each practice setting is checked on its own and its TallimoError caught, so one bad key
        // yields exactly one message while the others report none.
        for (const Setting setting : practiceSettings) {
            try {
                settings.checkPracticeSetting(setting);
            } catch (const TallimoError& error) {
                problems.append(error.message());
            }
        }
        QCOMPARE(problems.join('\n'), problem);
    }

    void storesPracticeOptions() {
        TemporarySettings temporary;
        Settings settings;
        // Bit n of TableChoice stands for table n + 1. 0b101000100 is 256 + 64 + 4, which sets
        // bits 8, 6 and 2, so the tables are 9, 7 and 3, stored as "3,7,9".
        const PracticeOptions chosen{{WrongChoices::Close, false, TableChoice(0b101000100)}, true};
        settings.setPracticeOptions(chosen);
        QCOMPARE(read("Practice", "Wrong Choices"), QStringLiteral("Close"));
        QCOMPARE(read("Practice", "Easy Divisions"), QStringLiteral("No"));
        QCOMPARE(read("Practice", "Tables"), QStringLiteral("3,7,9"));
        QCOMPARE(read("Practice", "Repeat Missed"), QStringLiteral("Yes"));
        // Reading back must give equal options, so every field round-trips through its stored
        // word.
        QVERIFY(settings.practiceOptions() == chosen);
    }

    // The count is kept beyond 32 bits: 2147483647 plus one is stored as 2147483648, while the
    // largest 64-bit value stays as it is instead of wrapping. Text that is not a number, or
    // nothing stored, counts from zero and gives 1.
    void countsAnswers_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("counted");
        QTest::newRow("first") << "0"
                               << "1";
        QTest::newRow("past 32 bits") << "2147483647"
                                      << "2147483648";
        QTest::newRow("largest stays") << "9223372036854775807"
                                       << "9223372036854775807";
        QTest::newRow("not a number") << "many"
                                      << "1";
        QTest::newRow("missing") << ""
                                 << "1";
    }
    void countsAnswers() {
        QFETCH(QString, stored);
        QFETCH(QString, counted);
        TemporarySettings settings;
        write("Stats", "Correct", stored);
        // A right answer adds one to Stats/Correct.
        Settings().countAnswer(Verdict::Right);
        QCOMPARE(read("Stats", "Correct"), counted);
    }

    // Counts are laid out level by level, four operations each, in the order addition,
    // subtraction, multiplication, division. Level One is SpinEdit1 to 4, Two is 5 to 8 and Three
    // is 9 to 12, so subtraction at Level Two is SpinEdit6.
    void worksheetCountsRunDownEachLevel() {
        TemporarySettings settings;
        for (int number = 1; number <= 12; ++number)
            write("Quiz", spinEdit(number), QString::number(number));
        write("Quiz", spinEdit(3), "25");
        write("Quiz", spinEdit(4), "four");
        Settings typed;
        QCOMPARE(typed.worksheetCount(Operation::Addition, Level::One), 1);
        QCOMPARE(typed.worksheetCount(Operation::Subtraction, Level::Two), 6);
        QCOMPARE(typed.worksheetCount(Operation::Division, Level::Three), 12);
        // SpinEdit3 holds 25, yet the count reads as 20.
        QCOMPARE(typed.worksheetCount(Operation::Multiplication, Level::One), 20);
        // SpinEdit4 holds "four", which reads as 0.
        QCOMPARE(typed.worksheetCount(Operation::Division, Level::One), 0);
        typed.setWorksheetCount(Operation::Addition, Level::Three, 7);
        QCOMPARE(read("Quiz", spinEdit(9)), QStringLiteral("7"));
        // worksheetCounts() is indexed from zero, so SpinEdit9 is element 8.
        QCOMPARE(typed.worksheetCounts()[8], 7);
    }

    void worksheetChoicesUseTheirQuizKeys() {
        TemporarySettings settings;
        Settings typed;
        QVERIFY(!typed.answerKey());
        QVERIFY(!typed.nameAndDateLine());
        // With nothing stored there is no answer key, no name-and-date line and no worksheet font.
        QCOMPARE(typed.worksheetFont(), std::nullopt);

        typed.setYesNo(Setting::AnswerKey, true);
        typed.setYesNo(Setting::NameAndDateLine, false);
        QFont font("DejaVu Serif");
        font.setPointSizeF(11.5);
        font.setBold(true);
        font.setStrikeOut(true);
        // The font is stored as three keys: the family, the size in points with its fraction
        // ("11.5"), and space-separated style words, here "Bold StrikeOut". Reading them back
        // gives an equal QFont.
        typed.setWorksheetFont(font);
        QCOMPARE(read("Quiz", "Answer Key"), QStringLiteral("Yes"));
        QCOMPARE(read("Quiz", "Name And Date Line"), QStringLiteral("No"));
        QCOMPARE(read("Quiz", "Font Name"), QStringLiteral("DejaVu Serif"));
        QCOMPARE(read("Quiz", "Font Size"), QStringLiteral("11.5"));
        QCOMPARE(read("Quiz", "Font Style"), QStringLiteral("Bold StrikeOut"));
        QVERIFY(typed.answerKey());
        QCOMPARE(typed.worksheetFont(), font);
    }

    // Style words are matched case-sensitively in any order and unknown ones are ignored, so "bold
    // Heavy" gives a plain font. A missing name, or a size that is missing, not a number, 0.5 or
    // 5000, gives no font at all.
    void readsTheWorksheetFont_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("font");
        QTest::newRow("plain") << "Serif"
                               << "12"
                               << ""
                               << "Serif,12";
        QTest::newRow("every style") << "Serif"
                                     << "9.5"
                                     << "Underline Italic StrikeOut Bold"
                                     << "Serif,9.5,bold,italic,underline,strikeOut";
        QTest::newRow("unknown style words") << "Serif"
                                             << "12"
                                             << "bold Heavy"
                                             << "Serif,12";
        QTest::newRow("no name") << ""
                                 << "12"
                                 << "Bold"
                                 << "none";
        QTest::newRow("no size") << "Serif"
                                 << ""
                                 << ""
                                 << "none";
        QTest::newRow("size not a number") << "Serif"
                                           << "large"
                                           << ""
                                           << "none";
        QTest::newRow("size below a point") << "Serif"
                                            << "0.5"
                                            << ""
                                            << "none";
        QTest::newRow("size beyond any page") << "Serif"
                                              << "5000"
                                              << ""
                                              << "none";
    }
    void readsTheWorksheetFont() {
        QFETCH(QString, name);
        QFETCH(QString, size);
        QFETCH(QString, style);
        QFETCH(QString, font);
        TemporarySettings settings;
        write("Quiz", "Font Name", name);
        write("Quiz", "Font Size", size);
        write("Quiz", "Font Style", style);
        const std::optional<QFont> read = Settings().worksheetFont();
        // Describes the font as its family, its size and the set style flags in a fixed order, or
        // as "none" when no font was read; QString::number prints a size of 12 as "12".
        QString described = QStringLiteral("none");
        if (read) {
            described = read->family() + ',' + QString::number(read->pointSizeF());
            const QList<std::pair<bool, const char*>> styles{{read->bold(), "bold"},
                                                             {read->italic(), "italic"},
                                                             {read->underline(), "underline"},
                                                             {read->strikeOut(), "strikeOut"}};
            for (const auto& [isSet, word] : styles) {
                if (isSet)
                    described += ',' + QLatin1String(word);
            }
        }
        QCOMPARE(described, font);
    }

    // A full stop is added after a letter or a quote. Text ending in a closing bracket, full stop
    // or exclamation mark is shown unchanged, and so is empty text.
    void errorBoxTextEndsWithAFullStop_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Cannot open file x.lng"
                                << "Cannot open file x.lng.";
        QTest::newRow("bracket sorts before the stop") << "List index out of bounds (13)"
                                                       << "List index out of bounds (13)";
        QTest::newRow("quote") << "'red' is not a valid integer value"
                               << "'red' is not a valid integer value.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("exclamation") << "Oops!"
                                     << "Oops!";
        QTest::newRow("empty") << ""
                               << "";
    }
    void errorBoxTextEndsWithAFullStop() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(errorBoxText(message), shown);
    }
};

TALLIMO_TEST(SettingsTest)
#include "settings_test.moc"
