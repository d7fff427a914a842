// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/colour_value.h"
#include "core/practice/practice_options.h"
#include "core/school_server.h"
#include "core/settings_store.h"
#include "core/worksheet/worksheet_builder.h"

#include <QFont>
#include <QString>
#include <array>
#include <optional>

// Every setting the program keeps, with its typed accessors. The sections and
// keys here are what stored settings files rely on; no other file names them.
// Nothing is cached: each accessor reads the store afresh, as the user or
// another window may have changed it since.

// The settings of a fixed key, in the order start-up seeds them.
enum class Setting {
    Caption,
    AnimatedButtons,
    PlaySounds,
    BackgroundImage,
    LanguagePack,
    OperationsArriveSound,
    OperationsLeaveSound,
    LevelsArriveSound,
    WrongAnswerSound,
    RightAnswerSound,
    NewQuestionSound,
    TextForeground,
    TextBackground,
    RightAnswerForeground,
    RightAnswerBackground,
    WrongAnswerForeground,
    WrongAnswerBackground,
    RightAnswerCount,
    WrongAnswerCount,
    UpdateAddress,
    AnswerKey,
    NameAndDateLine,
    WorksheetFontName,
    WorksheetFontSize,
    WorksheetFontStyle,
    WindowSize,
    // Set by a school: "No" hides the update window from the menu.
    Updates,
    TeacherPassword,
    // Set by a school: the public keys (base64, a comma list) whose signed
    // list of updates is trusted besides the project's own.
    TrustedKeys,
    // Set by a school: "Yes" refuses an update site that publishes no signed
    // list of updates.
    RequireSignature,
    WrongChoicesKind,
    EasyDivisions,
    PracticeTables,
    RepeatMissed,
    WorksheetAsInPractice,
    // Set by a school: the PostgreSQL server of the class's answer log.
    AnswerLogServer,
    AnswerLogPort,
    AnswerLogDatabase,
    AnswerLogUser,
};

enum class SettingType { Text, YesNo, Path, Colour, Count };

// The window sizes a user may choose, in per cent of the designed size.
inline constexpr std::array<int, 3> windowSizes{100, 150, 200};

// The settings that name a file, in the settings window's row order.
enum class FileSetting {
    BackgroundImage,
    LanguagePack,
    OperationsArriveSound,
    OperationsLeaveSound,
    LevelsArriveSound,
    WrongAnswerSound,
    RightAnswerSound,
    NewQuestionSound,
};
inline constexpr int fileSettingCount = 8;

// The sound cues, in the order of their file settings.
enum class Cue {
    OperationsArrive,
    OperationsLeave,
    LevelsArrive,
    WrongAnswer,
    RightAnswer,
    NewQuestion
};
inline constexpr int cueCount = 6;

// The colour settings: a foreground and its shadow for the question text, the
// right answer's verdict and the wrong answer's verdict.
enum class ColourSetting {
    TextForeground,
    TextBackground,
    RightAnswerForeground,
    RightAnswerBackground,
    WrongAnswerForeground,
    WrongAnswerBackground,
};
inline constexpr int colourSettingCount = 6;

enum class Verdict { Right, Wrong };

// The settings of practice, each read as its default when it holds none of
// its values; such a value is reported once at start.
inline constexpr std::array<Setting, 5> practiceSettings{
    Setting::WrongChoicesKind, Setting::EasyDivisions, Setting::PracticeTables,
    Setting::RepeatMissed, Setting::WorksheetAsInPractice};

// The tables as stored: "1,2,3". None for a text that is no comma list of
// tables 1 to 9 with at least one table.
std::optional<TableChoice> tablesFromText(const QString& text);
QString tablesToText(const TableChoice& tables);

Setting settingOf(FileSetting file);
Setting settingOf(ColourSetting colour);
FileSetting fileSettingOf(Cue cue);

// The stored key of a setting, and the kind of value it holds.
QString settingKey(Setting setting);
SettingType settingType(Setting setting);

// The file a file setting starts out naming, in the program folder.
QString defaultFileName(FileSetting file);
// The colour a colour setting starts out with.
ColourValue defaultColour(ColourSetting colour);
// The window title a fresh store starts with.
QString defaultCaption();

// Where the program's own files are, without trailing separators.
struct ProgramFolders {
    // The folder its default files are read from.
    QString defaults;
    // The folder the update window installs language packs and pictures into
    // and finds them in.
    QString updates;

    bool operator==(const ProgramFolders&) const = default;
};

// What deciding the program folders looks at. Given rather than looked up,
// so that every answer can be tried (root may write in any folder).
struct ProgramFolderFacts {
    QString executableFolder;
    bool executableFolderWritable = false;
    bool executableFolderHoldsDefaults = false;
    bool installedDataFolderHoldsDefaults = false;
    QString userDataFolder;
};

// The installed data folder of an executable in this folder: share/tallimo
// beside the bin folder it was installed into.
QString installedDataFolder(const QString& executableFolder);

