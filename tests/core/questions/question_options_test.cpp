// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/questions/question_generator.h"
#include "tests/support/random_sources.h"
#include "tests/support/test_registry.h"

#include <QSet>
#include <QTest>
#include <cmath>

// Registering these types lets QTest data columns and QFETCH carry them.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Level)
Q_DECLARE_METATYPE(TableChoice)

namespace {

// How often, in per cent of the questions, the right answer gives itself
// away, and where it stands.
struct ChoiceFigures {
    // The only choice ending in its last digit.
    double aloneInLastDigit = 0;
    // The only choice within a tenth of the answer. Below ten no other whole
    // number is that close, so there one off counts as close.
    double aloneNearAnswer = 0;
    // The share of the answer at each of the four places.
    std::array<double, 4> atPosition{};
    // Questions with a wrong choice of other digits than an answer of two
    // digits or more.
    double otherDigitCount = 0;
    // Questions whose choices are not four distinct numbers of at least 1
    // with exactly one right.
    int unsound = 0;
};

// A choice is near when it lies within a tenth of the answer, rounded down by integer division,
// but never less than 1. For answer 47 the limit is 4, so 43 to 51 are near; for answer 7 it is 0,
// which the max raises to 1, so 6 and 8 are near.
bool isNear(qint64 choice, qint64 answer) {
    return std::abs(choice - answer) <= std::max<qint64>(1, answer / 10);
}

// Builds `questions` questions from a source seeded with `seed`, so each run gives the same
// figures. Each question's choices are first tallied on their own; only the counts over all
// questions become percentages at the end. `questions` must be above zero, because it divides
// every count.
ChoiceFigures measureChoices(Operation operation, Level level, const QuestionOptions& options,
                             unsigned seed, int questions) {
    SeededSource source(seed);
    int aloneInLastDigit = 0;
    int aloneNear = 0;
    int otherDigitCount = 0;
    // Counts, for each of the four places, how often the right answer stood there.
    std::array<int, 4> atPosition{};
    ChoiceFigures figures;
    for (int count = 0; count < questions; ++count) {
        const Question question = generateQuestion(source, operation, level, options);
        const qint64 answer = question.answer.toLongLong();
        // Counts for this question alone. They are reset on every pass so that one question's
        // choices never leak into the next.
        int rightOnes = 0;
        int sameLastDigit = 0;
        int near = 0;
        bool digitsDiffer = false;
        // Equal choices collapse in the set, so a size below 4 at the unsound check reveals a
        // repeated choice.
        QSet<qint64> values;
        for (std::size_t place = 0; place < 4; ++place) {
            const qint64 value = question.choices[place].toLongLong();
            values.insert(value);
            // Every choice equal to the answer is counted, so a question with two right choices is
            // caught as unsound rather than passing unnoticed.
            if (value == answer) {
                ++rightOnes;
                ++atPosition[place];
            } else {
                // Each bool adds as 0 or 1. For choices of at least 1, the remainder is the last
                // decimal digit; for example, 37 and 47 both give 7.
                sameLastDigit += value % 10 == answer % 10;
                near += isNear(value, answer);
                // Compares text lengths, and only when the answer has two digits or more. For
                // answer 12, a wrong choice of 9 sets the flag.
                digitsDiffer |=
                    answer >= 10 && question.choices[place].size() != question.answer.size();
            }
            // Choices are read with toLongLong, so text that is not a number reads as 0 and is
            // counted here. One question can add up to five: four choices below 1 plus the check
            // below.
            figures.unsound += value < 1;
        }
        // For example, choices 12 12 13 14 leave a set of size 3, and this question adds one.
        figures.unsound += values.size() != 4 || rightOnes != 1;
        aloneInLastDigit += sameLastDigit == 0;
        aloneNear += near == 0;
        otherDigitCount += digitsDiffer;
    }
    // Turns counts into percentages; for example, 250 of 10000 questions gives 2.5.
    figures.aloneInLastDigit = 100.0 * aloneInLastDigit / questions;
    figures.aloneNearAnswer = 100.0 * aloneNear / questions;
    figures.otherDigitCount = 100.0 * otherDigitCount / questions;
    for (std::size_t place = 0; place < 4; ++place)
        figures.atPosition[place] = 100.0 * atPosition[place] / questions;
    return figures;
}

// The placeholders in the text are numbered out of reading order. QString::arg fills the lowest
// remaining number first, so the eighth call, otherDigitCount, lands at %8 after "other digits".
QString describe(const ChoiceFigures& figures) {
    return QStringLiteral("alone in last digit %1 %, alone near %2 %, other digits %8 %, at "
                          "places %3 %4 %5 %6, unsound %7")
        .arg(figures.aloneInLastDigit)
        .arg(figures.aloneNearAnswer)
        .arg(figures.atPosition[0])
        .arg(figures.atPosition[1])
        .arg(figures.atPosition[2])
        .arg(figures.atPosition[3])
        .arg(figures.unsound)
        .arg(figures.otherDigitCount);
}

// Tables are numbered from 1 and their bits from 0, so {2, 3} sets bits 1 and 2.
TableChoice tablesOf(std::initializer_list<int> tables) {
    TableChoice choice;
    for (const int table : tables)
        choice.set(std::size_t(table - 1));
    return choice;
}

// Adds one row for each pair of operation and level. Rows are named by storedNumber, so each
// failure report names its pair.
void addEveryOperationAndLevel() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<Level>("level");
    for (const Operation operation : allOperations) {
        for (const Level level : allLevels)
            QTest::addRow("operation %d, level %d", storedNumber(operation), storedNumber(level))
                << operation << level;
    }
}

} // namespace

