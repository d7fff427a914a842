// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/settings.h"

#include "core/error.h"
#include "core/settings/program_version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <limits>

namespace {

// Section names as the stored files spell them. The worksheet counts live in quizSection under
// keys that have no row in definitions.
const QString quizSection = QStringLiteral("Quiz");
const QString updateSection = QStringLiteral("Update");
const QString signedUpdatesSection = QStringLiteral("Signed Updates");

const QString yes = QStringLiteral("Yes");
const QString no = QStringLiteral("No");
// markInstalled writes this under an update's name, and isMarkedInstalled compares against it
// exactly.
const QString installedMarker = QStringLiteral("Installed");

// One row per Setting: the section and key it is stored under, the kind of text it holds, and what
// start-up seeds it with.
struct SettingDefinition {
    const char* section;
    const char* key;
    SettingType type;
    // The seeded value; null for a setting that is not seeded.
    const char* seed;
};

// Each kind of entry in the TALLIMO_SETTINGS list becomes one row. Files and sounds become Path
// rows and colours become Colour rows, so definitions keeps the list's full order, which
// definitionOf relies on when it indexes by the enumeration's value.
#define TALLIMO_SETTING_DEFINITION(name, section, key, type, seed)                                 \
    {section, key, SettingType::type, seed},
#define TALLIMO_FILE_DEFINITION(name, section, key, seed)                                          \
    TALLIMO_SETTING_DEFINITION(name, section, key, Path, seed)
#define TALLIMO_SOUND_DEFINITION(name, cue, section, key, seed)                                    \
    TALLIMO_SETTING_DEFINITION(name, section, key, Path, seed)
#define TALLIMO_COLOUR_DEFINITION(name, section, key, seed)                                        \
    TALLIMO_SETTING_DEFINITION(name, section, key, Colour, seed)

// Every setting of a fixed key, in the order of the Setting enumeration.
const std::array<SettingDefinition, settingCount> definitions{
    {TALLIMO_SETTINGS(TALLIMO_SETTING_DEFINITION, TALLIMO_FILE_DEFINITION, TALLIMO_SOUND_DEFINITION,
                      TALLIMO_COLOUR_DEFINITION)}};

// Used to build the lookup tables below from the same list. Each table's length (fileSettingCount,
// colourSettingCount, cueCount) must equal the number of entries it takes from that list.
#define TALLIMO_SETTING_OF(name, ...) Setting::name,
#define TALLIMO_FILE_SETTING_OF(name, ...) FileSetting::name,

// The setting of each file setting and colour setting, and the file setting
// of each cue, in the order of their enumerations.
constexpr std::array<Setting, fileSettingCount> settingsOfFiles{TALLIMO_SETTINGS(
    TALLIMO_SETTING_SKIPPED, TALLIMO_SETTING_OF, TALLIMO_SETTING_OF, TALLIMO_SETTING_SKIPPED)};
// Holds only the colour entries, so the position of each ColourSetting must follow the list's
// colour order.
constexpr std::array<Setting, colourSettingCount> settingsOfColours{TALLIMO_SETTINGS(
    TALLIMO_SETTING_SKIPPED, TALLIMO_SETTING_SKIPPED, TALLIMO_SETTING_SKIPPED, TALLIMO_SETTING_OF)};
// Each sound entry names its FileSetting, so Cue n maps to the file setting of the n-th sound
// entry.
constexpr std::array<FileSetting, cueCount> fileSettingsOfCues{
    TALLIMO_SETTINGS(TALLIMO_SETTING_SKIPPED, TALLIMO_SETTING_SKIPPED, TALLIMO_FILE_SETTING_OF,
                     TALLIMO_SETTING_SKIPPED)};

// The words a practice setting holds other than its table list, the
// default first.
QStringList practiceWords(Setting setting) {
    // PracticeTables also falls to the default branch, but its value is checked through
    // tablesFromText, so these words are not used for it.
    switch (setting) {
    case Setting::WrongChoicesKind:
        return {QStringLiteral("Random"), QStringLiteral("Close")};
    case Setting::EasyDivisions:
        return {yes, no};
    default:
        return {no, yes};
    }
}

// Whether the practice setting holds the second of its words; empty and
// unknown values read as the first, the default.
bool holdsSecondWord(const Settings& settings, Setting setting) {
    // An exact, case-sensitive match: "close" reads as the default "Random", and "no" reads as the
    // default "Yes".
    return settings.text(setting) == practiceWords(setting).at(1);
}

const SettingDefinition& definitionOf(Setting setting) {
    // Indexes by the enumeration's value, so definitions must list every Setting in enumeration
    // order.
    return definitions[std::size_t(setting)];
}

// The worksheet counts: "SpinEdit1".."SpinEdit12", numbered from 1 in the
// order of WorksheetCounts.
QString worksheetCountKey(int number) {
    return QStringLiteral("SpinEdit%1").arg(number);
}

QString worksheetCountKey(Operation operation, Level level) {
    // worksheetCountIndex counts from 0, while the stored keys start at SpinEdit1.
    return worksheetCountKey(int(worksheetCountIndex(operation, level)) + 1);
}

// Ten questions of each operation at level 2, none at levels 1 and 3.
QString seededWorksheetCount(int number) {
    // Keys 5 to 8 get "10", and the other eight of the twelve get "0".
    return (number >= 5 && number <= 8) ? QStringLiteral("10") : QStringLiteral("0");
}

// The worksheet font's style as stored: the words of the styles it has.
struct FontStyleWord {
    const char* word;
    // Member-function pointers let one table drive both reading (set) and writing (isSet). The
    // table order is the order the words are written in, e.g. "Bold Underline".
    bool (QFont::*isSet)() const;
    void (QFont::*set)(bool);
};

const std::array<FontStyleWord, 4> fontStyleWords{{
    {"Bold", &QFont::bold, &QFont::setBold},
    {"Italic", &QFont::italic, &QFont::setItalic},
    {"Underline", &QFont::underline, &QFont::setUnderline},
    {"StrikeOut", &QFont::strikeOut, &QFont::setStrikeOut},
}};

// The largest stored size worksheetFont accepts; a larger value reads as no font.
constexpr double largestFontPoints = 1000;

// Only an empty value is replaced, so a value a user or school has already stored survives
// seeding.
void seedWhenEmpty(Settings& settings, Setting setting, const QString& value) {
    if (settings.text(setting).isEmpty())
        settings.setText(setting, value);
}

} // namespace

