// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/practice/exercise.h"
#include "tests/support/random_sources.h"
#include "tests/support/test_registry.h"

#include <QTest>

Q_DECLARE_METATYPE(Operation)

namespace {

// The draws of three questions, and what each asks and offers.
// "3 + 5 = ?": choices 2, 8, 4, 18; the answer 8 is the second.
const QList<int> threePlusFive{2, 4, 1, 0, 0, 1, 1, 8, 8};
// "2 + 2 = ?": choices 4, 2, 6, 10; the answer 4 is the first.
const QList<int> twoPlusTwo{1, 1, 0, 0, 0, 2, 2, 4, 4};
// At level 2, "47 - 9 = ?": choices 9, 18, 27, 38; the answer 38 is the fourth.
const QList<int> fortySevenMinusNine{37, 8, 3, 0, 0, 10, 1, 20, 2};

// A fixed wall-clock time, so logged answers can be compared exactly.
const QDateTime wallClock(QDate(2026, 3, 4), QTime(10, 30));

// An exercise drawing from a script, on a wall clock that stands still and a
// steady clock the test moves.
struct Fixture {
    // The script starts empty and is filled just before each step that draws a question.
    ScriptedSource source{{}};
    // Tests raise this to move the steady clock forward between steps.
    qint64 steadyMilliseconds = 0;
    // Members are built in declaration order, so source and the steady clock exist before the
    // exercise that uses them; the wall clock never moves.
    Exercise exercise{
        source, PracticeClock{[] { return wallClock; }, [this] { return steadyMilliseconds; }}};

    // The pupil's way to the first question of the operation and level.
    void reachQuestion(const QList<int>& draws, Operation operation = Operation::Addition,
                       Level level = Level::One) {
        // The operation menu is passed as already in place, so the pick is taken at once.
        exercise.pickOperation(operation, false);
        exercise.showLevelMenu();
        // The script is set just before pickLevel, the step that brings up the question, so that
        // question's draws come from it.
        source.values = draws;
        exercise.pickLevel(level);
    }
};

// An empty result means the answer was not judged at all, which the tests tell apart from a wrong
// one.
QString verdictOf(const std::optional<LoggedAnswer>& judged) {
    if (!judged)
        return QStringLiteral("none");
    return judged->right ? QStringLiteral("right") : QStringLiteral("wrong");
}

// Spells a command the way the key table below expects, with the choice number carried along for
// picks and answers.
QString described(const std::optional<PracticeCommand>& command) {
    if (!command)
        return QStringLiteral("nothing");
    switch (command->action) {
    case PracticeAction::PickOperation:
        return QStringLiteral("operation %1").arg(command->choice);
    case PracticeAction::PickLevel:
        return QStringLiteral("level %1").arg(command->choice);
    case PracticeAction::Answer:
        return QStringLiteral("answer %1").arg(command->choice);
    case PracticeAction::Next:
        return QStringLiteral("next");
    case PracticeAction::BackToOperationMenu:
        return QStringLiteral("back to operations");
    case PracticeAction::BackToLevelMenu:
        return QStringLiteral("back to levels");
    case PracticeAction::OpenMenu:
        return QStringLiteral("menu");
    }
    // Reached only for a value outside the listed actions.
    return QStringLiteral("unknown");
}

} // namespace

