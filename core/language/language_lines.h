// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/questions/operation_and_level.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The lines of a language pack the program shows, by their line number in
// the pack counted from 0. The numbers are what pack files rely on.
enum class LanguageLine {
    Ok = 0,
    Cancel = 1,
    Yes = 2,
    No = 3,
    Addition = 4,
    Subtraction = 5,
    Multiplication = 6,
    Division = 7,
    Menu = 8,
    MakeWorksheet = 9,
    Settings = 10,
    CheckForUpdates = 11,
    About = 12,
    Level = 13,
    PickALevel = 14,
    LevelOneHelp = 15,
    LevelTwoHelp = 16,
    LevelThreeHelp = 17,
    Back = 18,
    Next = 19,
    RightVerdict = 20,
    WrongVerdict = 21,
    Generate = 22,
    TotalQuestions = 23,
    WorksheetCaption = 24,
    FontButton = 25,
    CopyButton = 26,
    PrintButton = 27,
    SaveButton = 28,
    PrintFailed = 29,
    HtmlPageFilter = 30,
    TextFileFilter = 31,
    WindowTitleLabel = 32,
    AnimatedButtonsLabel = 33,
    Browse = 34,
    BackgroundPictureLabel = 35,
    BitmapFilter = 36,
    LanguagePackLabel = 37,
    LanguagePackFilter = 38,
    PlaySoundsLabel = 39,
    PlayHint = 40,
    SoundLabel = 41,
    WaveFilter = 42,
    ColoursLabel = 43,
    QuestionColoursHint = 44,
    RightAnswerColoursHint = 45,
    WrongAnswerColoursHint = 46,
    Sample = 47,
    Defaults = 48,
    UpdateIntroduction = 49,
    UpdateBack = 50,
    UpdateNext = 51,
    Connecting = 52,
    ConnectionFailed = 53,
    ChooseUpdates = 54,
    NothingNew = 55,
    Close = 56,
    Finish = 57,
    Downloaded = 58,
    TotalSize = 59,
    Downloading = 60,
    InstallQuestion = 61,
    InstallQuestionSecondLine = 62,
    DownloadsDone = 63,
    AboutCaption = 64,
    RightAnswers = 65,
    WrongAnswers = 66,
    // Lines added since: older packs leave them empty, and an empty one is
    // shown in English.
    AnswerKey = 67,
    NameAndDateOption = 68,
    NameAndDateLine = 69,
    PdfFilter = 70,
    Progress = 71,
    KeyHint = 72,
    WindowSize = 73,
    // The progress window.
    Period = 74,
    Today = 75,
    LastSevenDays = 76,
    LastThirtyDays = 77,
    AllTime = 78,
    Operation = 79,
    PercentRight = 80,
    Question = 81,
    Asked = 82,
    SecondsToRightAnswer = 83,
    MostMissed = 84,
    Slowest = 85,
    ExportCsv = 86,
    StartAfresh = 87,
    StartAfreshQuestion = 88,
    // How the trend chart labels a day, in Qt's date format ("d MMM"). Month
    // names come out in English, so the translated packs give months as
    // numbers.
    TrendDayFormat = 89,
    // Pupils: the picker, the pupils window and the progress window's views.
    WhoIsPractising = 90,
    ChangePupil = 91,
    Pupils = 92,
    AddPupil = 93,
    RenamePupil = 94,
    RemovePupil = 95,
    PupilName = 96,
    RemovePupilQuestion = 97,
    PupilNameEmpty = 98,
    PupilNameTooLong = 99,
    PupilNameTaken = 100,
    Pupil = 101,
    WholeClass = 102,
    Answers = 103,
    LastPractised = 104,
    StartAfreshForWhom = 105,
    ThisPupilOnly = 106,
    SetLogAside = 107,
    SetLogAsideQuestion = 108,
    NewerLogReadOnly = 109,
    // What a screen reader says for controls whose shown text is not enough.
    // "%1" and the like stand for the figures and words filled in.
    SpokenQuestion = 110,
    // The four operations' words in a spoken question, in the order of
    // allOperations: "47 minus 9".
    SpokenPlus = 111,
    SpokenMinus = 112,
    SpokenTimes = 113,
    SpokenDividedBy = 114,
    SpokenEquals = 115,
    AnswerChoiceName = 116,
    WorksheetCountName = 117,
    TallyTableName = 118,
    BarChartName = 119,
    ChartDayValue = 120,
    NoAnswersYet = 121,
    // The teacher's password and the school's locks.
    TeacherPassword = 122,
    TeacherPasswordPrompt = 123,
    WrongTeacherPassword = 124,
    UnusableTeacherPassword = 125,
    SetTeacherPassword = 126,
    RemoveTeacherPassword = 127,
    NewTeacherPassword = 128,
    RepeatTeacherPassword = 129,
    TeacherPasswordsDiffer = 130,
    TeacherPasswordEmpty = 131,
    SetBySchool = 132,
    // Updates checked against the site's signed list.
    UpdatesNotSigned = 133,
    SignedListUnreadable = 134,
    UnsignedSiteRefused = 135,
    DoesNotMatchSignedList = 136,
    NewerUpdate = 137,
    // Practice options: the practice settings, the worksheets that follow
    // them, and the first-try figures and times-table grid of the progress
    // window. "%1" and the like stand for the figures and words filled in.
    Practice = 138,
    WrongChoicesLabel = 139,
    WrongChoicesRandom = 140,
    WrongChoicesClose = 141,
    EasyDivisions = 142,
    PracticeTables = 143,
    PracticeTablesEmpty = 144,
    RepeatMissed = 145,
    AsInPractice = 146,
    FewerDistinctQuestions = 147,
    RightAtFirstTry = 148,
    FactsGrid = 149,
    FactsBelowHalf = 150,
    FactsHalfToMost = 151,
    FactsMost = 152,
    FactsNotTried = 153,
    FactsCellName = 154,
    // The progress window on a computer that sends its answers to a school's
    // log: how many wait, and why the class's answers are not in view.
    SchoolLogWaiting = 155,
    SchoolLogThisLoginOnly = 156,
    SchoolLogUnusable = 157,
    // A worksheet's title: what it practises. "%1" and the like stand for the
    // operations and levels filled in.
    WorksheetTitle = 158,
    WorksheetTitleLevels = 159,
    // The progress window's word on answers no pupil on the school's list
    // gave.
    SchoolLogWaitingForPupil = 160,
    // The name a log gives its first pupil on its own: the pupil of a log
    // from before pupils, or of the first answer in a log without any.
    FirstPupilName = 161,
    // The names of the keys the hints tell; keys that type a character are
    // shown as that character.
    EnterKey = 162,
    SpaceKey = 163,
    EscapeKey = 164,
    BackspaceKey = 165,
    // The error box's button that shows what exactly went wrong.
    Details = 166,
    // The credits' headings.
    CreditsProgramming = 167,
    CreditsBetaTesting = 168,
    CreditsSupport = 169,
    CreditsMadeIn = 170,
    // The update window's error boxes, in plain words; what exactly failed
    // is behind the Details button.
    UpdateSiteRefused = 171,
    UpdateNotInstalled = 172,
    // Pupils' names: a name that holds what no one can see, names pasted as
    // a list with the lines that are skipped and why, the pupil whose answers
    // a fresh start forgets, and the teacher's door while it waits after a
    // wrong password. "%1" stands for the figure or name filled in.
    PupilNameControlCharacters = 173,
    PupilsToAdd = 174,
    PupilLinesSkipped = 175,
    PupilListLine = 176,
    PupilLineSkippedBecause = 177,
    PupilLineEmpty = 178,
    PupilLineSameAs = 179,
    StartAfreshForPupil = 180,
    WaitBeforeNextPassword = 181,
};

