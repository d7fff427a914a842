// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/practice/exercise.h"

#include <QElapsedTimer>
#include <algorithm>
#include <array>

namespace {

// Every operation and level has dozens of questions, so a repeat drawn this
// many times running means the source itself repeats.
constexpr int maximumRedraws = 100;

// A missed question comes back after two to four other questions: soon enough
// to be remembered, late enough that the answer is not simply still in view.
constexpr int shortestWait = 2;
constexpr int longestWait = 4;

// The characters of each button of a group, in the group's order.
const std::array<QString, 4> operationCharacters{QStringLiteral("+"), QStringLiteral("-"),
                                                 QStringLiteral("x*"), QStringLiteral(":/")};
const std::array<QString, 3> levelCharacters{QStringLiteral("1"), QStringLiteral("2"),
                                             QStringLiteral("3")};
// A digit or a letter picks an answer: "3" or "c" picks the third choice, index 2.
const std::array<QString, 4> answerCharacters{QStringLiteral("1a"), QStringLiteral("2b"),
                                              QStringLiteral("3c"), QStringLiteral("4d")};

// Which button of a group a typed character picks.
template <std::size_t count>
std::optional<int> pickedBy(const std::array<QString, count>& characters, const QString& typed) {
    // Only one typed character can pick; keys that type nothing, or several characters, pick
    // nothing. "*" is found in "x*" and picks index 2.
    if (typed.size() != 1)
        return std::nullopt;
    for (std::size_t index = 0; index < count; ++index) {
        if (characters[index].contains(typed))
            return int(index);
    }
    return std::nullopt;
}

bool isMenuKey(int key) {
    return key == Qt::Key_Menu || key == Qt::Key_F10;
}

bool isEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isBackKey(int key) {
    return key == Qt::Key_Escape || key == Qt::Key_Backspace;
}

std::optional<PracticeCommand> picking(PracticeAction action, std::optional<int> choice) {
    if (!choice)
        return std::nullopt;
    return PracticeCommand{action, *choice};
}

} // namespace