class QuestionOptionsTest : public QObject {
    Q_OBJECT

private slots:
    // Shares the every-operation-and-level rows with the test below.
    void closeChoicesHideTheAnswer_data() { addEveryOperationAndLevel(); }
    // The seed is derived as storedNumber(operation) * 10 + storedNumber(level), giving, for
    // example, 23 for numbers 2 and 3. Each row thus gets its own fixed seed. Over 10000
    // questions, close choices must be sound, must never leave the answer alone in its last digit
    // or alone near it, and may differ in digit count in at most 2 per cent of questions.
    void closeChoicesHideTheAnswer() {
        QFETCH(Operation, operation);
        QFETCH(Level, level);
        const ChoiceFigures figures =
            measureChoices(operation, level, {WrongChoices::Close},
                           unsigned(storedNumber(operation) * 10 + storedNumber(level)), 10000);
        // Kept in a named array so that the pointer from constData stays valid for every check
        // below.
        const QByteArray shown = describe(figures).toUtf8();
        QVERIFY2(figures.unsound == 0, shown.constData());
        QVERIFY2(figures.aloneInLastDigit == 0, shown.constData());
        QVERIFY2(figures.aloneNearAnswer == 0, shown.constData());
        QVERIFY2(figures.otherDigitCount <= 2, shown.constData());
        for (const double share : figures.atPosition)
            QVERIFY2(std::abs(share - 25) <= 2, shown.constData());
    }

    // What the measure reports for today's random choices, which give the
    // answer away: it must be able to fail.
    void randomChoicesGiveTheAnswerAway() {
        // Empty options, as with the random choices. The measure must report both giveaways above
        // 30 per cent here, or it could not catch them in the test above.
        const ChoiceFigures figures =
            measureChoices(Operation::Multiplication, Level::Three, {}, 33, 10000);
        QVERIFY2(figures.aloneInLastDigit > 30 && figures.aloneNearAnswer > 30,
                 describe(figures).toUtf8().constData());
    }

    void leavesOutEasyDivisions_data() {
        QTest::addColumn<Level>("level");
        QTest::addColumn<TableChoice>("tables");
        QTest::addColumn<int>("distinct");
        // The counts for the whole levels are checked against distinctQuestionCount and against
        // what 3000 generated questions actually reach.
        QTest::addRow("level 1") << Level::One << allTables << 6;
        QTest::addRow("level 2") << Level::Two << allTables << 164;
        QTest::addRow("level 3") << Level::Three << allTables << 106;
        // The division facts of the chosen tables, 2 x t : t to 10 x t : t.
        QTest::addRow("level 1, tables 2 and 3") << Level::One << tablesOf({2, 3}) << 18;
        QTest::addRow("level 1, table 7 alone") << Level::One << tablesOf({7}) << 9;
    }
    // The expected count must match distinctQuestionCount, and 3000 questions from seed 5 must
    // reach exactly that many texts. The count is therefore both reached and never exceeded. No
    // divisor may be 1 and no dividend equal to its divisor.
    void leavesOutEasyDivisions() {
        QFETCH(Level, level);
        QFETCH(TableChoice, tables);
        QFETCH(int, distinct);
        const QuestionOptions options{WrongChoices::Random, false, tables};
        QCOMPARE(distinctQuestionCount(Operation::Division, level, options), distinct);
        SeededSource source(5);
        QSet<QString> asked;
        for (int count = 0; count < 3000; ++count) {
            const Question question = generateQuestion(source, Operation::Division, level, options);
            // Dereferenced without a check: every generated text is expected to parse into
            // operands.
            const Operands operands = *operandsOf(question.text);
            if (distinct > 1)
                QVERIFY2(operands.second != 1 && operands.first != operands.second,
                         qPrintable(question.text));
            // Only level 1 is held to the chosen tables; the divisor must be one of them.
            QVERIFY(level != Level::One || tables.test(std::size_t(operands.second - 1)));
            asked.insert(question.text);
        }
        QCOMPARE(asked.size(), distinct);
    }

