// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_log.h"

#include "core/error.h"
#include "core/questions/question_generator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <optional>

namespace {

// A locked file fails soon rather than keeping the pupil waiting.
constexpr int busyMilliseconds = 250;
constexpr int connectSeconds = 5;
// The server-wide lock two copies bringing a school's log up to date queue
// for: "Tallimo" in ASCII.
constexpr qint64 migrationLockKey = 0x54616c6c696d6f;

QString fileLogName(const QString& path) {
    return QStringLiteral("the answer log %1").arg(QDir::toNativeSeparators(path));
}

TallimoError logError(const QString& name, const QString& detail) {
    return TallimoError(QStringLiteral("Cannot use %1: %2").arg(name, detail));
}

// SQLite's codes for a file another connection holds locked.
bool isBusy(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("5") || code == QLatin1String("6");
}

// The database's own words, on one line; the driver's are only a fallback,
// since they say no more than that something failed.
[[noreturn]] void failWith(const QString& name, const QSqlError& error) {
    const QString databaseWords = error.databaseText().simplified();
    const QString detail = databaseWords.isEmpty() ? error.text() : databaseWords;
    if (isBusy(error))
        throw AnswerLogBusy(logError(name, detail).message());
    throw logError(name, detail);
}

QString nextConnectionName() {
    static std::atomic<int> made{0};
    return QStringLiteral("answer-log-%1").arg(++made);
}

// The first moment of the period in milliseconds since the epoch; none for
// all time.
std::optional<qint64> periodStart(Period period, const QDateTime& now) {
    const QDate today = now.toLocalTime().date();
    switch (period) {
    case Period::Today:
        return today.startOfDay().toMSecsSinceEpoch();
    case Period::LastSevenDays:
        return today.addDays(-6).startOfDay().toMSecsSinceEpoch();
    case Period::LastThirtyDays:
        return today.addDays(-29).startOfDay().toMSecsSinceEpoch();
    case Period::AllTime:
        break;
    }
    return std::nullopt;
}

// The WHERE clause that keeps a period's answers of the chosen pupil, with
// its values bound by Statement::bindChoice.
QString periodCondition(Period period, PupilChoice pupil = wholeClass) {
    const QString time = period == Period::AllTime
                             ? QStringLiteral("1 = 1")
                             : QStringLiteral("answered_at BETWEEN :from AND :to");
    return pupil ? time + QStringLiteral(" AND pupil = :pupil") : time;
}

} // namespace

// A pupil's answers are for the teacher, not for the other accounts of the
// machine: a log made here, and the folder made for it, are the user's alone
// (SQLite gives its journals the log's own permissions).
void AnswerLog::createPrivately(const QString& path) const {
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const QFileInfo place(path);
    const QString folder = place.absolutePath();
    // Made by another copy of the program meanwhile, the folder is there.
    if (!QDir(folder).exists() &&
        (!QDir().mkpath(QFileInfo(folder).absolutePath()) ||
         !QDir().mkdir(folder, ownerOnly | QFile::ExeOwner)) &&
        !QDir(folder).exists())
        throw logError(name, QStringLiteral("its folder cannot be made"));
    if (place.exists()) {
        // A log an earlier Tallimo made readable by every account becomes
        // its user's alone; SQLite's journals follow it.
        constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup |
                                              QFile::ExeGroup | QFile::ReadOther |
                                              QFile::WriteOther | QFile::ExeOther;
        if (place.isFile() && (place.permissions() & others))
            QFile::setPermissions(path, ownerOnly);
        return;
    }
    QFile log(path);
    // Made by another copy of the program meanwhile, it is theirs as it is.
    if (!log.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly) && !QFileInfo::exists(path))
        throw logError(name, log.errorString());
}

AnswerLog::AnswerLog(const QString& path)
    : file(path), name(fileLogName(path)), connection(nextConnectionName()) {
    createPrivately(path);
    openConnection(QStringLiteral("QSQLITE"), [&](QSqlDatabase& database) {
        database.setDatabaseName(path);
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyMilliseconds));
    });
}

AnswerLog::AnswerLog(const SchoolServer& server)
    : name(schoolLogName(server)), connection(nextConnectionName()) {
    const QString driver = QStringLiteral("QPSQL");
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw logError(name, QStringLiteral("Qt's PostgreSQL driver is not installed "
                                            "(the package libqt6sql6-psql)"));
    if (server.port == 0)
        throw logError(name, QStringLiteral("Answer Log/Port holds no port number"));
    openConnection(driver, [&](QSqlDatabase& database) {
        database.setHostName(server.host);
        database.setPort(server.port);
        database.setDatabaseName(server.database);
        database.setUserName(server.user);
        // A server that is away is told soon, rather than after the
        // system's minutes of trying.
        database.setConnectOptions(
            QStringLiteral("connect_timeout=%1;application_name=Tallimo").arg(connectSeconds));
    });
}

