// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answer_log.h"

#include "core/error.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <optional>

namespace {

// A locked file fails soon rather than keeping the pupil waiting.
constexpr int busyMilliseconds = 250;

// Paths are shown with the platform's own separators, so the message matches what the user sees in
// their file manager.
TallimoError logError(const QString& path, const QString& detail) {
    return TallimoError(QStringLiteral("Cannot use the answer log %1: %2")
                            .arg(QDir::toNativeSeparators(path), detail));
}

// QSqlDatabase keeps connections by name for the whole process, so each AnswerLog needs its own:
// the first is "answer-log-1", the next "answer-log-2". The counter is atomic so logs opened on
// two threads still get different names.
QString nextConnectionName() {
    static std::atomic<int> made{0};
    return QStringLiteral("answer-log-%1").arg(++made);
}

// The first moment of the period in milliseconds since the epoch; none for
// all time.
std::optional<qint64> periodStart(Period period, const QDateTime& now) {
    // Periods are counted in the pupil's local calendar days, and every period starts at a local
    // midnight.
    const QDate today = now.toLocalTime().date();
    switch (period) {
    case Period::Today:
        return today.startOfDay().toMSecsSinceEpoch();
    case Period::LastSevenDays:
        // Today plus the six days before it. At 14:00 on the 10th, this starts at midnight on the
        // 4th.
        return today.addDays(-6).startOfDay().toMSecsSinceEpoch();
    case Period::LastThirtyDays:
        return today.addDays(-29).startOfDay().toMSecsSinceEpoch();
    case Period::AllTime:
        break;
    }
    // All time has no start, and bindPeriod then binds nothing.
    return std::nullopt;
}

// The WHERE clause that keeps a period's answers, with its two values bound
// by prepare().
QString periodCondition(Period period) {
    // "1" keeps every row and has no placeholders. BETWEEN includes both ends, so an answer dated
    // after now falls outside every period except all time.
    return period == Period::AllTime ? QStringLiteral("1")
                                     : QStringLiteral("answered_at BETWEEN :from AND :to");
}

} // namespace

AnswerLog::AnswerLog(const QString& path) : file(path), connection(nextConnectionName()) {
    const QString folder = QFileInfo(path).absolutePath();
    // SQLite does not make missing folders, so the folder must exist before the file can be
    // opened.
    if (!QDir().mkpath(folder))
        throw logError(path, QStringLiteral("its folder cannot be made"));
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        // Without a timeout, a file locked by another copy of the program fails at once; with it,
        // SQLite retries for up to 250 ms.
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyMilliseconds));
        if (!database.open()) {
            const QString detail = database.lastError().text();
            // The handle is dropped before removeDatabase, because Qt does not cleanly remove a
            // connection that is still in use.
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection);
            throw logError(path, detail);
        }
    }
    try {
        migrate();
    } catch (const TallimoError&) {
        // A constructor that throws never reaches the destructor, so the connection is closed and
        // unregistered here.
        closeConnection();
        throw;
    }
}

AnswerLog::~AnswerLog() {
    closeConnection();
}

void AnswerLog::closeConnection() {
    // Passing false looks up the connection without opening it again.
    QSqlDatabase::database(connection, false).close();
    QSqlDatabase::removeDatabase(connection);
}

namespace {

// Wraps one prepared query on the log's named connection. A failed prepare or exec throws logError
// with the driver's text, so no caller has to check results. Bind calls chain and return the same
// Statement.
class Statement {
public:
    Statement(const QString& connection, const QString& path, const QString& text)
        : query(QSqlDatabase::database(connection, false)), file(path) {
        if (!query.prepare(text))
            fail();
    }

    Statement& bind(const QString& name, const QVariant& value) {
        query.bindValue(name, value);
        return *this;
    }

    // Binds :from and :to only when the period has a start. This matches periodCondition, which
    // has placeholders only in that case.
    Statement& bindPeriod(Period period, const QDateTime& now) {
        if (const std::optional<qint64> start = periodStart(period, now)) {
            bind(QStringLiteral(":from"), *start);
            bind(QStringLiteral(":to"), now.toMSecsSinceEpoch());
        }
        return *this;
    }