// Run from a folder that holds its default files (its build folder, or a
// copy), the program reads them there; an installed one, whose folder lacks
// them while its installed data folder holds them, reads them from there.
// What the update window installs stays beside the executable only when the
// default files are read there and the folder may be written; otherwise it
// goes to the user's data folder, which the program may always write.
ProgramFolders decideProgramFolders(const ProgramFolderFacts& facts);

// The folders of this program, looked at afresh.
ProgramFolders programFolders();

// The folder the program's default files are read from.
QString programFolder();
// A default file's path: the folder, the native separator, the name.
QString programFile(const QString& folder, const QString& fileName);

class Settings {
public:
    // The stored text of a setting, empty when it is missing.
    QString text(Setting setting) const;
    void setText(Setting setting, const QString& value);
    // Whether the school's preset locks the setting: it is shown, never
    // changed.
    bool isLocked(Setting setting) const;

    QString caption() const { return text(Setting::Caption); }
    void setCaption(const QString& caption) { setText(Setting::Caption, caption); }

    // A yes/no setting is on only when it reads exactly "Yes", and off only
    // when it reads exactly "No"; a hand-edited value is neither.
    bool isYes(Setting setting) const;
    bool isNo(Setting setting) const;
    void setYesNo(Setting setting, bool yes);
    bool animatedButtons() const { return isYes(Setting::AnimatedButtons); }
    bool playSounds() const { return isYes(Setting::PlaySounds); }

    QString filePath(FileSetting file) const;
    void setFilePath(FileSetting file, const QString& path);
    QString backgroundImage() const { return filePath(FileSetting::BackgroundImage); }
    QString languagePack() const { return filePath(FileSetting::LanguagePack); }
    QString soundFile(Cue cue) const { return filePath(fileSettingOf(cue)); }

    // Throws "'%s' is not a valid integer value" for a text that is no colour.
    ColourValue colour(ColourSetting colour) const;
    // The colour, or the setting's default colour when the text is no colour.
    ColourValue colourOrDefault(ColourSetting colour) const;
    void setColour(ColourSetting setting, ColourValue value);

    // The answer count as stored, and one more answer of the verdict: a count
    // that is not an integer starts again at 1; the largest one stays.
    QString answerCountText(Verdict verdict) const;
    void countAnswer(Verdict verdict);

    // How many questions of an operation and level a worksheet asks for: not
    // a number reads as 0, outside 0..20 is clamped.
    int worksheetCount(Operation operation, Level level) const;
    void setWorksheetCount(Operation operation, Level level, int count);
    WorksheetCounts worksheetCounts() const;
    void setWorksheetCounts(const WorksheetCounts& counts);

    // Whether a new worksheet ends with its answer key, and whether it starts
    // with a line for the pupil's name and the date; both off until chosen.
    bool answerKey() const { return isYes(Setting::AnswerKey); }
    bool nameAndDateLine() const { return isYes(Setting::NameAndDateLine); }

    // The font last chosen for the worksheet view: its face, size in points
    // and style (bold, italic, underline, strike-out). None when no face is
    // stored or the size is no number of points from 1 to 1000.
    std::optional<QFont> worksheetFont() const;
    void setWorksheetFont(const QFont& font);

    // How large every window is drawn, in per cent of its designed size: one
    // of windowSizes, 100 when none is stored. Throws the program's error for
    // any other value.
    int windowSize() const;
    // The same, 100 for a value that is not one of windowSizes.
    int windowSizeOrDefault() const;
    void setWindowSize(int percent);

    // The teacher's choices for practice; a value that is none of its
    // setting's values reads as the default.
    PracticeOptions practiceOptions() const;
    void setPracticeOptions(const PracticeOptions& options);
    // Throws the program's error when the practice setting holds a value
    // that is none of its own.
    void checkPracticeSetting(Setting setting) const;
    // Whether worksheets follow the practice options; off, the worksheets
    // ask what they always asked.
    bool worksheetAsInPractice() const { return isYes(Setting::WorksheetAsInPractice); }

    // The school's server named by section Answer Log; none without a
    // server, when the log is this computer's alone.
    std::optional<SchoolServer> schoolServer() const;

    // Whether the school lets pupils look for updates: anything but "No".
    bool updatesAllowed() const { return !isNo(Setting::Updates); }

    // The update site set by the user; empty for the maker's own.
    QString updateAddress() const { return text(Setting::UpdateAddress); }
    // Whether the update of this name is marked installed.
    bool isMarkedInstalled(const QString& updateName) const;
    void markInstalled(const QString& updateName);
    // What the signed list said of the update installed as this file (its
    // version and SHA-256), kept beside the name's mark; empty when the file
    // came from a site without a signed list.
    QString signedInstall(const QString& fileName) const;
    void recordSignedInstall(const QString& fileName, const QString& record);

private:
    SettingsStore store;
};

// Whether an update of this name would be marked under the key of one of the
// fixed settings of section Update, in any case.
bool isUpdateSettingKey(const QString& updateName);

// Writes the default of every setting that reads empty, in the table's order;
// the worksheet counts are seeded together, only when the first reads empty.
void seedSettings(Settings& settings, const QString& folder);

// Points every file setting that does not name an existing file back at its
// default file in the folder.
void repairFileSettings(Settings& settings, const QString& folder);
