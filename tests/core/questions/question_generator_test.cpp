// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/questions/question_generator.h"
#include "tests/support/random_sources.h"
#include "tests/support/test_registry.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

// Registered so Operation and Level can be QTest data columns.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Level)

namespace {

// Copies the four offered choices into a list that QCOMPARE can compare and print.
QStringList choices(const Question& question) {
    return {question.choices[0], question.choices[1], question.choices[2], question.choices[3]};
}

struct Parsed {
    qint64 first;
    QString sign;
    qint64 second;
};

// Splits text of the form "a sign b = ?" where both numbers are positive and have no leading zero.
// Any other text yields an empty sign, which keepsEveryQuestionSound treats as a failure.
Parsed parse(const QString& questionText) {
    static const QRegularExpression form(
        QStringLiteral("^([1-9][0-9]*) ([-+x:]) ([1-9][0-9]*) = \\?$"));
    const QRegularExpressionMatch match = form.match(questionText);
    if (!match.hasMatch())
        return {0, QString(), 0};
    return {match.captured(1).toLongLong(), match.captured(2), match.captured(3).toLongLong()};
}

} // namespace

class QuestionGeneratorTest : public QObject {
    Q_OBJECT

private slots:
    void drawsInTheFixedOrder_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<Level>("level");
        // script holds the values ScriptedSource hands out, in order; ranges holds the range asked
        // for at each draw.
        QTest::addColumn<QList<int>>("script");
        QTest::addColumn<QList<int>>("ranges");
        QTest::addColumn<QStringList>("expected");

