// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/answers/school_server.h"
#include "core/practice/practice_options.h"
#include "core/settings/colour_value.h"
#include "core/settings/settings_store.h"
#include "core/worksheet/worksheet_builder.h"

#include <QFont>
#include <QString>
#include <array>
#include <optional>

// Every setting the program keeps, with its typed accessors. The sections and
// keys here are what stored settings files rely on; no other file names them.
// Nothing is cached: each accessor reads the store afresh, as the user or
// another window may have changed it since.

enum class SettingType { Text, YesNo, Path, Colour, Count };

// Every setting of a fixed key, declared once, in the order start-up seeds
// them: its name here, its section and key as stored, and the value a fresh
// store is seeded with (nullptr: not seeded; a file's is the default file's
// name in the program folder). The enumerations, the table and the counts
// below all follow from this list, so a setting cannot be added to one and
// missed in another. A setting of kind
//   SETTING(name, section, key, type, seed)   holds text of its type;
//   FILE(name, section, key, seed)            names a file;
//   SOUND(name, cue, section, key, seed)      names the sound file of a cue;
//   COLOUR(name, section, key, seed)          holds a colour value.
#define TALLIMO_SETTINGS(SETTING, FILE, SOUND, COLOUR)                                             \
    SETTING(Caption, "Interface", "Caption", Text, programNameAndVersion)                          \
    SETTING(AnimatedButtons, "Interface", "Animated Buttons", YesNo, "Yes")                        \
    SETTING(PlaySounds, "Interface", "Play Sounds", YesNo, "Yes")                                  \
    FILE(BackgroundImage, "Interface", "Background Image", "bg.bmp")                               \
    FILE(LanguagePack, "Interface", "Language Pack", "english.lng")                                \
    SOUND(OperationsArriveSound, OperationsArrive, "Interface", "Sound1", "wind.wav")              \
    SOUND(OperationsLeaveSound, OperationsLeave, "Interface", "Sound2", "elevator.wav")            \
    SOUND(LevelsArriveSound, LevelsArrive, "Interface", "Sound3", "fall.wav")                      \
    SOUND(WrongAnswerSound, WrongAnswer, "Interface", "Sound4", "wrong.wav")                       \
    SOUND(RightAnswerSound, RightAnswer, "Interface", "Sound5", "correct.wav")                     \
    SOUND(NewQuestionSound, NewQuestion, "Interface", "Sound6", "next.wav")                        \
    /* The question text and its shadow, the right answer's verdict and its */                     \
    /* shadow, the wrong answer's verdict and its shadow. */                                       \
    COLOUR(TextForeground, "Interface", "Text Foreground Color", "$00FFFFFF")                      \
    COLOUR(TextBackground, "Interface", "Text Background Color", "$00000000")                      \
    COLOUR(RightAnswerForeground, "Interface", "Correct Foreground Color", "$0000FF00")            \
    COLOUR(RightAnswerBackground, "Interface", "Correct Background Color", "$00000000")            \
    COLOUR(WrongAnswerForeground, "Interface", "Wrong Foreground Color", "$000000FF")              \
    COLOUR(WrongAnswerBackground, "Interface", "Wrong Background Color", "$00000000")              \
    SETTING(RightAnswerCount, "Stats", "Correct", Count, "0")                                      \
    SETTING(WrongAnswerCount, "Stats", "Wrong", Count, "0")                                        \
    SETTING(UpdateAddress, "Interface", "URL", Text, nullptr)                                      \
    SETTING(AnswerKey, "Quiz", "Answer Key", YesNo, nullptr)                                       \
    SETTING(NameAndDateLine, "Quiz", "Name And Date Line", YesNo, nullptr)                         \
    SETTING(WorksheetFontName, "Quiz", "Font Name", Text, nullptr)                                 \
    SETTING(WorksheetFontSize, "Quiz", "Font Size", Text, nullptr)                                 \
    SETTING(WorksheetFontStyle, "Quiz", "Font Style", Text, nullptr)                               \
    /* Not seeded: an empty value is the designed size. */                                         \
    SETTING(WindowSize, "Interface", "Size", Text, nullptr)                                        \
    /* Set by a school: "No" hides the update window from the menu. */                             \
    SETTING(Updates, "Interface", "Updates", YesNo, nullptr)                                       \
    SETTING(TeacherPassword, "Teacher", "Password", Text, nullptr)                                 \
    /* Set by a school: the public keys (base64, a comma list) whose signed */                     \
    /* list of updates is trusted besides the project's own. */                                    \
    SETTING(TrustedKeys, "Update", "Trusted Keys", Text, nullptr)                                  \
    /* Set by a school: "Yes" refuses an update site that publishes no */                          \
    /* signed list of updates. */                                                                  \
    SETTING(RequireSignature, "Update", "Require Signature", YesNo, nullptr)                       \
    /* The practice settings are not seeded: empty reads as the default, so */                     \
    /* that a school's preset can still set them. */                                               \
    SETTING(WrongChoicesKind, "Practice", "Wrong Choices", Text, nullptr)                          \
    SETTING(EasyDivisions, "Practice", "Easy Divisions", YesNo, nullptr)                           \
    SETTING(PracticeTables, "Practice", "Tables", Text, nullptr)                                   \
    SETTING(RepeatMissed, "Practice", "Repeat Missed", YesNo, nullptr)                             \
    SETTING(WorksheetAsInPractice, "Quiz", "As In Practice", YesNo, nullptr)                       \
    /* Set by a school: the PostgreSQL server of the class's answer log. */                        \
    SETTING(AnswerLogServer, "Answer Log", "Server", Text, nullptr)                                \
    SETTING(AnswerLogPort, "Answer Log", "Port", Text, nullptr)                                    \
    SETTING(AnswerLogDatabase, "Answer Log", "Database", Text, nullptr)                            \
    SETTING(AnswerLogUser, "Answer Log", "User", Text, nullptr)