qint64 steadyClockMilliseconds() {
    // Started on the first call, so times count from then; only differences between readings mean
    // anything.
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

// The random source is kept by address and must outlive the exercise.
Exercise::Exercise(RandomSource& source, PracticeClock times)
    : random(&source), clock(std::move(times)) {}

void Exercise::showOperationMenu() {
    shownScreen = PracticeScreen::OperationMenu;
    operationPending = false;
}

OperationPick Exercise::pickOperation(Operation picked, bool menuArriving) {
    // While a pick waits for its menu to arrive, later picks are ignored until showOperationMenu
    // or showLevelMenu clears the flag.
    if (operationPending)
        return OperationPick::Ignored;
    pickedOperation = picked;
    operationPending = menuArriving;
    return menuArriving ? OperationPick::Pending : OperationPick::Taken;
}

void Exercise::showLevelMenu() {
    shownScreen = PracticeScreen::LevelMenu;
    operationPending = false;
}

const Question& Exercise::pickLevel(Level picked, const PracticeOptions& options,
                                    const QStringList& missedBefore) {
    pickedLevel = picked;
    // Misses of the last round are forgotten; only missedBefore seeds the new one.
    missed = {};
    if (options.repeatMissed) {
        // One after another, each a few questions after the one before.
        int wait = 0;
        for (const QString& question : missedBefore) {
            // A text whose operands cannot be read back is skipped and draws no wait.
            if (!operandsOf(question))
                continue;
            wait += drawWait();
            missed.recordFirstTry(question, false, wait);
        }
    }
    return nextQuestion(options);
}

const Question& Exercise::nextQuestion(const PracticeOptions& options) {
    practiceOptions = options;
    const std::optional<QString> due = options.repeatMissed ? missed.due() : std::nullopt;
    if (due) {
        // A due miss is rebuilt from the operands read back from its text.
        shownQuestion =
            questionOf(*random, pickedOperation, pickedLevel, *operandsOf(*due), options.questions);
    } else {
        const QString previous = shownQuestion.text;
        Question drawn = generateQuestion(*random, pickedOperation, pickedLevel, options.questions);
        // Up to 100 redraws while the draw repeats the previous text; after that the repeat is
        // shown.
        for (int redraw = 0; redraw < maximumRedraws && drawn.text == previous; ++redraw)
            drawn = generateQuestion(*random, pickedOperation, pickedLevel, options.questions);
        shownQuestion = drawn;
    }
    missed.asked(shownQuestion.text);
    shownScreen = PracticeScreen::Question;
    solved = false;
    triedChoices.fill(false);
    questionShownAt = clock.steadyMilliseconds();
    return shownQuestion;
}

int Exercise::drawWait() {
    // next is passed 4 - 2 + 1 = 3, and its result is added to 2.
    return shortestWait + random->next(longestWait - shortestWait + 1);
}

bool Exercise::awaitsAnswer(int choice) const {
    return shownScreen == PracticeScreen::Question && !solved && !isTried(choice);
}

std::optional<LoggedAnswer> Exercise::answer(int choice) {
    // An answer on another screen, after solving, or to a choice already tried gives no logged
    // answer.
    if (!awaitsAnswer(choice))
        return std::nullopt;
    const QString& chosen = shownQuestion.choices.at(std::size_t(choice));
    const bool right = chosen == shownQuestion.answer;
    // Each choice is judged once, so the wrong ones tried so far count the
    // tries before this one.
    const int attempt = int(std::count(triedChoices.begin(), triedChoices.end(), true)) + 1;
    solved = right;
    // A right choice is not marked tried: solved alone ends the answering.
    triedChoices.at(std::size_t(choice)) = !right;
    // Only first tries touch the missed list: a wrong one records a miss, and a right one updates
    // a question already listed; a right first try of an unlisted question records nothing.
    if (practiceOptions.repeatMissed && attempt == 1 &&
        (!right || missed.contains(shownQuestion.text)))
        missed.recordFirstTry(
            shownQuestion.text, right,
            missed.spreadWait(shownQuestion.text, drawWait(), shortestWait, longestWait));
    const double seconds = double(clock.steadyMilliseconds() - questionShownAt) / 1000.0;
    // Time is measured on the steady clock and stamped with the wall clock; the pupil stays empty
    // here.
    return LoggedAnswer{clock.now(), pickedOperation, pickedLevel, shownQuestion.text,
                        chosen,      right,           seconds,     attempt};
}

std::optional<PracticeCommand> Exercise::commandForKey(const PracticeKey& key) const {
    // A held key gives no command, so one press answers or picks only once.
    if (key.autoRepeat)
        return std::nullopt;
    // Checked before the modifiers, so Ctrl+F10 or Alt+Menu still opens the menu.
    if (isMenuKey(key.key))
        return PracticeCommand{PracticeAction::OpenMenu};
    if (key.modifiers & (Qt::ControlModifier | Qt::AltModifier)) {
        // Such a key picks nothing; Enter still presses Next, the default
        // button once the question is solved.
        if (isSolved() && isEnterKey(key.key))
            return PracticeCommand{PracticeAction::Next};
        return std::nullopt;
    }
    // Lowercased, so "A" picks the first choice just as "a" does.
    const QString typed = key.text.toLower();
    switch (shownScreen) {
    case PracticeScreen::OperationMenu:
        return picking(PracticeAction::PickOperation, pickedBy(operationCharacters, typed));
    case PracticeScreen::LevelMenu:
        if (isBackKey(key.key))
            return PracticeCommand{PracticeAction::BackToOperationMenu};
        return picking(PracticeAction::PickLevel, pickedBy(levelCharacters, typed));
    case PracticeScreen::Question:
        if (isBackKey(key.key))
            return PracticeCommand{PracticeAction::BackToLevelMenu};
        // Space and Enter press Next only once solved; before that they fall through to answering
        // and pick nothing.
        if (isSolved() && (key.key == Qt::Key_Space || isEnterKey(key.key)))
            return PracticeCommand{PracticeAction::Next};
        return answering(pickedBy(answerCharacters, typed));
    }
    return std::nullopt;
}

std::optional<PracticeCommand> Exercise::answering(std::optional<int> choice) const {
    // A key for a choice already tried, or pressed after solving, gives no command.
    if (!choice || !awaitsAnswer(*choice))
        return std::nullopt;
    return PracticeCommand{PracticeAction::Answer, *choice};
}

// All of a button's characters, for example "x*" for the third position.
QString operationKeys(Operation operation) {
    return operationCharacters[positionOf(operation)];
}

QString levelKeys(Level level) {
    return levelCharacters[positionOf(level)];
}

// at() throws std::out_of_range for a choice outside 0 to 3.
QString answerKeys(int choice) {
    return answerCharacters.at(std::size_t(choice));
}