// Every pack must have the lines up to this one; the later ones are optional.
inline constexpr LanguageLine lastRequiredLine = LanguageLine::WrongAnswers;
// A pack holds every line the program needs when it has this many lines.
inline constexpr int linesOfACompletePack = int(lastRequiredLine) + 1;
// A pack made for the update site has this many lines, 0 to 89. Lines after
// those came with later versions of Tallimo: a pack without them, from a site
// made before, shows them in English.
inline constexpr int linesOfAPublishedPack = 90;

// The name of an operation: the four lines stand in the order of allOperations.
inline LanguageLine operationName(Operation operation) {
    return LanguageLine(int(LanguageLine::Addition) + int(positionOf(operation)));
}

// The interface texts of the current language pack. A line the pack lacks is
// shown in the program's own English, built into the program, so that no
// window is ever left without a text.
class LanguageLines {
public:
    // Replaces every line with those of the pack file; throws
    // "Cannot open file %s" when it cannot be read, keeping the lines it had.
    void load(const QString& path);
    void clear();
    QString text(LanguageLine line) const;
    // How many lines the pack itself has.
    int count() const { return int(lines.size()); }
    bool isComplete() const { return count() >= linesOfACompletePack; }

private:
    QStringList lines;
};

// An operation's name in the pack with its sign: "Add (+)".
QString operationCaption(const LanguageLines& lines, Operation operation);

// The lines of a pack file's bytes. A zero byte ends the text. Valid UTF-8 is
// read as UTF-8, anything else as the 8-bit Windows-1252 code page the packs
// are written in. CR, LF and CR LF each end a line (so LF CR ends two), and a
// final line end adds no empty line.
QStringList languagePackLines(QByteArrayView bytes);

// The program's own English texts, built into it.
const QStringList& builtInEnglishLines();

// Bytes read as the 8-bit Windows-1252 code page, one character for each
// byte; its five unassigned bytes become the C1 controls of the same number.
QString decodeWindows1252(QByteArrayView bytes);