// What the list above is expanded with: a setting's name, its cue, nothing,
// or one to count it.
#define TALLIMO_SETTING_NAME(name, ...) name,
#define TALLIMO_SETTING_CUE(name, cue, ...) cue,
#define TALLIMO_SETTING_SKIPPED(...)
#define TALLIMO_SETTING_COUNTED(...) +1

// The settings of a fixed key, in the order start-up seeds them.
enum class Setting {
    TALLIMO_SETTINGS(TALLIMO_SETTING_NAME, TALLIMO_SETTING_NAME, TALLIMO_SETTING_NAME,
                     TALLIMO_SETTING_NAME)
};
inline constexpr int settingCount =
    0 TALLIMO_SETTINGS(TALLIMO_SETTING_COUNTED, TALLIMO_SETTING_COUNTED, TALLIMO_SETTING_COUNTED,
                       TALLIMO_SETTING_COUNTED);

// The settings that name a file, the sounds last, in the settings window's
// row order.
enum class FileSetting {
    TALLIMO_SETTINGS(TALLIMO_SETTING_SKIPPED, TALLIMO_SETTING_NAME, TALLIMO_SETTING_NAME,
                     TALLIMO_SETTING_SKIPPED)
};
inline constexpr int fileSettingCount =
    0 TALLIMO_SETTINGS(TALLIMO_SETTING_SKIPPED, TALLIMO_SETTING_COUNTED, TALLIMO_SETTING_COUNTED,
                       TALLIMO_SETTING_SKIPPED);

// The sound cues, in the order of their file settings.
enum class Cue {
    TALLIMO_SETTINGS(TALLIMO_SETTING_SKIPPED, TALLIMO_SETTING_SKIPPED, TALLIMO_SETTING_CUE,
                     TALLIMO_SETTING_SKIPPED)
};
inline constexpr int cueCount =
    0 TALLIMO_SETTINGS(TALLIMO_SETTING_SKIPPED, TALLIMO_SETTING_SKIPPED, TALLIMO_SETTING_COUNTED,
                       TALLIMO_SETTING_SKIPPED);

// The colour settings: a foreground and its shadow for the question text, the
// right answer's verdict and the wrong answer's verdict.
enum class ColourSetting {
    TALLIMO_SETTINGS(TALLIMO_SETTING_SKIPPED, TALLIMO_SETTING_SKIPPED, TALLIMO_SETTING_SKIPPED,
                     TALLIMO_SETTING_NAME)
};
inline constexpr int colourSettingCount =
    0 TALLIMO_SETTINGS(TALLIMO_SETTING_SKIPPED, TALLIMO_SETTING_SKIPPED, TALLIMO_SETTING_SKIPPED,
                       TALLIMO_SETTING_COUNTED);

// The window sizes a user may choose, in per cent of the designed size.
inline constexpr std::array<int, 3> windowSizes{100, 150, 200};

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