    // The rows belong to this Statement, so it must outlive any reading of them. That is why it is
    // a named variable wherever rows are read after the statement that runs it.
    QSqlQuery& run() {
        if (!query.exec())
            fail();
        return query;
    }

private:
    [[noreturn]] void fail() const { throw logError(file, query.lastError().text()); }

    QSqlQuery query;
    QString file;
};

} // namespace

void AnswerLog::migrate() {
    Statement versionQuery(connection, file, QStringLiteral("PRAGMA user_version"));
    QSqlQuery& version = versionQuery.run();
    // A new, empty file reports 0, so it goes through every step below.
    const int found = version.next() ? version.value(0).toInt() : 0;
    // A newer layout is left untouched and unread.
    if (found > currentVersion)
        throw logError(file, QStringLiteral("it was written by a newer version of Tallimo"));
    if (found == currentVersion)
        return;
    // Each step brings the layout one version forward, in one transaction.
    QSqlDatabase database = QSqlDatabase::database(connection, false);
    if (!database.transaction())
        throw logError(file, database.lastError().text());
    // From version 0, for example: the table and index are made, the attempt column is added, and
    // user_version becomes 2. A version-1 file skips this block.
    if (found < 1) {
        Statement(connection, file,
                  QStringLiteral("CREATE TABLE answers (answered_at INTEGER NOT NULL, "
                                 "operation INTEGER NOT NULL, level INTEGER NOT NULL, "
                                 "question TEXT NOT NULL, chosen TEXT NOT NULL, "
                                 "right INTEGER NOT NULL, seconds REAL NOT NULL)"))
            .run();
        Statement(connection, file,
                  QStringLiteral("CREATE INDEX answers_by_time ON answers (answered_at)"))
            .run();
    }
    if (found < 2) {
        Statement(connection, file,
                  QStringLiteral("ALTER TABLE answers ADD COLUMN attempt INTEGER NOT NULL "
                                 "DEFAULT 1"))
            .run();
        // This must follow the ALTER TABLE, because it writes into the new column.
        numberVersionOneAttempts();
    }
    Statement(connection, file, QStringLiteral("PRAGMA user_version = %1").arg(currentVersion))
        .run();
    // Only a successful commit makes the new layout and the version number visible together.
    if (!database.commit()) {
        database.rollback();
        throw logError(file, database.lastError().text());
    }
}

// A version-1 log did not say which answers belong to one asking. The
// practice screen logs every try at the question in view until one is right,
// and never puts the question just shown again, so an answer that follows a
// wrong one to the same question is that asking's next try.
void AnswerLog::numberVersionOneAttempts() {
    // rowid order is the order the answers were written, which the numbering below relies on.
    Statement readRows(connection, file,
                       QStringLiteral("SELECT rowid, question, right FROM answers ORDER BY rowid"));
    QSqlQuery& rows = readRows.run();
    // The updates are gathered first and run only after the SELECT has finished stepping.
    QList<std::pair<qint64, int>> laterTries;
    QString previousQuestion;
    bool previousWrong = false;
    int attempt = 1;
    while (rows.next()) {
        const QString question = rows.value(1).toString();
        // For rows of one question that are wrong, wrong, right, right, the attempts are 1, 2, 3,
        // 1. The fourth restarts at 1 because the answer before it was right.
        attempt = previousWrong && question == previousQuestion ? attempt + 1 : 1;
        // Rows with attempt 1 already hold it from the column's default.
        if (attempt > 1)
            laterTries.append({rows.value(0).toLongLong(), attempt});
        previousQuestion = question;
        previousWrong = rows.value(2).toInt() == 0;
    }
    Statement update(connection, file,
                     QStringLiteral("UPDATE answers SET attempt = :attempt WHERE rowid = :row"));
    // One prepared UPDATE is bound again and run for each row.
    for (const auto& [row, number] : laterTries)
        update.bind(QStringLiteral(":attempt"), number).bind(QStringLiteral(":row"), row).run();
}