void AnswerLog::openConnection(const QString& driver,
                               const std::function<void(QSqlDatabase&)>& setUp) {
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(driver, connection);
        setUp(database);
        if (!database.open()) {
            const QSqlError error = database.lastError();
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection);
            failWith(name, error);
        }
    }
    try {
        migrate();
    } catch (const TallimoError&) {
        closeConnection();
        throw;
    }
}

AnswerLog::~AnswerLog() {
    closeConnection();
}

void AnswerLog::closeConnection() {
    QSqlDatabase::database(connection, false).close();
    QSqlDatabase::removeDatabase(connection);
}

namespace {

// A statement is prepared when its first value is bound: one without values
// runs as it stands, since a server takes only queries and changes of rows
// as prepared statements, never a change of the layout.
class Statement {
public:
    Statement(const QString& connection, const QString& logName, const QString& text)
        : query(QSqlDatabase::database(connection, false)), logName(logName), text(text) {}

    Statement& bind(const QString& name, const QVariant& value) {
        if (!prepared && !query.prepare(text))
            fail();
        prepared = true;
        query.bindValue(name, value);
        return *this;
    }

    Statement& bindPeriod(Period period, const QDateTime& now, PupilChoice pupil = wholeClass) {
        if (const std::optional<qint64> start = periodStart(period, now)) {
            bind(QStringLiteral(":from"), *start);
            bind(QStringLiteral(":to"), now.toMSecsSinceEpoch());
        }
        if (pupil)
            bind(QStringLiteral(":pupil"), *pupil);
        return *this;
    }

    QSqlQuery& run() {
        if (!(prepared ? query.exec() : query.exec(text)))
            fail();
        return query;
    }

private:
    [[noreturn]] void fail() const { failWith(logName, query.lastError()); }

    QSqlQuery query;
    QString logName;
    QString text;
    bool prepared = false;
};

} // namespace

namespace {

// One step that brings a log's layout one version forward. Each runs in the
// transaction that re-reads the version, and may find its work begun by a
// copy of Tallimo from before these steps were named: it leaves be what is
// already there.
struct MigrationStep {
    int version;
    const char* name;
    void (AnswerLog::*apply)();
};

} // namespace

void AnswerLog::migrate() {
    static constexpr MigrationStep steps[] = {
        {1, "answers table", &AnswerLog::createAnswersTable},
        {2, "numbered tries", &AnswerLog::numberVersionOneAttempts},
        {3, "pupils", &AnswerLog::givePupilsTheirAnswers},
        {4, "answer ids", &AnswerLog::identifyAnswers},
    };
    const int found = readVersion();
    if (found > currentVersion)
        readOnly = true;
    if (found >= currentVersion)
        return;
    // Two copies starting at once both see the old version: the second waits
    // for the first's write lock and then finds the work done.
    writeInTransaction([&] {
        if (onServer())
            Statement(connection, name,
                      QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(migrationLockKey))
                .run();
        const int locked = readVersion();
        if (locked >= currentVersion)
            return;
        for (const MigrationStep& step : steps) {
            if (step.version <= locked)
                continue;
            try {
                (this->*step.apply)();
            } catch (const AnswerLogBusy&) {
                throw;
            } catch (const TallimoError& error) {
                if (onServer())
                    throw TallimoError(
                        QStringLiteral("%1 (it is not set up for this version of Tallimo: the "
                                       "school's admin sets it up with school-database.sql)")
                            .arg(error.message()));
                throw TallimoError(QStringLiteral("%1 (bringing it up to date: %2)")
                                       .arg(error.message(), QLatin1String(step.name)));
            }
        }
        writeVersion(currentVersion);
    });
}

// A file keeps its version in its header; a server, which has no such
// field, in a table of one row.
int AnswerLog::readVersion() {
    if (onServer()) {
        Statement table(connection, name,
                        QStringLiteral("SELECT 1 WHERE to_regclass('log_version') IS NOT NULL"));
        if (!table.run().next())
            return 0;
    }
    Statement versionQuery(connection, name,
                           onServer() ? QStringLiteral("SELECT MAX(version) FROM log_version")
                                      : QStringLiteral("PRAGMA user_version"));
    QSqlQuery& version = versionQuery.run();
    return version.next() ? version.value(0).toInt() : 0;
}

