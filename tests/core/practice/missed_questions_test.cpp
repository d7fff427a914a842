// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/practice/exercise.h"
#include "core/practice/missed_questions.h"
#include "tests/support/random_sources.h"
#include "tests/support/test_registry.h"

#include <QTest>

// Registered so the QList<LoggedAnswer> data column of readsWhatIsStillMissedFromTheLog_data can
// hold these values.
Q_DECLARE_METATYPE(LoggedAnswer)

namespace {

// The tests where missed questions must return practise with these options: a default first member
// and true as the second. missesStayAwayUnlessRepeated passes {} instead and expects misses to
// stay away.
const PracticeOptions repeatingMissed{{}, true};

// Where each question was asked in a practice, counted from 0.
using Askings = QMap<QString, QList<int>>;

// A practice of level-3 multiplication, whose 8100 questions make a chance
// repeat of one question within a practice all but impossible. The pupil
// misses the first try at each question of `misses` as often as it is listed
// there, and answers everything else right at once.
Askings practise(const PracticeOptions& options, const QStringList& missedBefore,
                 QStringList misses, int questions, QStringList* leftInLine = nullptr) {
    // The fixed seed draws the same first question on every call, which firstAsked relies on to
    // name the question a longer practice starts with.
    SeededSource source(26);
    Exercise exercise(source);
    exercise.pickOperation(Operation::Multiplication, false);
    exercise.showLevelMenu();
    exercise.pickLevel(Level::Three, options, missedBefore);
    Askings askings;
    for (int asked = 0; asked < questions; ++asked) {
        const Question& question = exercise.question();
        askings[question.text].append(asked);
        // Index of the right choice, found by searching the offered choices for the answer text.
        const int right =
            int(std::find(question.choices.begin(), question.choices.end(), question.answer) -
                question.choices.begin());
        // removeOne takes out one listing only, so a question listed twice is missed at two
        // separate askings. (right + 1) % 4 is always another of the four choices, e.g. right 3
        // gives 0. The right answer follows either way, so every question is answered before
        // nextQuestion.
        if (misses.removeOne(question.text))
            exercise.answer((right + 1) % 4);
        exercise.answer(right);
        exercise.nextQuestion(options);
    }
    // Read after the last question; every test that asks for it expects nothing still waiting.
    if (leftInLine)
        *leftInLine = exercise.missedQuestions();
    return askings;
}

// Each asking after the first came after two to four other questions.
bool cameBackInTime(const QList<int>& askings) {
    for (qsizetype index = 1; index < askings.size(); ++index) {
        // Counts the questions strictly between two askings: askings at 0 and 3 leave 2 between
        // and pass, while 0 and 6 leave 5 and fail. A list of fewer than two askings passes.
        const int between = askings[index] - askings[index - 1] - 1;
        if (between < 2 || between > 4)
            return false;
    }
    return true;
}

QString firstAsked(const Askings& askings) {
    // The question whose first asking is number 0; an empty string if no question was asked.
    for (auto asking = askings.begin(); asking != askings.end(); ++asking) {
        if (asking->first() == 0)
            return asking.key();
    }
    return QString();
}

// Builds a logged multiplication answer, level one by default. Attempt 1 marks a first try; the "a
// later try is no first try" row passes 2, which must not count.
LoggedAnswer firstTry(const QString& question, bool right, Level level = Level::One,
                      int attempt = 1) {
    LoggedAnswer answer;
    answer.operation = Operation::Multiplication;
    answer.level = level;
    answer.question = question;
    answer.right = right;
    answer.attempt = attempt;
    return answer;
}

} // namespace

class MissedQuestionsTest : public QObject {
    Q_OBJECT

private slots:
    // Missed once, a question comes back twice; missed again on its return,
    // its count of right first tries starts again.
    void aMissedQuestionComesBackUntilRightTwice_data() {
        // misses is how often the first question is listed as missed. askings is how often it must
        // be asked in 30 questions: one miss and two right returns give 3, and a second miss adds
        // one more.
        QTest::addColumn<int>("misses");
        QTest::addColumn<int>("askings");
        QTest::newRow("missed once") << 1 << 3;
        QTest::newRow("missed again when it came back") << 2 << 4;
    }
    void aMissedQuestionComesBackUntilRightTwice() {
        QFETCH(int, misses);
        QFETCH(int, askings);
        // The same seed asks the same first question: a practice of one
        // question names it.
        const QString first = firstAsked(practise(repeatingMissed, {}, {}, 1));
        QStringList leftInLine;
        const Askings asked =
            practise(repeatingMissed, {}, QStringList(misses, first), 30, &leftInLine);
        QCOMPARE(asked.value(first).size(), askings);
        QVERIFY(cameBackInTime(asked.value(first)));
        // Nothing waits at the end, so the question's returns all fell within the 30 questions.
        QVERIFY(leftInLine.isEmpty());
    }