class ExerciseTest : public QObject {
    Q_OBJECT

private slots:
    // Wrong answers may follow one another, each choice judged once: a
    // choice judged wrong is tried and never judged again. The right one
    // solves the question, and after it no choice is judged until the next
    // question, which brings every choice back.
    void judgesEachChoiceOnce_data() {
        // Each row gives the choices pressed in turn, the verdict on each, the wrong choices then
        // marked as tried, and whether the question ends solved.
        QTest::addColumn<QList<int>>("choices");
        QTest::addColumn<QStringList>("verdicts");
        QTest::addColumn<QList<int>>("tried");
        QTest::addColumn<bool>("solved");
        QTest::newRow("right at once")
            << QList<int>{1} << QStringList{"right"} << QList<int>{} << true;
        QTest::newRow("wrong, then right")
            << QList<int>{0, 3, 1} << QStringList{"wrong", "wrong", "right"} << QList<int>{0, 3}
            << true;
        QTest::newRow("only wrong")
            << QList<int>{2, 0} << QStringList{"wrong", "wrong"} << QList<int>{0, 2} << false;
        // Pressing a tried choice again is ignored, while an untried wrong choice is still judged.
        QTest::newRow("the same wrong one again")
            << QList<int>{2, 2, 2, 0} << QStringList{"wrong", "none", "none", "wrong"}
            << QList<int>{0, 2} << false;
        // Once choice 1 solves the question, the presses that follow, right or wrong, go unjudged.
        QTest::newRow("every choice in turn")
            << QList<int>{0, 0, 1, 1, 2, 3}
            << QStringList{"wrong", "none", "right", "none", "none", "none"} << QList<int>{0}
            << true;
        QTest::newRow("after solving")
            << QList<int>{1, 1, 0} << QStringList{"right", "none", "none"} << QList<int>{} << true;
    }
    void judgesEachChoiceOnce() {
        QFETCH(QList<int>, choices);
        QFETCH(QStringList, verdicts);
        QFETCH(QList<int>, tried);
        QFETCH(bool, solved);
        Fixture fixture;
        // Every row uses "3 + 5 = ?", whose right answer is choice 1.
        fixture.reachQuestion(threePlusFive);
        QVERIFY(!fixture.exercise.isSolved());
        QStringList judged;
        for (const int choice : choices)
            judged << verdictOf(fixture.exercise.answer(choice));
        QCOMPARE(judged, verdicts);
        QCOMPARE(fixture.exercise.isSolved(), solved);
        QList<int> found;
        // Scans all four choices, so the tried ones come out in ascending order whatever order
        // they were pressed in.
        for (int choice = 0; choice < 4; ++choice) {
            if (fixture.exercise.isTried(choice))
                found << choice;
            // A choice awaits an answer only while the question is unsolved and the choice has not
            // been tried.
            QCOMPARE(fixture.exercise.awaitsAnswer(choice), !solved && !tried.contains(choice));
        }
        QCOMPARE(found, tried);

        // The next question draws from a fresh script; "2 + 2 = ?" differs from the last question,
        // so it is accepted.
        fixture.source.values = twoPlusTwo;
        fixture.exercise.nextQuestion();
        for (int choice = 0; choice < 4; ++choice) {
            QVERIFY(!fixture.exercise.isTried(choice));
            QVERIFY(fixture.exercise.awaitsAnswer(choice));
        }
        // A choice tried on the last question is judged again here, which shows the marks were
        // cleared.
        if (!tried.isEmpty())
            QVERIFY(fixture.exercise.answer(tried.last()));
    }

    // Answers away from a question screen return nothing: first on the fresh operation menu, then
    // after going back to the level menu from a question.
    void judgesNothingAwayFromAQuestion() {
        Fixture fixture;
        QVERIFY(!fixture.exercise.answer(0));
        fixture.reachQuestion(threePlusFive);
        fixture.exercise.showLevelMenu();
        QVERIFY(!fixture.exercise.answer(1));
        QVERIFY(!fixture.exercise.isSolved());
    }

    // Each answer is logged with what was asked and chosen, the wall clock's
    // time, the seconds since the question came into view and which try at
    // the question it is.
    void logsEachJudgedAnswer() {
        // The question comes up at steady time 1000 ms, so seconds count from there: 2500 gives
        // 1.5 and 4250 gives 3.25, not the time since the wrong answer.
        Fixture fixture;
        fixture.steadyMilliseconds = 1000;
        fixture.reachQuestion(fortySevenMinusNine, Operation::Subtraction, Level::Two);
        fixture.steadyMilliseconds = 2500;
        const std::optional<LoggedAnswer> wrong = fixture.exercise.answer(1);
        fixture.steadyMilliseconds = 4250;
        const std::optional<LoggedAnswer> right = fixture.exercise.answer(3);
        QVERIFY(wrong && right);
        QCOMPARE(wrong->answeredAt, wallClock);
        QCOMPARE(wrong->operation, Operation::Subtraction);
        QCOMPARE(wrong->level, Level::Two);
        QCOMPARE(wrong->question, QStringLiteral("47 - 9 = ?"));
        // Choice 1 of "47 - 9 = ?" is 18, and choice 3 is 38, the answer.
        QCOMPARE(wrong->chosen, QStringLiteral("18"));
        QVERIFY(!wrong->right);
        QCOMPARE(wrong->seconds, 1.5);
        QCOMPARE(right->chosen, QStringLiteral("38"));
        QVERIFY(right->right);
        QCOMPARE(right->seconds, 3.25);
        // attempt counts the judged answers on this question, the wrong one first.
        QCOMPARE(wrong->attempt, 1);
        QCOMPARE(right->attempt, 2);
    }