Setting settingOf(FileSetting file) {
    return settingsOfFiles[std::size_t(file)];
}

Setting settingOf(ColourSetting colour) {
    return settingsOfColours[std::size_t(colour)];
}

FileSetting fileSettingOf(Cue cue) {
    return fileSettingsOfCues[std::size_t(cue)];
}

QString settingKey(Setting setting) {
    return QLatin1String(definitionOf(setting).key);
}

SettingType settingType(Setting setting) {
    return definitionOf(setting).type;
}

QString defaultFileName(FileSetting file) {
    return QLatin1String(definitionOf(settingOf(file)).seed);
}

ColourValue defaultColour(ColourSetting colour) {
    // The seed is parsed on each call, so every colour row's seed must be a valid colour text or
    // this throws.
    return colourFromText(QLatin1String(definitionOf(settingOf(colour)).seed));
}

QString defaultCaption() {
    return QLatin1String(definitionOf(Setting::Caption).seed);
}

QString installedDataFolder(const QString& executableFolder) {
    // Separators become "/" so cleanPath can fold any "." and ".." in the joined path, and are
    // then turned back to native ones.
    return QDir::toNativeSeparators(
        QDir::cleanPath(QDir::fromNativeSeparators(executableFolder) +
                        QStringLiteral("/" TALLIMO_INSTALLED_DATA_FOLDER)));
}

ProgramFolders decideProgramFolders(const ProgramFolderFacts& facts) {
    // A folder that lacks the defaults beside a data folder that holds them counts as installed:
    // defaults are read from the data folder and updates go to the user's data folder, whether or
    // not the executable folder may be written. When both folders hold the defaults, or neither
    // does, defaults are read beside the executable, and updates stay there only if that folder is
    // writable.
    const bool installed =
        !facts.executableFolderHoldsDefaults && facts.installedDataFolderHoldsDefaults;
    const QString defaults =
        installed ? installedDataFolder(facts.executableFolder) : facts.executableFolder;
    const bool updatesBeside = !installed && facts.executableFolderWritable;
    return {defaults, updatesBeside ? facts.executableFolder
                                    : QDir::toNativeSeparators(facts.userDataFolder)};
}