        // 3 + 5, answer in choice 2, wrong values 1+1, 2+2, 9+9.
        QTest::newRow("addition, level 1")
            << Operation::Addition << Level::One << QList<int>{2, 4, 1, 0, 0, 1, 1, 8, 8}
            << QList<int>{9, 9, 4, 9, 9, 9, 9, 9, 9}
            << QStringList{"3 + 5 = ?", "2", "8", "4", "18", "8"};
        // 47 - 9 is drawn at once: level 2 needs no redraw.
        QTest::newRow("subtraction, level 2")
            << Operation::Subtraction << Level::Two << QList<int>{37, 8, 3, 0, 0, 10, 1, 20, 2}
            << QList<int>{90, 9, 4, 90, 9, 90, 9, 90, 9}
            << QStringList{"47 - 9 = ?", "9", "18", "27", "38", "38"};
        // 3 - 5 is redrawn as 6 - 2; the wrong values 1-1 = 0 are all drawn again.
        QTest::newRow("subtraction, level 1 redraws")
            << Operation::Subtraction << Level::One
            << QList<int>{2, 4, 5, 1, 0, 0, 0, 4, 1, 8, 2, 3, 0, 6, 0, 8, 3}
            << QList<int>{9, 9, 9, 9, 4, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}
            << QStringList{"6 - 2 = ?", "4", "3", "6", "5", "4"};
        // 7 : 3 is not exact and is redrawn as 7 : 7; answer in choice 4.
        QTest::newRow("division, level 1 equal operands")
            << Operation::Division << Level::One << QList<int>{6, 2, 6, 6, 3, 8, 0, 7, 1, 5, 2}
            << QList<int>{9, 9, 9, 9, 4, 9, 9, 9, 9, 9, 9}
            << QStringList{"7 : 7 = ?", "9", "4", "2", "1", "1"};
        // Level 3: two two-digit operands.
        QTest::newRow("multiplication, level 3")
            << Operation::Multiplication << Level::Three << QList<int>{0, 0, 3, 0, 1, 0, 2, 0, 3}
            << QList<int>{90, 90, 4, 90, 90, 90, 90, 90, 90}
            << QStringList{"10 x 10 = ?", "110", "120", "130", "100", "100"};
    }
    void drawsInTheFixedOrder() {
        QFETCH(Operation, operation);
        QFETCH(Level, level);
        QFETCH(QList<int>, script);
        QFETCH(QList<int>, ranges);
        QFETCH(QStringList, expected);
        // In these rows a value v drawn in range 9 gives operand v + 1, and in range 90 gives v +
        // 10: 2 and 4 give 3 + 5, and 37 gives 47.
        ScriptedSource source(script);
        const Question question = generateQuestion(source, operation, level);
        QCOMPARE(question.text, expected[0]);
        QCOMPARE(choices(question), expected.mid(1, 4));
        QCOMPARE(question.answer, expected[5]);
        // Matching every range and using up the whole script shows no draw was added, skipped or
        // reordered.
        QCOMPARE(source.ranges, ranges);
        QVERIFY(source.values.isEmpty());
    }

    void startsOverWithTheSamePositionWhenChoicesRepeat() {
        // 2 + 2, answer in choice 1; the wrong values 1+3, 2+2 and 3+1 repeat
        // the answer, so all three are drawn again and P is not.
        ScriptedSource source({1, 1, 0, 0, 2, 1, 1, 2, 0, 0, 0, 2, 2, 4, 4});
        const Question question = generateQuestion(source, Operation::Addition, Level::One);
        QCOMPARE(choices(question), (QStringList{"4", "2", "6", "10"}));
        // The answer position, the only draw in range 4, is drawn just once although the wrong
        // values are drawn again.
        QCOMPARE(source.ranges.count(4), 1);
        QVERIFY(source.values.isEmpty());
    }

    void keepsEveryQuestionSound_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<Level>("level");
        QTest::addColumn<int>("distinctQuestions");
        QTest::addColumn<int>("draws");
        // Distinct questions per operation row and level column, following the operand limits
        // checked below. Subtraction at level 1 needs a > b with both from 1 to 9, giving 36
        // pairs. Exact level-1 division with a >= b gives 9 + 4 + 3 + 2 + 1 + 1 + 1 + 1 + 1 = 23.
        const int table[4][3] = {{81, 810, 8100}, {36, 810, 4005}, {81, 810, 8100}, {23, 254, 196}};
        for (const Operation operation : allOperations) {
            for (const Level level : allLevels) {
                const int distinct = table[positionOf(operation)][positionOf(level)];
                QTest::addRow("operation %d, level %d", storedNumber(operation),
                              storedNumber(level))
                    << operation << level << distinct << std::max(2000, distinct * 25);
            }
        }
    }
    void keepsEveryQuestionSound() {
        QFETCH(Operation, operation);
        QFETCH(Level, level);
        QFETCH(int, distinctQuestions);
        QFETCH(int, draws);
        // Each operation and level combination gets a seed of its own.
        SeededSource source(unsigned(storedNumber(operation) * 10 + storedNumber(level)));
        QSet<QString> questions;
        for (int draw = 0; draw < draws; ++draw) {
            const Question question = generateQuestion(source, operation, level);
            const Parsed parsed = parse(question.text);
            QVERIFY2(!parsed.sign.isEmpty(), qPrintable(question.text));
            const qint64 a = parsed.first;
            const qint64 b = parsed.second;
            // The first operand is 1 to 9 at level 1 and 10 to 99 otherwise; the second is 10 to
            // 99 at level 3 and 1 to 9 otherwise.
            const qint64 firstLow = level == Level::One ? 1 : 10;
            const qint64 secondLow = level == Level::Three ? 10 : 1;
            QVERIFY(a >= firstLow && a <= (level == Level::One ? 9 : 99));
            QVERIFY(b >= secondLow && b <= (level == Level::Three ? 99 : 9));
            qint64 answer = 0;
            switch (operation) {
            case Operation::Addition:
                QCOMPARE(parsed.sign, QStringLiteral("+"));
                answer = a + b;
                break;
            case Operation::Subtraction:
                QCOMPARE(parsed.sign, QStringLiteral("-"));
                QVERIFY(a > b);
                answer = a - b;
                break;
            case Operation::Multiplication:
                QCOMPARE(parsed.sign, QStringLiteral("x"));
                answer = a * b;
                break;
            default:
                QCOMPARE(parsed.sign, QStringLiteral(":"));
                QCOMPARE(a % b, qint64(0));
                // At level 2, a > b already follows from the ranges; levels 1 and 3 allow equal
                // operands such as 7 : 7.
                QVERIFY(level == Level::Two ? a > b : a >= b);
                answer = a / b;
            }
            QCOMPARE(question.answer, QString::number(answer));
            const QStringList offered = choices(question);
            // Four different choices, with the answer among them exactly once.
            QCOMPARE(QSet<QString>(offered.begin(), offered.end()).size(), 4);
            QCOMPARE(offered.count(question.answer), 1);
            for (const QString& choice : offered)
                QVERIFY2(choice.toLongLong() >= 1 && choice == QString::number(choice.toLongLong()),
                         qPrintable(choice));
            questions.insert(question.text);
        }
        QCOMPARE(questions.size(), distinctQuestions);
    }

    void placesTheAnswerUniformly() {
        SeededSource source(2026);
        int counts[4] = {};
        // Over 40000 subtraction questions, each answer slot must stay within 500, that is 5
        // percent, of its even share of 10000.
        const int draws = 40000;
        for (int draw = 0; draw < draws; ++draw) {
            const Question question = generateQuestion(source, Operation::Subtraction, Level::One);
            counts[choices(question).indexOf(question.answer)]++;
        }
        for (const int count : counts)
            QVERIFY2(std::abs(count - draws / 4) < draws / 4 / 20,
                     qPrintable(QString::number(count)));
    }

    void offersOneAsAWrongLevelTwoDivisionChoice() {
        SeededSource source(7);
        bool offeredOne = false;
        // Stops at the first question offering 1. At level 2 the first operand is at least 10 and
        // the second at most 9, so an exact quotient is at least 2, and 1 can only be a wrong
        // choice.
        for (int draw = 0; draw < 2000 && !offeredOne; ++draw) {
            const Question question = generateQuestion(source, Operation::Division, Level::Two);
            QVERIFY(question.answer != QStringLiteral("1"));
            offeredOne = choices(question).contains(QStringLiteral("1"));
        }
        QVERIFY(offeredOne);
    }
};

TALLIMO_TEST(QuestionGeneratorTest)
#include "question_generator_test.moc"
