// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_journal.h"
#include "core/answers/answer_log.h"
#include "core/answers/answer_log_aside.h"
#include "core/answers/answer_log_writer.h"
#include "core/error.h"
#include "tests/support/test_answer_log.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"
#include "tests/support/write_lock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDateTime now(QDate(2026, 12, 16), QTime(12, 0));

LoggedAnswer numbered(int number) {
    return {now.addSecs(number - 100),
            Operation::Addition,
            Level::One,
            QStringLiteral("%1 + 1 = ?").arg(number),
            QString::number(number + 1),
            true,
            1};
}

// The answer with the id the writer gives it when it is given, as a
// journal holds it.
LoggedAnswer identified(int number) {
    LoggedAnswer answer = numbered(number);
    answer.id = newAnswerId();
    return answer;
}

QStringList questionsIn(const QString& path) {
    return questionsOf(AnswerLog(path, testFirstPupilName()).answers(Period::AllTime, now));
}

QStringList questionsNumbered(int from, int to) {
    QStringList questions;
    for (int number = from; number <= to; ++number)
        questions.append(numbered(number).question);
    return questions;
}

} // namespace

class AnswerLogWriterTest : public QObject {
    Q_OBJECT

private slots:
    // Answers given while another connection holds the log locked wait in
    // its journal on the disk, the user's alone, and reach the log in their
    // order once it lets go; the journal is then gone.
    void losesNoAnswerWhileTheLogIsLocked() {
        QTemporaryDir folder;
        const QString path = folder.filePath("answers.sqlite");
        AnswerLog(path, testFirstPupilName()).append(numbered(0));
        AnswerLogWriter writer(path, testFirstPupilName);
        WriteLock lock(path);
        for (int number = 1; number <= 10; ++number)
            writer.append(numbered(number));
        QCOMPARE(writer.waitingCount(), 10);
        const AnswerJournal journal(path);
        QCOMPARE(questionsOf(journal.read().answers), questionsNumbered(1, 10));
        QCOMPARE(QFile::permissions(journal.path()) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(writer.retryDelay(), AnswerLogWriter::firstRetryDelay);
        writer.retry();
        QCOMPARE(writer.waitingCount(), 10);
        QCOMPARE(writer.retryDelay(), AnswerLogWriter::firstRetryDelay * 2);
        lock.release();
        writer.append(numbered(11));
        QCOMPARE(writer.waitingCount(), 11);
        writer.retry();
        QCOMPARE(writer.waitingCount(), 0);
        QCOMPARE(questionsIn(path), questionsNumbered(0, 11));
        QVERIFY(!QFileInfo::exists(journal.path()));
        writer.append(numbered(12));
        QCOMPARE(writer.waitingCount(), 0);
    }

    // A run killed while the log was locked left its answers in the journal;
    // one killed after the log took them, before the journal was emptied,
    // left them in both. The next run's writer moves them in, each once.
    void movesAKilledRunsJournalIntoTheLogOnce_data() {
        QTest::addColumn<bool>("loggedBeforeTheKill");
        QTest::newRow("killed while locked") << false;
        QTest::newRow("killed before the journal was emptied") << true;
    }

    void movesAKilledRunsJournalIntoTheLogOnce() {
        QFETCH(bool, loggedBeforeTheKill);
        QTemporaryDir folder;
        const QString path = folder.filePath("answers.sqlite");
        AnswerLog(path, testFirstPupilName()).append(numbered(0));
        QList<LoggedAnswer> given;
        AnswerJournal journal(path);
        for (int number = 1; number <= 3; ++number) {
            given.append(identified(number));
            journal.add(given.last());
        }
        if (loggedBeforeTheKill)
            AnswerLog(path, testFirstPupilName()).appendAll(given);
        AnswerLogWriter writer(path, testFirstPupilName);
        QVERIFY(writer.hasWaiting());
        writer.retry();
        QVERIFY(!writer.hasWaiting());
        QCOMPARE(questionsIn(path), questionsNumbered(0, 3));
        QVERIFY(!QFileInfo::exists(journal.path()));
    }

    // A kill during a write cuts a journal line short: the whole answers
    // around it reach the log, and the cut one is said once.
    void leavesOutALastLineCutShortAndSaysSo() {
        QTemporaryDir folder;
        const QString path = folder.filePath("answers.sqlite");
        AnswerJournal journal(path);
        for (int number = 1; number <= 2; ++number)
            journal.add(identified(number));
        QFile cut(journal.path());
        QVERIFY(cut.open(QIODevice::Append));
        cut.write(R"({"id":"0000017a-cut","at":17000)");
        cut.close();
        // An answer kept after the cut starts a line of its own.
        journal.add(identified(3));
        AnswerLogWriter writer(path, testFirstPupilName);
        QVERIFY(writer.hasWaiting());
        try {
            writer.retry();
            QFAIL("the cut line was not reported");
        } catch (const TallimoError& error) {
            QVERIFY2(error.message().contains("cut short"), qPrintable(error.message()));
        }
        QCOMPARE(questionsIn(path), questionsNumbered(1, 3));
        writer.append(numbered(4));
        writer.retry();
        QCOMPARE(questionsIn(path), questionsNumbered(1, 4));
    }

    // Two copies of the program for one user share the log and its
    // journal: whichever moves the journal into the log moves the other's
    // answers too, and each answer counts once.
    void sharesTheJournalWithASecondCopy() {
        QTemporaryDir folder;
        const QString path = folder.filePath("answers.sqlite");
        AnswerLog{path, testFirstPupilName()};
        AnswerLogWriter first(path, testFirstPupilName);
        AnswerLogWriter second(path, testFirstPupilName);
        WriteLock lock(path);
        for (int number = 1; number <= 6; ++number)
            (number % 2 ? first : second).append(numbered(number));
        lock.release();
        first.retry();
        QCOMPARE(questionsIn(path), questionsNumbered(1, 6));
        second.append(numbered(7));
        second.retry();
        QVERIFY(!second.hasWaiting());
        QCOMPARE(questionsIn(path), questionsNumbered(1, 7));
    }

    void waitsLongerAfterEachFailedTryUpToALimit() {
        QTemporaryDir folder;
        const QString path = folder.filePath("answers.sqlite");
        AnswerLog{path, testFirstPupilName()};
        AnswerLogWriter writer(path, testFirstPupilName);
        WriteLock lock(path);
        writer.append(numbered(1));
        QList<qint64> delays{writer.retryDelay().count()};
        for (int tries = 0; tries < 7; ++tries) {
            writer.retry();
            delays.append(writer.retryDelay().count());
        }
        QCOMPARE(delays, (QList<qint64>{250, 500, 1000, 2000, 2000, 2000, 2000, 2000}));
    }

    // A file that is no log is reported once for the run; the answers wait
    // and are written once a log can be opened at the path again.
    void reportsAnUnusableLogOnceAndKeepsTheAnswers() {
        QTemporaryDir folder;
        const QString path = folder.filePath("answers.sqlite");
        writeFile(path, QByteArray("no log here\n").repeated(100));
        AnswerLogWriter writer(path, testFirstPupilName);
        QVERIFY_THROWS_EXCEPTION(TallimoError, writer.append(numbered(1)));
        writer.append(numbered(2));
        writer.retry();
        QCOMPARE(writer.waitingCount(), 2);
        setAnswerLogAside(path, now.date());
        writer.retry();
        QCOMPARE(questionsIn(path), questionsNumbered(1, 2));
    }

    // However long another program holds the log, a retry gives up at once
    // rather than waiting on the lock: a retry every two seconds that waited
    // a quarter of a second each would freeze the pupil's window by turns.
    void retriesWithoutWaitingOnTheLock_data() {
        QTest::addColumn<bool>("opened");
        QTest::newRow("log open before the lock") << true;
        QTest::newRow("log locked before it was opened") << false;
    }
    void retriesWithoutWaitingOnTheLock() {
        QFETCH(bool, opened);
        QTemporaryDir folder;
        const QString path = folder.filePath("answers.sqlite");
        AnswerLog{path, testFirstPupilName()};
        AnswerLogWriter writer(path, testFirstPupilName);
        if (opened)
            writer.append(numbered(1));
        WriteLock lock(path);
        writer.append(numbered(2));
        QVERIFY(writer.hasWaiting());
        QElapsedTimer clock;
        clock.start();
        for (int retry = 0; retry < 4; ++retry)
            writer.retry();
        QVERIFY2(clock.elapsed() < AnswerLog::defaultLockWait.count(),
                 qPrintable(QString::number(clock.elapsed())));
        lock.release();
        writer.retry();
        QVERIFY(!writer.hasWaiting());
    }

    void writesWhatWaitsWhenItCloses() {
        QTemporaryDir folder;
        const QString path = folder.filePath("answers.sqlite");
        AnswerLog{path, testFirstPupilName()};
        {
            AnswerLogWriter writer(path, testFirstPupilName);
            WriteLock lock(path);
            writer.append(numbered(1));
            writer.append(numbered(2));
            lock.release();
        }
        QCOMPARE(questionsIn(path), questionsNumbered(1, 2));
    }
};

TALLIMO_TEST(AnswerLogWriterTest)
#include "answer_log_writer_test.moc"