    void asksTheChosenTables_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<TableChoice>("tables");
        QTest::addColumn<int>("distinct");
        // 7 x 1 .. 7 x 9 and 1 x 7 .. 9 x 7, 7 x 7 once.
        QTest::addRow("multiplication by 7") << Operation::Multiplication << tablesOf({7}) << 17;
        // Each table alone gives 17. 2 x 9 and 9 x 2 belong to both tables, so the count is 17 +
        // 17 - 2 = 32.
        QTest::addRow("multiplication by 2 and 9")
            << Operation::Multiplication << tablesOf({2, 9}) << 32;
        // 2 : 2 .. 20 : 2 and 3 : 3 .. 30 : 3.
        QTest::addRow("division by 2 and 3") << Operation::Division << tablesOf({2, 3}) << 20;
    }
    // A multiplication passes when either factor is a chosen table; a division passes only on its
    // divisor. 2000 questions from seed 9 must reach exactly the expected count.
    void asksTheChosenTables() {
        QFETCH(Operation, operation);
        QFETCH(TableChoice, tables);
        QFETCH(int, distinct);
        const QuestionOptions options{WrongChoices::Close, true, tables};
        QCOMPARE(distinctQuestionCount(operation, Level::One, options), distinct);
        SeededSource source(9);
        QSet<QString> asked;
        for (int count = 0; count < 2000; ++count) {
            const Question question = generateQuestion(source, operation, Level::One, options);
            const Operands operands = *operandsOf(question.text);
            // Numbers above 9 are refused before the bit test, so a factor such as 10 never counts
            // as a chosen table.
            const auto chosen = [&](qint64 table) {
                return table <= 9 && tables.test(std::size_t(table - 1));
            };
            QVERIFY2(operation == Operation::Division
                         ? chosen(operands.second)
                         : chosen(operands.first) || chosen(operands.second),
                     qPrintable(question.text));
            asked.insert(question.text);
        }
        QCOMPARE(asked.size(), distinct);
        // Tables are a matter of level 1: the other levels keep all their questions.
        QCOMPARE(distinctQuestionCount(operation, Level::Two, options),
                 distinctQuestionCount(operation, Level::Two, {}));
    }

    // The division facts of the tables 6, 7 and 8 with their dividends of two
    // digits, and without the easy ones.
    void asksTheDivisionFactsOfTheChosenTables() {
        // With the second option false, as in the level rows above, easy divisions stay out.
        const QuestionOptions options{WrongChoices::Close, false, tablesOf({6, 7, 8})};
        SeededSource source(13);
        QSet<QString> asked;
        for (int count = 0; count < 2000; ++count)
            asked.insert(generateQuestion(source, Operation::Division, Level::One, options).text);
        // Nine facts for each of the tables 6, 7 and 8, from 2 x t : t to 10 x t : t, so 80 : 8 is
        // in and 6 : 6 is not.
        QCOMPARE(asked.size(), 27);
        for (const char* fact : {"42 : 6 = ?", "56 : 7 = ?", "48 : 8 = ?", "80 : 8 = ?"})
            QVERIFY2(asked.contains(QLatin1String(fact)), fact);
        for (const char* easy : {"6 : 6 = ?", "7 : 1 = ?", "6 : 1 = ?"})
            QVERIFY2(!asked.contains(QLatin1String(easy)), easy);
    }

    // The first question's operands are parsed back from its text and asked again 20 times with
    // close choices. Text and answer must stay the same, while at least two different orders or
    // sets of choices must appear.
    void asksAQuestionAgainWithFreshChoices() {
        SeededSource source(11);
        const Question first = generateQuestion(source, Operation::Subtraction, Level::Three);
        const Operands operands = *operandsOf(first.text);
        QSet<QString> choiceOrders;
        for (int count = 0; count < 20; ++count) {
            const Question again = questionOf(source, Operation::Subtraction, Level::Three,
                                              operands, {WrongChoices::Close});
            QCOMPARE(again.text, first.text);
            QCOMPARE(again.answer, first.answer);
            choiceOrders.insert(QStringList(again.choices.begin(), again.choices.end()).join(' '));
        }
        QVERIFY(choiceOrders.size() > 1);
        // operandsOf needs the whole "a - b = ?" form. It refuses text without "= ?" and a number
        // with a leading zero.
        QCOMPARE(operandsOf(QStringLiteral("47 - 9 = ?")), std::optional(Operands{47, 9}));
        QVERIFY(!operandsOf(QStringLiteral("47 - 9")));
        QVERIFY(!operandsOf(QStringLiteral("047 - 9 = ?")));
    }
};

TALLIMO_TEST(QuestionOptionsTest)
#include "question_options_test.moc"