    // Missed one after another, several wait at once: each still comes back
    // after two to four others, none pushed back by another falling due
    // with it.
    void severalMissesComeBackInTime_data() {
        QTest::addColumn<int>("missedInARow");
        QTest::newRow("two") << 2;
        QTest::newRow("three") << 3;
    }
    void severalMissesComeBackInTime() {
        QFETCH(int, missedInARow);
        // Each of 200 seeds gives other questions falling due together. The first missedInARow
        // questions of each practice are missed once and then answered right.
        for (unsigned seed = 1; seed <= 200; ++seed) {
            SeededSource source(seed);
            Exercise exercise(source);
            exercise.pickOperation(Operation::Multiplication, false);
            exercise.showLevelMenu();
            exercise.pickLevel(Level::Three, repeatingMissed, {});
            Askings askings;
            for (int asked = 0; asked < 30; ++asked) {
                const Question& question = exercise.question();
                askings[question.text].append(asked);
                const int right = int(
                    std::find(question.choices.begin(), question.choices.end(), question.answer) -
                    question.choices.begin());
                if (asked < missedInARow)
                    exercise.answer((right + 1) % 4);
                exercise.answer(right);
                exercise.nextQuestion(repeatingMissed);
            }
            for (auto asking = askings.begin(); asking != askings.end(); ++asking) {
                // Only questions first asked among the missed ones are checked; the rest were
                // answered right at once.
                if (asking->first() >= missedInARow)
                    continue;
                QStringList when;
                // Asking positions, joined for the failure message.
                for (const int at : *asking)
                    when.append(QString::number(at));
                // Three askings: missed, then right twice. A level-3 question
                // drawn again by chance later counts no more.
                QVERIFY2(asking->size() >= 3 && cameBackInTime(asking->mid(0, 3)),
                         qPrintable(QStringLiteral("seed %1: %2 asked at %3")
                                        .arg(seed)
                                        .arg(asking.key(), when.join(QLatin1Char(' ')))));
            }
        }
    }

    void earlierMissesComeBackInTheirOrder() {
        const QStringList earlier{QStringLiteral("12 x 34 = ?"), QStringLiteral("not a question"),
                                  QStringLiteral("56 x 78 = ?")};
        QStringList leftInLine;
        const Askings asked = practise(repeatingMissed, earlier, {}, 30, &leftInLine);
        // Neither earlier miss is missed again here, so each is asked twice in all: once, then
        // once more on its return.
        const QList<int> first = asked.value(earlier[0]);
        const QList<int> second = asked.value(earlier[2]);
        QCOMPARE(first.size(), 2);
        QCOMPARE(second.size(), 2);
        // -1 stands for an asking just before the practice, so this checks that first[0] itself
        // lies between 2 and 4, since between = first[0] - (-1) - 1 = first[0].
        QVERIFY(cameBackInTime({-1, first[0]}));
        QVERIFY(first[0] < second[0]);
        QVERIFY(cameBackInTime(first) && cameBackInTime(second));
        // The entry that matches no question is dropped rather than asked.
        QVERIFY(!asked.contains(earlier[1]));
        QVERIFY(leftInLine.isEmpty());
    }

    void missesStayAwayUnlessRepeated() {
        // With default options too, a one-question practice names the seed's first question.
        const QString first = firstAsked(practise({}, {}, {}, 1));
        QStringList leftInLine;
        const Askings asked =
            practise({}, {QStringLiteral("12 x 34 = ?")}, {first}, 30, &leftInLine);
        // Missed at asking 0 yet asked only there, while the earlier miss never comes up at all.
        QCOMPARE(asked.value(first), QList<int>{0});
        QVERIFY(!asked.contains(QStringLiteral("12 x 34 = ?")));
        QVERIFY(leftInLine.isEmpty());
    }

    void readsWhatIsStillMissedFromTheLog_data() {
        QTest::addColumn<QList<LoggedAnswer>>("answers");
        QTest::addColumn<QStringList>("expected");
        const QString a = QStringLiteral("7 x 8 = ?");
        const QString b = QStringLiteral("6 x 7 = ?");
        QTest::newRow("missed, then right twice")
            << QList<LoggedAnswer>{firstTry(a, false), firstTry(a, true), firstTry(a, true)}
            << QStringList{};
        QTest::newRow("right only once since")
            << QList<LoggedAnswer>{firstTry(a, false), firstTry(a, true)} << QStringList{a};
        QTest::newRow("missed again in between")
            << QList<LoggedAnswer>{firstTry(a, false), firstTry(a, true), firstTry(a, false),
                                   firstTry(a, true)}
            << QStringList{a};
        // Only right first tries after the latest miss count, so two rights before it leave the
        // question missed.
        QTest::newRow("right before the miss does not count")
            << QList<LoggedAnswer>{firstTry(a, true), firstTry(a, true), firstTry(a, false)}
            << QStringList{a};
        // Attempt 2 is no first try, so only one right first try follows the miss.
        QTest::newRow("a later try is no first try")
            << QList<LoggedAnswer>{firstTry(a, false), firstTry(a, true, Level::One, 2),
                                   firstTry(a, true)}
            << QStringList{a};
        // Each question is listed once, where it was first missed: b, a, b gives b then a.
        QTest::newRow("in the order first missed")
            << QList<LoggedAnswer>{firstTry(b, false), firstTry(a, false), firstTry(b, false)}
            << QStringList{b, a};
        // The level-two miss is left out of a level-one reading, while b, missed once, stays.
        QTest::newRow("another level apart")
            << QList<LoggedAnswer>{firstTry(a, false, Level::Two), firstTry(b, false)}
            << QStringList{b};
    }
    void readsWhatIsStillMissedFromTheLog() {
        QFETCH(QList<LoggedAnswer>, answers);
        QFETCH(QStringList, expected);
        // Reads only the answers of this operation and level.
        QCOMPARE(stillMissed(answers, Operation::Multiplication, Level::One), expected);
    }
};

TALLIMO_TEST(MissedQuestionsTest)
#include "missed_questions_test.moc"
