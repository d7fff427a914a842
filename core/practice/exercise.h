// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/answers/logged_answer.h"
#include "core/practice/missed_questions.h"
#include "core/practice/practice_options.h"
#include "core/questions/operation_and_level.h"
#include "core/questions/question_generator.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <optional>

// Milliseconds on a clock that never goes back.
qint64 steadyClockMilliseconds();

// Where an exercise reads the time; tests fix both.
struct PracticeClock {
    // The moment an answer is logged with.
    std::function<QDateTime()> now = &QDateTime::currentDateTime;
    // How long an answer took is measured on this one, so that setting the
    // wall clock meanwhile does not change it.
    std::function<qint64()> steadyMilliseconds = &steadyClockMilliseconds;
};

// The three screens of practice, in the order a pupil meets them.
enum class PracticeScreen { OperationMenu, LevelMenu, Question };

// What a key asks the practice screen to do.
enum class PracticeAction {
    PickOperation,
    PickLevel,
    Answer,
    Next,
    BackToOperationMenu,
    BackToLevelMenu,
    OpenMenu,
};

struct PracticeCommand {
    PracticeAction action = PracticeAction::Next;
    // The operation, level or answer picked, counted from 0 in the order of
    // its buttons; 0 for the other actions.
    int choice = 0;
    bool operator==(const PracticeCommand&) const = default;
};

// A key as the window received it.
struct PracticeKey {
    int key = 0;
    QString text;
    Qt::KeyboardModifiers modifiers;
    // A press the keyboard repeats while the key is held down.
    bool autoRepeat = false;
};

// What became of an operation the pupil picked.
enum class OperationPick {
    // An earlier pick waits for the arriving menu: this one changes nothing.
    Ignored,
    // Kept until the arriving menu stands in place; then the menu leaves.
    Pending,
    // The menu leaves now for the level menu.
    Taken,
};

// The rules of practice, apart from any window: which screen is in view,
// what was picked, which question is asked, what counts as an answer and
// what is logged, and what each key means on each screen.
class Exercise {
public:
    explicit Exercise(RandomSource& source = programRandomSource(), PracticeClock times = {});

    // Questions are drawn from this source from now on.
    void useRandomSource(RandomSource& source) { random = &source; }

    PracticeScreen screen() const { return shownScreen; }
    // The operation and level last picked: addition and level 1 before any pick.
    Operation operation() const { return pickedOperation; }
    Level level() const { return pickedLevel; }
    // Whether an operation picked while the operation menu arrived waits for it.
    bool isOperationPending() const { return operationPending; }
    // The question shown last; it stays while the pupil goes back to the menus.
    const Question& question() const { return shownQuestion; }
    // Whether a question is in view and was answered right.
    bool isSolved() const { return shownScreen == PracticeScreen::Question && solved; }
    // Whether the choice (0 to 3) of the question in view was judged wrong.
    bool isTried(int choice) const { return triedChoices.at(std::size_t(choice)); }
    // Whether the choice would be judged now: a question waits for an answer
    // and the choice was not judged wrong before.
    bool awaitsAnswer(int choice) const;

    // The operation menu comes into view (or starts to arrive).
    void showOperationMenu();
    // An operation picked on the operation menu. While the menu still arrives
    // the first pick waits for it and later ones are ignored until the level
    // menu; once it stands, the last pick before the level menu counts.
    OperationPick pickOperation(Operation picked, bool menuArriving);
    // The level menu comes into view (or starts to arrive).
    void showLevelMenu();
    // The level picked on the level menu; its first question comes into view.
    // With missed questions repeated, those the pupil missed in earlier
    // practice of this operation and level (missedBefore, first missed
    // first) come back among the new ones.
    const Question& pickLevel(Level picked, const PracticeOptions& options = {},
                              const QStringList& missedBefore = {});
    // A new question of the picked operation and level comes into view, never
    // the very one shown last: a pupil who has solved it would otherwise meet
    // it again straight away. With missed questions repeated, one that has
    // waited long enough comes back instead.
    const Question& nextQuestion(const PracticeOptions& options = {});
    // The questions missed in this practice and before that wait to come back.
    QStringList missedQuestions() const { return missed.questions(); }
    // The answer of the choice (0 to 3) judged and as it goes into the answer
    // log; nothing when the choice awaits no answer: a solved question waits
    // for Next or Back, and a choice judged wrong is not judged again, so
    // each choice counts once.
    std::optional<LoggedAnswer> answer(int choice);

    // What the key means on the screen in view, if anything. A held key acts
    // on its first press alone: its repeats mean nothing.
    std::optional<PracticeCommand> commandForKey(const PracticeKey& key) const;

private:
    // The key of a choice that would not be judged is no answer at all.
    std::optional<PracticeCommand> answering(std::optional<int> choice) const;
    // How many other questions a missed one waits for before it comes back.
    int drawWait();

    PracticeOptions practiceOptions;
    MissedQuestions missed;

    RandomSource* random;
    PracticeClock clock;
    PracticeScreen shownScreen = PracticeScreen::OperationMenu;
    Operation pickedOperation = Operation::Addition;
    Level pickedLevel = Level::One;
    bool operationPending = false;
    Question shownQuestion;
    bool solved = false;
    std::array<bool, 4> triedChoices{};
    qint64 questionShownAt = 0;
};

// The typed characters that pick each operation, level and answer: a button
// answers to any of its characters.
QString operationKeys(Operation operation);
QString levelKeys(Level level);
QString answerKeys(int choice);