void AnswerLog::append(const LoggedAnswer& answer) {
    QSqlDatabase database = QSqlDatabase::database(connection, false);
    if (!database.transaction())
        throw logError(file, database.lastError().text());
    try {
        Statement(connection, file,
                  QStringLiteral("INSERT INTO answers (answered_at, operation, level, question, "
                                 "chosen, right, seconds, attempt) VALUES (:at, :operation, "
                                 ":level, :question, :chosen, :right, :seconds, :attempt)"))
            .bind(QStringLiteral(":at"), answer.answeredAt.toMSecsSinceEpoch())
            .bind(QStringLiteral(":operation"), storedNumber(answer.operation))
            .bind(QStringLiteral(":level"), storedNumber(answer.level))
            .bind(QStringLiteral(":question"), answer.question)
            .bind(QStringLiteral(":chosen"), answer.chosen)
            .bind(QStringLiteral(":right"), answer.right ? 1 : 0)
            .bind(QStringLiteral(":seconds"), answer.seconds)
            .bind(QStringLiteral(":attempt"), answer.attempt)
            .run();
    } catch (const TallimoError&) {
        // The open transaction is rolled back before rethrowing, so the next append can start its
        // own transaction.
        database.rollback();
        throw;
    }
    if (!database.commit()) {
        database.rollback();
        throw logError(file, database.lastError().text());
    }
}

void AnswerLog::clear() {
    // The table and its layout version stay; only the rows go.
    Statement(connection, file, QStringLiteral("DELETE FROM answers")).run();
}

TallyTable AnswerLog::tally(Period period, const QDateTime& now) const {
    // Cells for operation and level pairs without answers keep their zeroes.
    TallyTable table{};
    Statement statement(connection, file,
                        QStringLiteral("SELECT operation, level, SUM(right), COUNT(*) FROM "
                                       "answers WHERE %1 GROUP BY operation, level")
                            .arg(periodCondition(period)));
    QSqlQuery& rows = statement.bindPeriod(period, now).run();
    while (rows.next()) {
        const std::optional<Operation> operation = operationFromStoredNumber(rows.value(0).toInt());
        const std::optional<Level> level = levelFromStoredNumber(rows.value(1).toInt());
        // Rows whose stored numbers name no operation or level are skipped instead of filling a
        // wrong cell.
        if (!operation || !level)
            continue;
        Tally& cell = table[positionOf(*operation)][positionOf(*level)];
        // right is stored as 0 or 1, so SUM(right) counts the right answers. With 5 rows and 3
        // right, right is 3 and wrong is 5 − 3 = 2.
        cell.right = rows.value(2).toLongLong();
        cell.wrong = rows.value(3).toLongLong() - cell.right;
    }
    return table;
}

QList<DayAccuracy> AnswerLog::dailyAccuracy(const QDateTime& now) const {
    Statement statement(connection, file,
                        QStringLiteral("SELECT answered_at, operation, level, right FROM answers "
                                       "WHERE %1 ORDER BY answered_at")
                            .arg(periodCondition(Period::LastThirtyDays)));
    QSqlQuery& rows = statement.bindPeriod(Period::LastThirtyDays, now).run();
    // Grouped here rather than in SQL, since days are the pupil's local days.
    QMap<std::pair<QDate, Operation>, Tally> byDay;
    while (rows.next()) {
        const std::optional<Operation> operation = operationFromStoredNumber(rows.value(1).toInt());
        if (!operation || !levelFromStoredNumber(rows.value(2).toInt()))
            continue;
        // fromMSecsSinceEpoch gives local time, so the date is the pupil's local day.
        const QDate day = QDateTime::fromMSecsSinceEpoch(rows.value(0).toLongLong()).date();
        Tally& tally = byDay[{day, *operation}];
        (rows.value(3).toInt() ? tally.right : tally.wrong) += 1;
    }
    QList<DayAccuracy> series;
    // QMap is sorted by its key (day, then operation), so the series is ordered by day, with each
    // day's operations in enum order.
    for (auto entry = byDay.cbegin(); entry != byDay.cend(); ++entry)
        series.append({entry.key().first, entry.key().second, entry.value().percentRight()});
    return series;
}

