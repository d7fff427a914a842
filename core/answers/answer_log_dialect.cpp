// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_log_dialect.h"

#include "core/answers/answer_log_internal.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QVariant>

using namespace answer_log_detail;

namespace {

// The server-wide lock two copies bringing a school's log up to date queue
// for: "Tallimo" in ASCII.
constexpr qint64 migrationLockKey = 0x54616c6c696d6f;

// A file's writers queue for its lock from the start, so that two never
// both read and then both write. A file keeps its version in its header.
class SqliteDialect : public AnswerLogDialect {
public:
    using AnswerLogDialect::AnswerLogDialect;

    // Without AUTOINCREMENT, SQLite numbers a new row one past the highest
    // row there is, and so gives a number again once its row is removed.
    QString numberedKey() const override {
        return QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    bool reusesPupilNumbers() const override {
        Statement table(connection, logName,
                        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND "
                                       "name = 'pupils'"));
        QSqlQuery& row = table.run();
        return row.next() && !row.value(0).toString().contains(QLatin1String("AUTOINCREMENT"),
                                                               Qt::CaseInsensitive);
    }
    bool keepPupilNumbers() const override {
        if (!reusesPupilNumbers())
            return false;
        run(QStringLiteral("CREATE TABLE pupils_numbered (%1, name TEXT NOT NULL)")
                .arg(numberedKey()));
        run(QStringLiteral("INSERT INTO pupils_numbered (id, name) SELECT id, name FROM pupils"));
        run(QStringLiteral("DROP TABLE pupils"));
        run(QStringLiteral("ALTER TABLE pupils_numbered RENAME TO pupils"));
        return true;
    }
    // A file numbers its rows.
    QString insertionOrder() const override { return QStringLiteral("rowid"); }

    void beginWriting() const override { run(QStringLiteral("BEGIN IMMEDIATE")); }
    void commit() const override { run(QStringLiteral("COMMIT")); }
    void rollBack() const override {
        QSqlQuery(QSqlDatabase::database(connection, false)).exec(QStringLiteral("ROLLBACK"));
    }
    // The write lock the transaction holds from its start keeps the second
    // copy waiting already.
    void waitForOtherMigrations() const override {}

    int readVersion() const override {
        Statement version(connection, logName, QStringLiteral("PRAGMA user_version"));
        QSqlQuery& row = version.run();
        return row.next() ? row.value(0).toInt() : 0;
    }
    void writeVersion(int version) const override {
        run(QStringLiteral("PRAGMA user_version = %1").arg(version));
    }
    bool hasColumn(const QString& table, const QString& column) const override {
        Statement columns(connection, logName, QStringLiteral("PRAGMA table_info(%1)").arg(table));
        QSqlQuery& rows = columns.run();
        while (rows.next()) {
            if (rows.value(1).toString() == column)
                return true;
        }
        return false;
    }
    // A file has no grants: whoever opens it reads it all.
    bool mayReadAnswers() const override { return true; }
    void waitForLocks(std::chrono::milliseconds longest) const override {
        run(QStringLiteral("PRAGMA busy_timeout = %1").arg(longest.count()));
    }
};

// A server, which has no header field for a version, keeps it in a table of
// one row. Its driver keeps its own transactions, which take no prepared
// BEGIN.
class PostgresDialect : public AnswerLogDialect {
public:
    using AnswerLogDialect::AnswerLogDialect;

    // A sequence never goes back.
    QString numberedKey() const override { return QStringLiteral("id BIGSERIAL PRIMARY KEY"); }
    bool reusesPupilNumbers() const override { return false; }
    bool keepPupilNumbers() const override { return false; }
    // Rows on a server have no number: answers of one moment are told apart
    // by their ids.
    QString insertionOrder() const override { return QStringLiteral("answer_id"); }

    void beginWriting() const override {
        QSqlDatabase database = QSqlDatabase::database(connection, false);
        if (!database.transaction())
            failWith(logName, database.lastError());
    }
    void commit() const override {
        QSqlDatabase database = QSqlDatabase::database(connection, false);
        if (!database.commit())
            failWith(logName, database.lastError());
    }
    // A connection the server dropped has nothing left to take back.
    void rollBack() const override {
        QSqlDatabase database = QSqlDatabase::database(connection, false);
        if (database.isOpen())
            database.rollback();
    }
    void waitForOtherMigrations() const override {
        run(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(migrationLockKey));
    }

    int readVersion() const override {
        Statement table(connection, logName,
                        QStringLiteral("SELECT 1 WHERE to_regclass('log_version') IS NOT NULL"));
        if (!table.run().next())
            return 0;
        Statement version(connection, logName,
                          QStringLiteral("SELECT MAX(version) FROM log_version"));
        QSqlQuery& row = version.run();
        return row.next() ? row.value(0).toInt() : 0;
    }
    void writeVersion(int version) const override {
        run(QStringLiteral("CREATE TABLE IF NOT EXISTS log_version (version INTEGER NOT NULL)"));
        run(QStringLiteral("DELETE FROM log_version"));
        run(QStringLiteral("INSERT INTO log_version VALUES (%1)").arg(version));
    }
    bool hasColumn(const QString& table, const QString& column) const override {
        Statement columns(connection, logName,
                          QStringLiteral("SELECT 1 FROM information_schema.columns WHERE "
                                         "table_schema = current_schema() AND table_name = :table "
                                         "AND column_name = :column"));
        return columns.bind(QStringLiteral(":table"), table)
            .bind(QStringLiteral(":column"), column)
            .run()
            .next();
    }
    // A pupils' login may only add answers.
    bool mayReadAnswers() const override {
        Statement privilege(connection, logName,
                            QStringLiteral("SELECT has_table_privilege('answers', 'SELECT')"));
        QSqlQuery& row = privilege.run();
        return row.next() && row.value(0).toBool();
    }
    void waitForLocks(std::chrono::milliseconds longest) const override {
        run(QStringLiteral("SET lock_timeout = %1").arg(longest.count()));
    }
};

} // namespace

void AnswerLogDialect::run(const QString& text) const {
    Statement(connection, logName, text).run();
}

std::unique_ptr<AnswerLogDialect> AnswerLogDialect::sqlite(const QString& connection,
                                                           const QString& logName) {
    return std::make_unique<SqliteDialect>(connection, logName);
}

std::unique_ptr<AnswerLogDialect> AnswerLogDialect::postgres(const QString& connection,
                                                             const QString& logName) {
    return std::make_unique<PostgresDialect>(connection, logName);
}