ProgramFolders programFolders() {
    // The language pack is the one default file the program cannot start
    // without, so it marks the folder that holds them.
    const QString marker = QLatin1String(definitionOf(Setting::LanguagePack).seed);
    const QString executableFolder =
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    const QFileInfo folderInfo(executableFolder);
    // Every fact is looked up again on each call, so each programFolder call checks the disk
    // afresh.
    return decideProgramFolders({
        executableFolder,
        folderInfo.isDir() && folderInfo.isWritable(),
        QFileInfo(programFile(executableFolder, marker)).isFile(),
        QFileInfo(programFile(installedDataFolder(executableFolder), marker)).isFile(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
    });
}

QString programFolder() {
    return programFolders().defaults;
}

QString programFile(const QString& folder, const QString& fileName) {
    // Plain joining with the native separator, so a folder that already ends in a separator gives
    // two in a row.
    return folder + QDir::separator() + fileName;
}

QString Settings::text(Setting setting) const {
    const SettingDefinition& definition = definitionOf(setting);
    return store.readText(QLatin1String(definition.section), QLatin1String(definition.key));
}

void Settings::setText(Setting setting, const QString& value) {
    const SettingDefinition& definition = definitionOf(setting);
    store.writeText(QLatin1String(definition.section), QLatin1String(definition.key), value);
}

bool Settings::isLocked(Setting setting) const {
    const SettingDefinition& definition = definitionOf(setting);
    return store.isLocked(QLatin1String(definition.section), QLatin1String(definition.key));
}

bool Settings::isYes(Setting setting) const {
    return text(setting) == yes;
}

bool Settings::isNo(Setting setting) const {
    return text(setting) == no;
}

void Settings::setYesNo(Setting setting, bool isYes) {
    setText(setting, isYes ? yes : no);
}

QString Settings::filePath(FileSetting file) const {
    return text(settingOf(file));
}

void Settings::setFilePath(FileSetting file, const QString& path) {
    setText(settingOf(file), path);
}

ColourValue Settings::colour(ColourSetting colour) const {
    return colourFromText(text(settingOf(colour)));
}

ColourValue Settings::colourOrDefault(ColourSetting setting) const {
    // Only TallimoError from an unreadable colour text is caught. An empty stored text is such a
    // text, so it yields the setting's default colour.
    try {
        return colour(setting);
    } catch (const TallimoError&) {
        return defaultColour(setting);
    }
}

void Settings::setColour(ColourSetting setting, ColourValue value) {
    // Writes a name for the twenty fixed colours and "$" hexadecimal otherwise, so colour() reads
    // the same value back.
    setText(settingOf(setting), colourToText(value));
}

QString Settings::answerCountText(Verdict verdict) const {
    return text(verdict == Verdict::Right ? Setting::RightAnswerCount : Setting::WrongAnswerCount);
}

void Settings::countAnswer(Verdict verdict) {
    // An empty or non-integer count restarts at "1", and "41" becomes "42". A count already at the
    // qint64 maximum is written back unchanged instead of wrapping.
    bool isNumber = false;
    const qint64 count = answerCountText(verdict).toLongLong(&isNumber);
    QString next = QStringLiteral("1");
    if (isNumber)
        next = QString::number(count < std::numeric_limits<qint64>::max() ? count + 1 : count);
    setText(verdict == Verdict::Right ? Setting::RightAnswerCount : Setting::WrongAnswerCount,
            next);
}

int Settings::worksheetCount(Operation operation, Level level) const {
    // Worksheet counts bypass definitions and are read straight from quizSection under their
    // SpinEdit key.
    return countFromStoredText(store.readText(quizSection, worksheetCountKey(operation, level)));
}

void Settings::setWorksheetCount(Operation operation, Level level, int count) {
    store.writeText(quizSection, worksheetCountKey(operation, level), QString::number(count));
}

WorksheetCounts Settings::worksheetCounts() const {
    // Filled slot by slot through worksheetCountIndex, the same mapping setWorksheetCounts writes
    // with, so the two round-trip.
    WorksheetCounts counts{};
    for (const Operation operation : allOperations) {
        for (const Level level : allLevels)
            counts[worksheetCountIndex(operation, level)] = worksheetCount(operation, level);
    }
    return counts;
}

void Settings::setWorksheetCounts(const WorksheetCounts& counts) {
    for (const Operation operation : allOperations) {
        for (const Level level : allLevels)
            setWorksheetCount(operation, level, counts[worksheetCountIndex(operation, level)]);
    }
}

std::optional<QFont> Settings::worksheetFont() const {
    const QString family = text(Setting::WorksheetFontName);
    bool isNumber = false;
    const double points = text(Setting::WorksheetFontSize).toDouble(&isNumber);
    // Example: a face name with size "12.5" gives a 12.5-point font, while size "0", a size of
    // "abc" or an empty face gives none.
    if (family.isEmpty() || !isNumber || points < 1 || points > largestFontPoints)
        return std::nullopt;
    QFont font(family);
    font.setPointSizeF(points);
    // Words are split on single spaces and matched case-sensitively. Unknown words are ignored,
    // and any style whose word is absent is switched off.
    const QStringList styles = text(Setting::WorksheetFontStyle).split(QLatin1Char(' '));
    for (const FontStyleWord& style : fontStyleWords)
        (font.*style.set)(styles.contains(QLatin1String(style.word)));
    return font;
}

void Settings::setWorksheetFont(const QFont& font) {
    QStringList styles;
    for (const FontStyleWord& style : fontStyleWords) {
        if ((font.*style.isSet)())
            styles.append(QLatin1String(style.word));
    }
    setText(Setting::WorksheetFontName, font.family());
    setText(Setting::WorksheetFontSize, QString::number(font.pointSizeF()));
    setText(Setting::WorksheetFontStyle, styles.join(QLatin1Char(' ')));
}

int Settings::windowSize() const {
    const QString stored = text(Setting::WindowSize);
    // An empty value reads as the first size, 100, without throwing; only a stored value outside
    // windowSizes throws, such as "125" or "big".
    if (stored.isEmpty())
        return windowSizes.front();
    bool isNumber = false;
    const int percent = stored.toInt(&isNumber);
    if (!isNumber ||
        std::find(windowSizes.begin(), windowSizes.end(), percent) == windowSizes.end())
        throw TallimoError::notValidWindowSize(stored);
    return percent;
}

int Settings::windowSizeOrDefault() const {
    try {
        return windowSize();
    } catch (const TallimoError&) {
        return windowSizes.front();
    }
}

void Settings::setWindowSize(int percent) {
    // Stored without checking, so a percent outside windowSizes is caught only when windowSize
    // reads it back.
    setText(Setting::WindowSize, QString::number(percent));
}

std::optional<TableChoice> tablesFromText(const QString& text) {
    TableChoice tables;
    // An empty text splits into one empty entry, which fails toInt, so it reads as none. Example:
    // " 3, 5" sets bits 2 and 4; a repeated table is accepted, but "0" or "10" makes the whole
    // text none.
    for (const QString& entry : text.split(QLatin1Char(','))) {
        bool isNumber = false;
        const int table = entry.trimmed().toInt(&isNumber);
        if (!isNumber || table < 1 || table > int(tables.size()))
            return std::nullopt;
        tables.set(std::size_t(table - 1));
    }
    return tables;
}

QString tablesToText(const TableChoice& tables) {
    QStringList entries;
    // Tables are written in ascending order. An empty choice gives "", which tablesFromText
    // rejects, so practiceOptions then reads it as all tables.
    for (std::size_t index = 0; index < tables.size(); ++index) {
        if (tables.test(index))
            entries.append(QString::number(index + 1));
    }
    return entries.join(QLatin1Char(','));
}

std::optional<SchoolServer> Settings::schoolServer() const {
    // Host, database and user are trimmed. An empty database name falls back to "tallimo", and the
    // port text goes to schoolServerPort as stored.
    const QString host = text(Setting::AnswerLogServer).trimmed();
    if (host.isEmpty())
        return std::nullopt;
    const QString database = text(Setting::AnswerLogDatabase).trimmed();
    return SchoolServer{host, schoolServerPort(text(Setting::AnswerLogPort)),
                        database.isEmpty() ? QStringLiteral("tallimo") : database,
                        text(Setting::AnswerLogUser).trimmed()};
}

PracticeOptions Settings::practiceOptions() const {
    PracticeOptions options;
    if (holdsSecondWord(*this, Setting::WrongChoicesKind))
        options.questions.wrongChoices = WrongChoices::Close;
    // Easy divisions stay on unless the text is exactly "No", so both the default "Yes" and any
    // unknown text leave them on.
    options.questions.easyDivisions = !holdsSecondWord(*this, Setting::EasyDivisions);
    options.questions.tables = tablesFromText(text(Setting::PracticeTables)).value_or(allTables);
    options.repeatMissed = holdsSecondWord(*this, Setting::RepeatMissed);
    return options;
}

void Settings::setPracticeOptions(const PracticeOptions& options) {
    const QStringList wrongChoicesWords = practiceWords(Setting::WrongChoicesKind);
    setText(Setting::WrongChoicesKind,
            wrongChoicesWords.at(options.questions.wrongChoices == WrongChoices::Close ? 1 : 0));
    setYesNo(Setting::EasyDivisions, options.questions.easyDivisions);
    setText(Setting::PracticeTables, tablesToText(options.questions.tables));
    setYesNo(Setting::RepeatMissed, options.repeatMissed);
}

void Settings::checkPracticeSetting(Setting setting) const {
    const QString stored = text(setting);
    // An empty value is not reported, because it is the unset state that practiceOptions reads as
    // the default.
    if (stored.isEmpty())
        return;
    const QStringList words = practiceWords(setting);
    const bool valid = setting == Setting::PracticeTables ? tablesFromText(stored).has_value()
                                                          : words.contains(stored);
    if (valid)
        return;
    // The message names the value used in its place: all tables for the table list, otherwise the
    // setting's default word.
    const QString fallback =
        setting == Setting::PracticeTables ? tablesToText(allTables) : words.first();
    throw TallimoError::notValidSetting(QLatin1String(definitionOf(setting).section) +
                                            QLatin1Char('/') + settingKey(setting),
                                        stored, fallback);
}

// Update names are keys in the Update section, beside that section's fixed settings;
// isUpdateSettingKey tells which names would clash with them.
bool Settings::isMarkedInstalled(const QString& updateName) const {
    return store.readText(updateSection, updateName) == installedMarker;
}

void Settings::markInstalled(const QString& updateName) {
    store.writeText(updateSection, updateName, installedMarker);
}

QString Settings::signedInstall(const QString& fileName) const {
    return store.readText(signedUpdatesSection, fileName);
}

void Settings::recordSignedInstall(const QString& fileName, const QString& record) {
    store.writeText(signedUpdatesSection, fileName, record);
}

bool isUpdateSettingKey(const QString& updateName) {
    return std::any_of(
        definitions.begin(), definitions.end(), [&updateName](const SettingDefinition& definition) {
            // The comparison ignores case, so a name that differs from a fixed key only in case
            // still counts as that key.
            return QLatin1String(definition.section) == updateSection &&
                   updateName.compare(QLatin1String(definition.key), Qt::CaseInsensitive) == 0;
        });
}

void seedSettings(Settings& settings, const QString& folder) {
    for (std::size_t index = 0; index < definitions.size(); ++index) {
        const SettingDefinition& definition = definitions[index];
        // A row with a null seed is left alone, even when it is empty.
        if (!definition.seed)
            continue;
        const QString seed = QLatin1String(definition.seed);
        // Setting(index) relies on definitions being in enumeration order. Path seeds become full
        // paths in the folder, and other seeds are written as they stand.
        seedWhenEmpty(settings, Setting(index),
                      definition.type == SettingType::Path ? programFile(folder, seed) : seed);
    }
    // The worksheet counts have no rows in definitions, so they are written through a
    // SettingsStore of their own. Only SpinEdit1 is tested: if it holds anything, none of the
    // twelve is seeded, even the ones still empty.
    SettingsStore store;
    if (store.readText(quizSection, worksheetCountKey(1)).isEmpty()) {
        for (int number = 1; number <= 12; ++number)
            store.writeText(quizSection, worksheetCountKey(number), seededWorksheetCount(number));
    }
}

void repairFileSettings(Settings& settings, const QString& folder) {
    for (int index = 0; index < fileSettingCount; ++index) {
        const FileSetting file = FileSetting(index);
        const QString path = settings.filePath(file);
        // An empty path, or one that is not a regular file (a folder, or a file that has since
        // been removed), is reset to the default name in the folder. The default file itself is
        // not checked to exist.
        if (path.isEmpty() || !QFileInfo(path).isFile())
            settings.setFilePath(file, programFile(folder, defaultFileName(file)));
    }
}