    // The next question is never the one just shown, even when the pupil went
    // back to the menus between them; a source that only repeats is given up
    // on after a hundred draws rather than asked for ever.
    void neverShowsTheSameQuestionTwiceRunning_data() {
        // throughTheMenus goes back to the operation menu and picks again; repeats is how many
        // times "3 + 5 = ?" is drawn again before "2 + 2 = ?".
        QTest::addColumn<bool>("throughTheMenus");
        QTest::addColumn<int>("repeats");
        QTest::addColumn<QString>("shown");
        QTest::newRow("next question") << false << 1 << "2 + 2 = ?";
        QTest::newRow("through the menus") << true << 1 << "2 + 2 = ?";
        // A hundred rejected repeats are still followed by a fresh question.
        QTest::newRow("many repeats") << false << 100 << "2 + 2 = ?";
        // After a hundred rejected repeats, the hundred-and-first is kept, so no "2 + 2" draws are
        // given here.
        QTest::newRow("only repeats") << false << 101 << "3 + 5 = ?";
    }
    void neverShowsTheSameQuestionTwiceRunning() {
        QFETCH(bool, throughTheMenus);
        QFETCH(int, repeats);
        QFETCH(QString, shown);
        Fixture fixture;
        fixture.reachQuestion(threePlusFive);
        QCOMPARE(fixture.exercise.question().text, QStringLiteral("3 + 5 = ?"));
        QList<int> draws;
        // Each repeat is the nine scripted values of "3 + 5 = ?".
        for (int repeat = 0; repeat < repeats; ++repeat)
            draws += threePlusFive;
        if (repeats <= 100)
            draws += twoPlusTwo;
        if (throughTheMenus) {
            fixture.exercise.showOperationMenu();
            fixture.reachQuestion(draws);
        } else {
            fixture.source.values = draws;
            fixture.exercise.nextQuestion();
        }
        QCOMPARE(fixture.exercise.question().text, shown);
        // An empty script shows that every scripted draw was used.
        QVERIFY(fixture.source.values.isEmpty());
        // Whichever path was taken, the exercise ends on an unsolved question.
        QCOMPARE(fixture.exercise.screen(), PracticeScreen::Question);
        QVERIFY(!fixture.exercise.isSolved());
    }

    // While the operation menu arrives, the first pick waits for it and later
    // ones change nothing until the level menu; once it stands, every pick
    // before the level menu counts, the last one winning.
    void picksAnOperation_data() {
        // arriving says whether the operation menu is still coming into view at each pick;
        // outcomes are OperationPick values stored as ints.
        QTest::addColumn<QList<bool>>("arriving");
        QTest::addColumn<QList<Operation>>("picks");
        QTest::addColumn<QList<int>>("outcomes");
        QTest::addColumn<Operation>("picked");
        QTest::addColumn<bool>("pending");
        const int ignored = int(OperationPick::Ignored);
        const int pending = int(OperationPick::Pending);
        const int taken = int(OperationPick::Taken);
        QTest::newRow("menu in place")
            << QList<bool>{false, false}
            << QList<Operation>{Operation::Subtraction, Operation::Division}
            << QList<int>{taken, taken} << Operation::Division << false;
        // The first pick while the menu arrives waits as pending; the next two are ignored, even
        // the one made once the menu stands, and the first pick stays the operation.
        QTest::newRow("menu arriving")
            << QList<bool>{true, true, false}
            << QList<Operation>{Operation::Subtraction, Operation::Addition, Operation::Division}
            << QList<int>{pending, ignored, ignored} << Operation::Subtraction << true;
    }
    void picksAnOperation() {
        QFETCH(QList<bool>, arriving);
        QFETCH(QList<Operation>, picks);
        QFETCH(QList<int>, outcomes);
        QFETCH(Operation, picked);
        QFETCH(bool, pending);
        Fixture fixture;
        QList<int> found;
        // Picks run in order, each with its own arriving flag.
        for (qsizetype pick = 0; pick < picks.size(); ++pick)
            found << int(fixture.exercise.pickOperation(picks[pick], arriving[pick]));
        QCOMPARE(found, outcomes);
        QCOMPARE(fixture.exercise.operation(), picked);
        QCOMPARE(fixture.exercise.isOperationPending(), pending);
        QCOMPARE(fixture.exercise.screen(), PracticeScreen::OperationMenu);
        // Showing the level menu ends any pending pick.
        fixture.exercise.showLevelMenu();
        QVERIFY(!fixture.exercise.isOperationPending());
        // A pick made while arriving still reports pending on the level menu, and going back to
        // the operation menu clears it.
        QCOMPARE(fixture.exercise.pickOperation(Operation::Addition, true), OperationPick::Pending);
        fixture.exercise.showOperationMenu();
        QVERIFY(!fixture.exercise.isOperationPending());
    }

