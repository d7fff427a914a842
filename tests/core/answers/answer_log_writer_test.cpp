// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_log.h"
#include "core/answers/answer_log_writer.h"
#include "core/error.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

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

QStringList questionsIn(const QString& path) {
    QStringList questions;
    for (const LoggedAnswer& answer : AnswerLog(path).answers(Period::AllTime, now))
        questions.append(answer.question);
    return questions;
}

QStringList questionsNumbered(int from, int to) {
    QStringList questions;
    for (int number = from; number <= to; ++number)
        questions.append(numbered(number).question);
    return questions;
}

// Another program holding the log's write lock: a backup, a second copy.
class WriteLock {
public:
    explicit WriteLock(const QString& path) {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", name);
        database.setDatabaseName(path);
        database.open();
        QSqlQuery(database).exec("BEGIN EXCLUSIVE");
    }
    ~WriteLock() { release(); }
    void release() {
        if (!QSqlDatabase::contains(name))
            return;
        QSqlDatabase database = QSqlDatabase::database(name, false);
        QSqlQuery(database).exec("ROLLBACK");
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }

private:
    const QString name = QStringLiteral("write lock");
};

} // namespace

class AnswerLogWriterTest : public QObject {
    Q_OBJECT

private slots:
    // Answers given while another connection holds the log locked wait in
    // memory and reach the log in their order once it lets go.
    void losesNoAnswerWhileTheLogIsLocked() {
        QTemporaryDir folder;
        const QString path = folder.filePath("answers.sqlite");
        AnswerLog(path).append(numbered(0));
        AnswerLogWriter writer(path);
        WriteLock lock(path);
        for (int number = 1; number <= 10; ++number)
            writer.append(numbered(number));
        QCOMPARE(writer.waitingCount(), 10);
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
        writer.append(numbered(12));
        QCOMPARE(writer.waitingCount(), 0);
    }

    void waitsLongerAfterEachFailedTryUpToALimit() {
        QTemporaryDir folder;
        const QString path = folder.filePath("answers.sqlite");
        AnswerLog{path};
        AnswerLogWriter writer(path);
        WriteLock lock(path);
        writer.append(numbered(1));
        QList<qint64> delays{writer.retryDelay().count()};
        for (int tries = 0; tries < 7; ++tries) {
            writer.retry();
            delays.append(writer.retryDelay().count());
        }
        QCOMPARE(delays, (QList<qint64>{250, 500, 1000, 2000, 4000, 8000, 8000, 8000}));
    }

    // A file that is no log is reported once for the run; the answers wait
    // and are written once a log can be opened at the path again.
    void reportsAnUnusableLogOnceAndKeepsTheAnswers() {
        QTemporaryDir folder;
        const QString path = folder.filePath("answers.sqlite");
        writeFile(path, QByteArray("no log here\n").repeated(100));
        AnswerLogWriter writer(path);
        QVERIFY_THROWS_EXCEPTION(TallimoError, writer.append(numbered(1)));
        writer.append(numbered(2));
        writer.retry();
        QCOMPARE(writer.waitingCount(), 2);
        setAnswerLogAside(path, now.date());
        writer.retry();
        QCOMPARE(questionsIn(path), questionsNumbered(1, 2));
    }

    void writesWhatWaitsWhenItCloses() {
        QTemporaryDir folder;
        const QString path = folder.filePath("answers.sqlite");
        AnswerLog{path};
        {
            AnswerLogWriter writer(path);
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