void AnswerLog::writeVersion(int version) {
    if (!onServer()) {
        Statement(connection, name, QStringLiteral("PRAGMA user_version = %1").arg(version)).run();
        return;
    }
    Statement(connection, name,
              QStringLiteral("CREATE TABLE IF NOT EXISTS log_version (version INTEGER NOT NULL)"))
        .run();
    Statement(connection, name, QStringLiteral("DELETE FROM log_version")).run();
    Statement(connection, name, QStringLiteral("INSERT INTO log_version VALUES (%1)").arg(version))
        .run();
}

void AnswerLog::writeInTransaction(const std::function<void()>& change) {
    QSqlDatabase database = QSqlDatabase::database(connection, false);
    // A file's writers queue for its lock from the start, so that two never
    // both read and then both write. A server's driver keeps its own
    // transactions, which take no prepared BEGIN.
    if (onServer()) {
        if (!database.transaction())
            failWith(name, database.lastError());
    } else {
        Statement(connection, name, QStringLiteral("BEGIN IMMEDIATE")).run();
    }
    try {
        change();
        if (onServer()) {
            if (!database.commit())
                failWith(name, database.lastError());
        } else {
            Statement(connection, name, QStringLiteral("COMMIT")).run();
        }
    } catch (...) {
        // A connection the server dropped has nothing left to take back.
        if (onServer() && database.isOpen())
            database.rollback();
        else
            QSqlQuery(database).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

bool AnswerLog::hasColumn(const QString& table, const QString& column) const {
    if (onServer()) {
        Statement columns(connection, name,
                          QStringLiteral("SELECT 1 FROM information_schema.columns WHERE "
                                         "table_schema = current_schema() AND table_name = :table "
                                         "AND column_name = :column"));
        return columns.bind(QStringLiteral(":table"), table)
            .bind(QStringLiteral(":column"), column)
            .run()
            .next();
    }
    Statement columns(connection, name, QStringLiteral("PRAGMA table_info(%1)").arg(table));
    QSqlQuery& rows = columns.run();
    while (rows.next()) {
        if (rows.value(1).toString() == column)
            return true;
    }
    return false;
}

void AnswerLog::createAnswersTable() {
    Statement(connection, name,
              QStringLiteral("CREATE TABLE IF NOT EXISTS answers (answered_at BIGINT NOT NULL, "
                             "operation INTEGER NOT NULL, level INTEGER NOT NULL, "
                             "question TEXT NOT NULL, chosen TEXT NOT NULL, "
                             "\"right\" INTEGER NOT NULL, seconds DOUBLE PRECISION NOT NULL)"))
        .run();
    Statement(connection, name,
              QStringLiteral("CREATE INDEX IF NOT EXISTS answers_by_time ON answers (answered_at)"))
        .run();
}

// A version-1 log did not say which answers belong to one asking. The
// practice screen logs every try at the question in view until one is right,
// and never puts the question just shown again, so an answer that follows a
// wrong one to the same question is that asking's next try.
void AnswerLog::numberVersionOneAttempts() {
    if (hasColumn(QStringLiteral("answers"), QStringLiteral("attempt")))
        return;
    Statement(connection, name,
              QStringLiteral("ALTER TABLE answers ADD COLUMN attempt INTEGER NOT NULL DEFAULT 1"))
        .run();
    // A school's log starts out at a later version: none of its answers
    // predates the numbering.
    if (onServer())
        return;
    Statement readRows(connection, name,
                       QStringLiteral("SELECT rowid, question, right FROM answers ORDER BY rowid"));
    QSqlQuery& rows = readRows.run();
    QList<std::pair<qint64, int>> laterTries;
    QString previousQuestion;
    bool previousWrong = false;
    int attempt = 1;
    while (rows.next()) {
        const QString question = rows.value(1).toString();
        attempt = previousWrong && question == previousQuestion ? attempt + 1 : 1;
        if (attempt > 1)
            laterTries.append({rows.value(0).toLongLong(), attempt});
        previousQuestion = question;
        previousWrong = rows.value(2).toInt() == 0;
    }
    Statement update(connection, name,
                     QStringLiteral("UPDATE answers SET attempt = :attempt WHERE rowid = :row"));
    for (const auto& [row, number] : laterTries)
        update.bind(QStringLiteral(":attempt"), number).bind(QStringLiteral(":row"), row).run();
}

// The answers of a log from before pupils belong to one child, or to a
// class nobody told apart: a first pupil, whom the teacher can rename.
void AnswerLog::givePupilsTheirAnswers() {
    Statement(connection, name,
              QStringLiteral("CREATE TABLE IF NOT EXISTS pupils (id %1 PRIMARY KEY, "
                             "name TEXT NOT NULL)")
                  .arg(onServer() ? QStringLiteral("BIGSERIAL") : QStringLiteral("INTEGER")))
        .run();
    if (!hasColumn(QStringLiteral("answers"), QStringLiteral("pupil"))) {
        Statement(connection, name,
                  QStringLiteral("ALTER TABLE answers ADD COLUMN pupil BIGINT "
                                 "REFERENCES pupils (id)"))
            .run();
    }
    Statement(connection, name,
              QStringLiteral("INSERT INTO pupils (name) SELECT :name WHERE EXISTS "
                             "(SELECT 1 FROM answers) AND NOT EXISTS (SELECT 1 FROM pupils)"))
        .bind(QStringLiteral(":name"), firstPupilName())
        .run();
    Statement(connection, name,
              QStringLiteral("UPDATE answers SET pupil = (SELECT MIN(id) FROM pupils) "
                             "WHERE pupil IS NULL"))
        .run();
    // One pupil's view reads by pupil, then by time; the tallies, of one
    // pupil or of the whole class, come from the second index alone.
    Statement(connection, name,
              QStringLiteral("CREATE INDEX IF NOT EXISTS answers_by_pupil ON answers "
                             "(pupil, answered_at)"))
        .run();
    Statement(connection, name,
              QStringLiteral("CREATE INDEX IF NOT EXISTS answers_tallied_by_pupil ON answers "
                             "(pupil, operation, level, \"right\", answered_at)"))
        .run();
}

// Answers sent on from a computer to the school's log carry the id they were
// given there, so that one sent again (its receipt was lost with the
// connection) is known and not taken twice: the id is the answers' one
// unique key, which receiving them relies on. Answers that wait to be sent are
// found by their own index, however long the log.
void AnswerLog::identifyAnswers() {
    if (!hasColumn(QStringLiteral("answers"), QStringLiteral("answer_id")))
        Statement(connection, name, QStringLiteral("ALTER TABLE answers ADD COLUMN answer_id TEXT"))
            .run();
    if (!hasColumn(QStringLiteral("answers"), QStringLiteral("sent")))
        Statement(connection, name,
                  QStringLiteral("ALTER TABLE answers ADD COLUMN sent INTEGER NOT NULL DEFAULT 1"))
            .run();
    Statement(connection, name,
              QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS answers_by_id ON answers "
                             "(answer_id)"))
        .run();
    Statement(connection, name,
              QStringLiteral("CREATE INDEX IF NOT EXISTS answers_waiting ON answers (sent) "
                             "WHERE sent = 0"))
        .run();
}

void AnswerLog::refuseWhenReadOnly() const {
    if (readOnly)
        throw logError(name, QStringLiteral("it was written by a newer version of Tallimo"));
}

QList<Pupil> AnswerLog::pupils() const {
    Statement readPupils(connection, name, QStringLiteral("SELECT id, name FROM pupils"));
    QSqlQuery& rows = readPupils.run();
    QList<Pupil> found;
    while (rows.next())
        found.append({rows.value(0).toLongLong(), rows.value(1).toString()});
    std::sort(found.begin(), found.end(), namedBefore);
    return found;
}

void AnswerLog::checkPupilName(const QString& pupilName, PupilChoice renamed) const {
    switch (pupilNameProblem(pupilName, pupils(), renamed)) {
    case PupilNameProblem::None:
        return;
    case PupilNameProblem::Empty:
        throw TallimoError(QStringLiteral("A pupil's name cannot be empty"));
    case PupilNameProblem::TooLong:
        throw TallimoError(
            QStringLiteral("A pupil's name has at most %1 characters").arg(longestPupilName));
    case PupilNameProblem::Taken:
        throw TallimoError(QStringLiteral("There is already a pupil called %1").arg(pupilName));
    }
}

Pupil AnswerLog::addPupil(const QString& pupilName) {
    refuseWhenReadOnly();
    Pupil added{0, pupilName};
    writeInTransaction([&] {
        checkPupilName(pupilName, std::nullopt);
        Statement insert(connection, name,
                         QStringLiteral("INSERT INTO pupils (name) VALUES (:name) RETURNING id"));
        QSqlQuery& row = insert.bind(QStringLiteral(":name"), pupilName).run();
        row.next();
        added.id = row.value(0).toLongLong();
    });
    return added;
}

void AnswerLog::renamePupil(PupilId pupil, const QString& pupilName) {
    refuseWhenReadOnly();
    writeInTransaction([&] {
        checkPupilName(pupilName, pupil);
        Statement(connection, name, QStringLiteral("UPDATE pupils SET name = :name WHERE id = :id"))
            .bind(QStringLiteral(":name"), pupilName)
            .bind(QStringLiteral(":id"), pupil)
            .run();
    });
}

void AnswerLog::removePupil(PupilId pupil) {
    refuseWhenReadOnly();
    writeInTransaction([&] { removePupilAndAnswers(pupil); });
}

void AnswerLog::removePupilAndAnswers(PupilId pupil) {
    Statement(connection, name, QStringLiteral("DELETE FROM answers WHERE pupil = :id"))
        .bind(QStringLiteral(":id"), pupil)
        .run();
    Statement(connection, name, QStringLiteral("DELETE FROM pupils WHERE id = :id"))
        .bind(QStringLiteral(":id"), pupil)
        .run();
}

namespace {

const QString answerColumns = QStringLiteral(
    "answered_at, operation, level, question, chosen, \"right\", seconds, attempt, pupil, "
    "answer_id");

// Binds every value of the answer; each statement finds the row of its pupil
// its own way.
void bindAnswer(Statement& statement, const LoggedAnswer& answer) {
    statement.bind(QStringLiteral(":at"), answer.answeredAt.toMSecsSinceEpoch())
        .bind(QStringLiteral(":operation"), storedNumber(answer.operation))
        .bind(QStringLiteral(":level"), storedNumber(answer.level))
        .bind(QStringLiteral(":question"), answer.question)
        .bind(QStringLiteral(":chosen"), answer.chosen)
        .bind(QStringLiteral(":right"), answer.right ? 1 : 0)
        .bind(QStringLiteral(":seconds"), answer.seconds)
        .bind(QStringLiteral(":attempt"), answer.attempt)
        .bind(QStringLiteral(":pupil"), answer.pupil ? QVariant(*answer.pupil) : QVariant())
        .bind(QStringLiteral(":id"), answer.id);
}

// The answers of the rows, which hold answerColumns in their order; a row
// whose numbers name no operation or level is left out.
QList<LoggedAnswer> answersOf(QSqlQuery& rows) {
    QList<LoggedAnswer> found;
    while (rows.next()) {
        const std::optional<Operation> operation = operationFromStoredNumber(rows.value(1).toInt());
        const std::optional<Level> level = levelFromStoredNumber(rows.value(2).toInt());
        if (!operation || !level)
            continue;
        const QVariant pupil = rows.value(8);
        found.append({QDateTime::fromMSecsSinceEpoch(rows.value(0).toLongLong()), *operation,
                      *level, rows.value(3).toString(), rows.value(4).toString(),
                      rows.value(5).toInt() != 0, rows.value(6).toDouble(), rows.value(7).toInt(),
                      pupil.isNull() ? std::nullopt : std::optional(pupil.toLongLong()),
                      rows.value(9).toString()});
    }
    return found;
}

} // namespace

void AnswerLog::appendAll(const QList<LoggedAnswer>& answers, Sending sending) {
    refuseWhenReadOnly();
    writeInTransaction([&] {
        // The school's pupils are the teacher's to make: this computer's
        // copy of its list never makes one of its own.
        if (sending == Sending::NotNeeded)
            Statement(connection, name,
                      QStringLiteral("INSERT INTO pupils (name) SELECT :name WHERE NOT EXISTS "
                                     "(SELECT 1 FROM pupils)"))
                .bind(QStringLiteral(":name"), firstPupilName())
                .run();
        // An answer is its pupil's, or, given before anyone was chosen, the
        // one pupil's when the log has one; never another child's. An answer
        // of a pupil no longer in the log, or of nobody among several, is
        // kept as no pupil's.
        Statement insert(connection, name,
                         QStringLiteral("INSERT INTO answers (%1, sent) VALUES (:at, :operation, "
                                        ":level, :question, :chosen, :right, :seconds, :attempt, "
                                        "(SELECT CASE WHEN given.pupil IS NULL THEN (SELECT CASE "
                                        "WHEN COUNT(*) = 1 THEN MIN(id) END FROM pupils) ELSE "
                                        "(SELECT id FROM pupils WHERE id = given.pupil) END FROM "
                                        "(SELECT CAST(:pupil AS BIGINT) AS pupil) AS given), "
                                        ":id, %2) ON CONFLICT DO NOTHING")
                             .arg(answerColumns)
                             .arg(sending == Sending::ToSchool ? 0 : 1));
        for (LoggedAnswer answer : answers) {
            if (answer.id.isEmpty())
                answer.id = newAnswerId();
            bindAnswer(insert, answer);
            insert.run();
        }
    });
}

QList<LoggedAnswer> AnswerLog::receive(const QList<LoggedAnswer>& answers) {
    refuseWhenReadOnly();
    QList<LoggedAnswer> held;
    writeInTransaction([&] {
        QSet<PupilId> known;
        for (const Pupil& pupil : pupils())
            known.insert(pupil.id);
        Statement insert(connection, name,
                         QStringLiteral("INSERT INTO answers (%1) SELECT :at, :operation, :level, "
                                        ":question, :chosen, :right, :seconds, :attempt, id, :id "
                                        "FROM pupils WHERE id = :pupil "
                                        "ON CONFLICT DO NOTHING")
                             .arg(answerColumns));
        for (const LoggedAnswer& answer : answers) {
            bindAnswer(insert, answer);
            // An answer of a known pupil that adds no row was taken before:
            // only its id can clash.
            if (insert.run().numRowsAffected() == 1 ||
                (answer.pupil && known.contains(*answer.pupil)))
                held.append(answer);
        }
    });
    return held;
}

QList<LoggedAnswer> AnswerLog::unsentAnswers(int count) const {
    Statement statement(connection, name,
                        QStringLiteral("SELECT %1 FROM answers WHERE sent = 0 AND pupil IN "
                                       "(SELECT id FROM pupils) ORDER BY %2 LIMIT :count")
                            .arg(answerColumns, insertionOrder()));
    return answersOf(statement.bind(QStringLiteral(":count"), count).run());
}

qint64 AnswerLog::unsentCount() const {
    Statement statement(connection, name,
                        QStringLiteral("SELECT COUNT(*) FROM answers WHERE sent = 0"));
    QSqlQuery& row = statement.run();
    return row.next() ? row.value(0).toLongLong() : 0;
}

void AnswerLog::markSent(const QList<LoggedAnswer>& answers) {
    refuseWhenReadOnly();
    writeInTransaction([&] {
        Statement update(connection, name,
                         QStringLiteral("UPDATE answers SET sent = 1 WHERE answer_id = :id"));
        for (const LoggedAnswer& answer : answers)
            update.bind(QStringLiteral(":id"), answer.id).run();
    });
}

void AnswerLog::mirrorPupils(const QList<Pupil>& school) {
    refuseWhenReadOnly();
    writeInTransaction([&] {
        for (const Pupil& pupil : pupils()) {
            if (!findPupil(school, pupil.id))
                removePupilAndAnswers(pupil.id);
        }
        Statement upsert(connection, name,
                         QStringLiteral("INSERT INTO pupils (id, name) VALUES (:id, :name) "
                                        "ON CONFLICT (id) DO UPDATE SET name = excluded.name"));
        for (const Pupil& pupil : school)
            upsert.bind(QStringLiteral(":id"), pupil.id)
                .bind(QStringLiteral(":name"), pupil.name)
                .run();
    });
}

// The order answers were logged in: a file numbers its rows; on a school's
// server, where rows have no such number, answers of one moment are told
// apart by their ids.
QString AnswerLog::insertionOrder() const {
    return onServer() ? QStringLiteral("answer_id") : QStringLiteral("rowid");
}

bool AnswerLog::mayReadAnswers() const {
    if (!onServer())
        return true;
    Statement statement(connection, name,
                        QStringLiteral("SELECT has_table_privilege('answers', 'SELECT')"));
    QSqlQuery& row = statement.run();
    return row.next() && row.value(0).toBool();
}

void AnswerLog::clear(PupilChoice pupil) {
    refuseWhenReadOnly();
    Statement(
        connection, name,
        QStringLiteral("DELETE FROM answers WHERE %1").arg(periodCondition(Period::AllTime, pupil)))
        .bindPeriod(Period::AllTime, QDateTime(), pupil)
        .run();
}

TallyTable AnswerLog::tally(Period period, const QDateTime& now, PupilChoice pupil) const {
    return tallyWhere(QStringLiteral("1 = 1"), period, now, pupil);
}

TallyTable AnswerLog::firstTryTally(Period period, const QDateTime& now, PupilChoice pupil) const {
    return tallyWhere(QStringLiteral("attempt = 1"), period, now, pupil);
}

TallyTable AnswerLog::tallyWhere(const QString& condition, Period period, const QDateTime& now,
                                 PupilChoice pupil) const {
    TallyTable table{};
    Statement statement(connection, name,
                        QStringLiteral("SELECT operation, level, SUM(\"right\"), COUNT(*) FROM "
                                       "answers WHERE %1 AND %2 GROUP BY operation, level")
                            .arg(periodCondition(period, pupil), condition));
    QSqlQuery& rows = statement.bindPeriod(period, now, pupil).run();
    while (rows.next()) {
        const std::optional<Operation> operation = operationFromStoredNumber(rows.value(0).toInt());
        const std::optional<Level> level = levelFromStoredNumber(rows.value(1).toInt());
        if (!operation || !level)
            continue;
        Tally& cell = table[positionOf(*operation)][positionOf(*level)];
        cell.right = rows.value(2).toLongLong();
        cell.wrong = rows.value(3).toLongLong() - cell.right;
    }
    return table;
}

FactsTable AnswerLog::multiplicationFacts(Period period, const QDateTime& now,
                                          PupilChoice pupil) const {
    FactsTable facts{};
    Statement statement(
        connection, name,
        QStringLiteral("SELECT question, SUM(\"right\"), COUNT(*) FROM answers WHERE "
                       "%1 AND operation = %2 AND level = %3 AND attempt = 1 "
                       "GROUP BY question")
            .arg(periodCondition(period, pupil))
            .arg(storedNumber(Operation::Multiplication))
            .arg(storedNumber(Level::One)));
    QSqlQuery& rows = statement.bindPeriod(period, now, pupil).run();
    while (rows.next()) {
        const std::optional<Operands> operands = operandsOf(rows.value(0).toString());
        if (!operands || operands->first > 9 || operands->second > 9)
            continue;
        Tally& cell = facts[std::size_t(operands->first - 1)][std::size_t(operands->second - 1)];
        cell.right = rows.value(1).toLongLong();
        cell.wrong = rows.value(2).toLongLong() - cell.right;
    }
    return facts;
}

FactBand factBand(const Tally& firstTries) {
    if (firstTries.total() == 0)
        return FactBand::NotTried;
    const double percent = firstTries.percentRight();
    if (percent < 50)
        return FactBand::BelowHalf;
    return percent < 80 ? FactBand::HalfToMost : FactBand::Most;
}

QList<DayAccuracy> AnswerLog::dailyAccuracy(const QDateTime& now, PupilChoice pupil) const {
    Statement statement(
        connection, name,
        QStringLiteral("SELECT answered_at, operation, level, \"right\" FROM answers "
                       "WHERE %1 ORDER BY answered_at")
            .arg(periodCondition(Period::LastThirtyDays, pupil)));
    QSqlQuery& rows = statement.bindPeriod(Period::LastThirtyDays, now, pupil).run();
    // Grouped here rather than in SQL, since days are the pupil's local days.
    QMap<std::pair<QDate, Operation>, Tally> byDay;
    while (rows.next()) {
        const std::optional<Operation> operation = operationFromStoredNumber(rows.value(1).toInt());
        if (!operation || !levelFromStoredNumber(rows.value(2).toInt()))
            continue;
        const QDate day = QDateTime::fromMSecsSinceEpoch(rows.value(0).toLongLong()).date();
        Tally& tally = byDay[{day, *operation}];
        (rows.value(3).toInt() ? tally.right : tally.wrong) += 1;
    }
    QList<DayAccuracy> series;
    for (auto entry = byDay.cbegin(); entry != byDay.cend(); ++entry)
        series.append({entry.key().first, entry.key().second, entry.value().percentRight()});
    return series;
}

namespace {

QList<QuestionToPractise> questionsToPractise(QSqlQuery& rows) {
    QList<QuestionToPractise> questions;
    while (rows.next()) {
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
QString practiceQuery(Period period, PupilChoice pupil, const QString& having,
                      const QString& order) {
    return QStringLiteral("SELECT question, COUNT(*) - SUM(\"right\"), "
                          "SUM(CASE WHEN attempt = 1 THEN 1 ELSE 0 END), "
                          "AVG(CASE WHEN \"right\" = 1 THEN seconds END) FROM answers WHERE %1 "
                          "GROUP BY question %2 ORDER BY %3 LIMIT :count")
        .arg(periodCondition(period, pupil), having, order);
}

} // namespace

QList<QuestionToPractise> AnswerLog::mostMissed(Period period, const QDateTime& now, int count,
                                                PupilChoice pupil) const {
    return questionsToPractise(
        Statement(connection, name,
                  practiceQuery(period, pupil, QStringLiteral("HAVING COUNT(*) > SUM(\"right\")"),
                                QStringLiteral("2 DESC, 4 DESC NULLS LAST, question")))
            .bindPeriod(period, now, pupil)
            .bind(QStringLiteral(":count"), count)
            .run());
}

QList<QuestionToPractise> AnswerLog::slowest(Period period, const QDateTime& now, int count,
                                             PupilChoice pupil) const {
    return questionsToPractise(
        Statement(connection, name,
                  practiceQuery(period, pupil, QStringLiteral("HAVING SUM(\"right\") > 0"),
                                QStringLiteral("4 DESC, question")))
            .bindPeriod(period, now, pupil)
            .bind(QStringLiteral(":count"), count)
            .run());
}

QList<LoggedAnswer> AnswerLog::answers(Period period, const QDateTime& now,
                                       PupilChoice pupil) const {
    Statement statement(connection, name,
                        QStringLiteral("SELECT %1 FROM answers WHERE %2 ORDER BY answered_at, %3")
                            .arg(answerColumns, periodCondition(period, pupil), insertionOrder()));
    return answersOf(statement.bindPeriod(period, now, pupil).run());
}

QList<PupilSummary> AnswerLog::classSummary(Period period, const QDateTime& now) const {
    QList<PupilSummary> summaries;
    QHash<PupilId, qsizetype> rowOf;
    for (const Pupil& pupil : pupils()) {
        rowOf.insert(pupil.id, summaries.size());
        summaries.append({pupil, 0, {}, std::nullopt});
    }
    // One pass over the period's answers, by the index on pupil and time.
    Statement statement(connection, name,
                        QStringLiteral("SELECT pupil, operation, SUM(\"right\"), COUNT(*), "
                                       "MAX(answered_at) FROM answers WHERE %1 AND operation "
                                       "BETWEEN 1 AND 4 AND level BETWEEN 1 AND 3 "
                                       "GROUP BY pupil, operation")
                            .arg(periodCondition(period)));
    QSqlQuery& rows = statement.bindPeriod(period, now).run();
    while (rows.next()) {
        const auto row = rowOf.constFind(rows.value(0).toLongLong());
        const std::optional<Operation> operation = operationFromStoredNumber(rows.value(1).toInt());
        if (row == rowOf.cend() || !operation)
            continue;
        PupilSummary& summary = summaries[*row];
        Tally& tally = summary.byOperation[positionOf(*operation)];
        tally.right = rows.value(2).toLongLong();
        tally.wrong = rows.value(3).toLongLong() - tally.right;
        summary.answers += tally.total();
        const QDateTime last = QDateTime::fromMSecsSinceEpoch(rows.value(4).toLongLong());
        if (!summary.lastPractised || *summary.lastPractised < last)
            summary.lastPractised = last;
    }
    return summaries;
}

namespace {

// A field a spreadsheet would read as a formula starts with an apostrophe,
// which the spreadsheet shows as text: a pupil called "=1+1" stays a name.
QString csvField(const QString& text) {
    static const QString formulaStarts = QStringLiteral("=+-@");
    const QString safe =
        !text.isEmpty() && formulaStarts.contains(text.front()) ? QLatin1Char('\'') + text : text;
    if (!safe.contains(QLatin1Char(',')) && !safe.contains(QLatin1Char('"')) &&
        !safe.contains(QLatin1Char('\n')) && !safe.contains(QLatin1Char('\r')))
        return safe;
    return QLatin1Char('"') + QString(safe).replace(QStringLiteral("\""), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// The operation by its name: its sign would start a formula.
QString operationWord(Operation operation) {
    static const std::array<QString, 4> words{
        QStringLiteral("addition"), QStringLiteral("subtraction"), QStringLiteral("multiplication"),
        QStringLiteral("division")};
    return words[positionOf(operation)];
}

} // namespace

QString answersAsCsv(const QList<LoggedAnswer>& answers, const QList<Pupil>& pupils) {
    QHash<PupilId, QString> names;
    for (const Pupil& pupil : pupils)
        names.insert(pupil.id, pupil.name);
    QString csv = QStringLiteral("time,pupil,operation,level,question,answer,right,seconds\r\n");
    for (const LoggedAnswer& answer : answers) {
        csv += QStringList{answer.answeredAt.toLocalTime().toString(Qt::ISODate),
                           csvField(answer.pupil ? names.value(*answer.pupil) : QString()),
                           operationWord(answer.operation),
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

std::unique_ptr<AnswerLog> openClassLog(const AnswerLogPlace& place) {
    if (place.school)
        return std::make_unique<AnswerLog>(*place.school);
    return std::make_unique<AnswerLog>(place.localPath);
}

// The first free name of "answers-<day>.sqlite", "answers-<day>-2.sqlite", ...
QString setAsidePath(const QString& path, const QDate& day) {
    const QFileInfo info(path);
    const QString stem =
        info.dir().filePath(info.completeBaseName() + QLatin1Char('-') + day.toString(Qt::ISODate));
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString candidate = stem + suffix;
    for (int number = 2; QFileInfo::exists(candidate); ++number)
        candidate = stem + QStringLiteral("-%1").arg(number) + suffix;
    return candidate;
}

QString setAnswerLogAside(const QString& path, const QDate& day) {
    const QString aside = setAsidePath(path, day);
    if (!QFile::rename(path, aside))
        throw logError(
            fileLogName(path),
            QStringLiteral("it cannot be renamed to %1").arg(QDir::toNativeSeparators(aside)));
    // A journal left beside the file belongs to it, not to the new log.
    for (const QString& companion : {QStringLiteral("-journal"), QStringLiteral("-wal")}) {
        if (QFileInfo::exists(path + companion))
            QFile::rename(path + companion, aside + companion);
    }
    return aside;
}