    // Each row gives the screen to set up, the key, its text, the modifiers as an int and whether
    // it is a repeat, followed by the command expected.
    void mapsKeysOnEachScreen_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<QString>("command");
        // Modifiers are kept as plain ints in the table and turned back into flags with fromInt
        // when the key is built.
        const int none = Qt::NoModifier;
        const int control = Qt::ControlModifier;
        const int alt = Qt::AltModifier;
        const int shift = Qt::ShiftModifier;
        const auto row = [](const char* name, const char* screen, int key, const char* text,
                            int modifiers, const char* command) {
            QTest::newRow(name) << QString(screen) << key << QString(text) << modifiers << false
                                << QString(command);
        };
        // A held key's repeats do nothing, whatever its first press did.
        const auto held = [](const char* name, const char* screen, int key, const char* text) {
            QTest::newRow(name) << QString(screen) << key << QString(text) << int(Qt::NoModifier)
                                << true << QStringLiteral("nothing");
        };
        // Operation keys are read from the typed character, so a shifted "+", "*" or "X" still
        // picks.
        row("+", "operations", Qt::Key_Plus, "+", shift, "operation 0");
        row("-", "operations", Qt::Key_Minus, "-", none, "operation 1");
        row("x", "operations", Qt::Key_X, "x", none, "operation 2");
        row("X", "operations", Qt::Key_X, "X", shift, "operation 2");
        row("*", "operations", Qt::Key_Asterisk, "*", shift, "operation 2");
        row(":", "operations", Qt::Key_Colon, ":", shift, "operation 3");
        row("/", "operations", Qt::Key_Slash, "/", none, "operation 3");
        row("level key on operations", "operations", Qt::Key_1, "1", none, "nothing");
        // The text must be a single character; two give nothing.
        row("two characters", "operations", Qt::Key_Plus, "++", none, "nothing");
        // Control or alt with a character cancels it, but F10 and the menu key open the menu
        // whatever the modifiers.
        row("control +", "operations", Qt::Key_Plus, "+", control, "nothing");
        row("alt -", "operations", Qt::Key_Minus, "-", alt, "nothing");
        // Escape has no screen to go back to from the operation menu.
        row("escape on operations", "operations", Qt::Key_Escape, "\x1b", none, "nothing");
        row("F10", "operations", Qt::Key_F10, "", none, "menu");
        row("menu key", "operations", Qt::Key_Menu, "", none, "menu");
        row("control F10", "operations", Qt::Key_F10, "", control, "menu");
        row("shift F10", "operations", Qt::Key_F10, "", shift, "menu");
        held("held +", "operations", Qt::Key_Plus, "+");
        held("held F10", "operations", Qt::Key_F10, "");

        row("1", "levels", Qt::Key_1, "1", none, "level 0");
        row("2", "levels", Qt::Key_2, "2", none, "level 1");
        row("3", "levels", Qt::Key_3, "3", none, "level 2");
        // Only three level keys exist; "4" and the operation keys do nothing here.
        row("4 on levels", "levels", Qt::Key_4, "4", none, "nothing");
        row("+ on levels", "levels", Qt::Key_Plus, "+", none, "nothing");
        row("alt 1", "levels", Qt::Key_1, "1", alt, "nothing");
        // Escape and backspace go back one screen: from levels to operations, and from a question
        // to levels.
        row("escape on levels", "levels", Qt::Key_Escape, "\x1b", none, "back to operations");
        row("backspace on levels", "levels", Qt::Key_Backspace, "\b", none, "back to operations");
        row("F10 on levels", "levels", Qt::Key_F10, "", none, "menu");
        row("menu key on levels", "levels", Qt::Key_Menu, "", none, "menu");
        held("held 1 on levels", "levels", Qt::Key_1, "1");
        held("held escape on levels", "levels", Qt::Key_Escape, "\x1b");

        row("answer 1", "question", Qt::Key_1, "1", none, "answer 0");
        // Answers take a number 1 to 4 or a letter a to d in either case, counted from zero in the
        // command.
        row("answer b", "question", Qt::Key_B, "b", none, "answer 1");
        row("answer C", "question", Qt::Key_C, "C", shift, "answer 2");
        row("answer 4", "question", Qt::Key_4, "4", none, "answer 3");
        row("e", "question", Qt::Key_E, "e", none, "nothing");
        row("control a", "question", Qt::Key_A, "a", control, "nothing");
        row("escape on a question", "question", Qt::Key_Escape, "\x1b", none, "back to levels");
        row("backspace on a question", "question", Qt::Key_Backspace, "\b", none, "back to levels");
        // Space and enter move on only once the question is solved.
        row("space before solving", "question", Qt::Key_Space, " ", none, "nothing");
        row("enter before solving", "question", Qt::Key_Return, "\r", none, "nothing");
        row("control enter before solving", "question", Qt::Key_Return, "\r", control, "nothing");
        row("shift F10 on a question", "question", Qt::Key_F10, "", shift, "menu");
        held("held 1 on a question", "question", Qt::Key_1, "1");
        held("held escape on a question", "question", Qt::Key_Escape, "\x1b");