namespace {

QList<QuestionToPractise> questionsToPractise(QSqlQuery& rows) {
    QList<QuestionToPractise> questions;
    while (rows.next()) {
        // The average is NULL when the question was never answered right, and that becomes
        // nullopt.
        const QVariant seconds = rows.value(3);
        questions.append({rows.value(0).toString(), rows.value(1).toLongLong(),
                          rows.value(2).toLongLong(),
                          seconds.isNull() ? std::nullopt : std::optional(seconds.toDouble())});
    }
    return questions;
}

// Each question's wrong answers, askings and average time to its right
// answer: the seconds of a right answer run from the question coming into
// view, so they hold the wrong tries before it too.
QString practiceQuery(Period period, const QString& having, const QString& order) {
    // Each asking has exactly one first try, so SUM(attempt = 1) counts askings. Example: one
    // asking with a wrong try and then a right one at 6.0 s, and another asking right at once in
    // 2.0 s, gives wrong 1, asked 2 and an average of 4.0.
    return QStringLiteral("SELECT question, COUNT(*) - SUM(right), SUM(attempt = 1), "
                          "AVG(CASE WHEN right THEN seconds END) FROM answers WHERE %1 "
                          "GROUP BY question %2 ORDER BY %3 LIMIT :count")
        .arg(periodCondition(period), having, order);
}

} // namespace

// Only questions with at least one wrong answer are kept. They are ordered by wrong count, then
// average seconds, then text. SQLite sorts NULL lowest, so a question never answered right comes
// after its equals.
QList<QuestionToPractise> AnswerLog::mostMissed(Period period, const QDateTime& now,
                                                int count) const {
    return questionsToPractise(
        Statement(connection, file,
                  practiceQuery(period, QStringLiteral("HAVING COUNT(*) > SUM(right)"),
                                QStringLiteral("2 DESC, 4 DESC, question")))
            .bindPeriod(period, now)
            .bind(QStringLiteral(":count"), count)
            .run());
}

// Only questions with at least one right answer are kept, so column 4 is never NULL here.
QList<QuestionToPractise> AnswerLog::slowest(Period period, const QDateTime& now, int count) const {
    return questionsToPractise(
        Statement(connection, file,
                  practiceQuery(period, QStringLiteral("HAVING SUM(right) > 0"),
                                QStringLiteral("4 DESC, question")))
            .bindPeriod(period, now)
            .bind(QStringLiteral(":count"), count)
            .run());
}

QList<LoggedAnswer> AnswerLog::answers(Period period, const QDateTime& now) const {
    // rowid breaks ties between answers of the same millisecond, keeping the order they were
    // written.
    Statement statement(connection, file,
                        QStringLiteral("SELECT answered_at, operation, level, question, chosen, "
                                       "right, seconds, attempt FROM answers WHERE %1 "
                                       "ORDER BY answered_at, rowid")
                            .arg(periodCondition(period)));
    QSqlQuery& rows = statement.bindPeriod(period, now).run();
    QList<LoggedAnswer> found;
    while (rows.next()) {
        const std::optional<Operation> operation = operationFromStoredNumber(rows.value(1).toInt());
        const std::optional<Level> level = levelFromStoredNumber(rows.value(2).toInt());
        if (!operation || !level)
            continue;
        found.append({QDateTime::fromMSecsSinceEpoch(rows.value(0).toLongLong()), *operation,
                      *level, rows.value(3).toString(), rows.value(4).toString(),
                      rows.value(5).toInt() != 0, rows.value(6).toDouble(), rows.value(7).toInt()});
    }
    return found;
}

namespace {

// A field is quoted only when it holds a comma, a quote or a line end, and its quotes are doubled.
// For example, say "hi" becomes "say ""hi""".
QString csvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

} // namespace

QString answersAsCsv(const QList<LoggedAnswer>& answers) {
    // Lines end in CR LF. The attempt number is not among the seven columns.
    QString csv = QStringLiteral("time,operation,level,question,answer,right,seconds\r\n");
    for (const LoggedAnswer& answer : answers) {
        // The time, level, right and seconds fields never hold a comma or quote, so only the
        // question and the chosen answer go through csvField. Seconds keep one decimal, so 3.14
        // becomes 3.1.
        csv += QStringList{answer.answeredAt.toLocalTime().toString(Qt::ISODate),
                           operationSign(answer.operation),
                           QString::number(storedNumber(answer.level)),
                           csvField(answer.question),
                           csvField(answer.chosen),
                           answer.right ? QStringLiteral("yes") : QStringLiteral("no"),
                           QString::number(answer.seconds, 'f', 1)}
                   .join(QLatin1Char(','));
        csv += QStringLiteral("\r\n");
    }
    return csv;
}