        // The first choice was judged wrong.
        row("tried choice by number", "tried", Qt::Key_1, "1", none, "nothing");
        row("tried choice by letter", "tried", Qt::Key_A, "A", shift, "nothing");
        // The other choices still answer on that screen.
        row("untried choice", "tried", Qt::Key_3, "3", none, "answer 2");

        row("space", "solved", Qt::Key_Space, " ", none, "next");
        row("return", "solved", Qt::Key_Return, "\r", none, "next");
        // Keypad enter carries the keypad modifier and still counts; control and alt with return
        // also move on, unlike control with space.
        row("keypad enter", "solved", Qt::Key_Enter, "\r", Qt::KeypadModifier, "next");
        row("control return", "solved", Qt::Key_Return, "\r", control, "next");
        row("alt return", "solved", Qt::Key_Return, "\r", alt, "next");
        row("control space", "solved", Qt::Key_Space, " ", control, "nothing");
        // Once the question is solved, choice keys do nothing, the right one included.
        row("right answer after solving", "solved", Qt::Key_2, "2", none, "nothing");
        row("wrong answer after solving", "solved", Qt::Key_D, "d", none, "nothing");
        // Escape after solving still goes back to the levels.
        row("escape after solving", "solved", Qt::Key_Escape, "\x1b", none, "back to levels");
        row("menu key after solving", "solved", Qt::Key_Menu, "", none, "menu");
        held("held return after solving", "solved", Qt::Key_Return, "\r");
        held("held space after solving", "solved", Qt::Key_Space, " ");
    }
    void mapsKeysOnEachScreen() {
        QFETCH(QString, screen);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(bool, autoRepeat);
        QFETCH(QString, command);
        Fixture fixture;
        // Screens are reached the way the pupil would reach them: "levels" by picking an
        // operation, and the other question screens through reachQuestion.
        if (screen == QStringLiteral("levels")) {
            fixture.exercise.pickOperation(Operation::Addition, false);
            fixture.exercise.showLevelMenu();
        } else if (screen != QStringLiteral("operations")) {
            fixture.reachQuestion(threePlusFive);
        }
        // Choice 1 of "3 + 5 = ?" is right and choice 0 wrong, which set up the solved and tried
        // screens.
        if (screen == QStringLiteral("solved"))
            QVERIFY(fixture.exercise.answer(1)->right);
        if (screen == QStringLiteral("tried"))
            QVERIFY(!fixture.exercise.answer(0)->right);
        // The fields are the key code, its text, the modifiers and the repeat flag.
        const PracticeKey pressed{key, text, Qt::KeyboardModifiers::fromInt(modifiers), autoRepeat};
        QCOMPARE(described(fixture.exercise.commandForKey(pressed)), command);
    }

    // The keys each button names in its hint are the ones the map answers to.
    void answersToTheKeysEachButtonNames() {
        Fixture fixture;
        // Keys are sent with code 0 and only the character, so each match rests on the text alone.
        const auto commandFor = [&fixture](QChar character) {
            return described(
                fixture.exercise.commandForKey({0, QString(character), Qt::NoModifier}));
        };
        // Every key an operation lists must give that operation's position.
        for (const Operation operation : allOperations) {
            for (const QChar character : operationKeys(operation))
                QCOMPARE(commandFor(character),
                         QStringLiteral("operation %1").arg(positionOf(operation)));
        }
        // The same check then runs for the level keys on the level menu and, on a question, for
        // the four choices.
        fixture.exercise.showLevelMenu();
        for (const Level level : allLevels) {
            for (const QChar character : levelKeys(level))
                QCOMPARE(commandFor(character), QStringLiteral("level %1").arg(positionOf(level)));
        }
        // reachQuestion picks addition at level one and draws "3 + 5 = ?", so the answer keys have
        // a question to act on.
        fixture.reachQuestion(threePlusFive);
        for (int choice = 0; choice < 4; ++choice) {
            for (const QChar character : answerKeys(choice))
                QCOMPARE(commandFor(character), QStringLiteral("answer %1").arg(choice));
        }
    }
};

TALLIMO_TEST(ExerciseTest)
#include "exercise_test.moc"
