// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/test_answer_log.h"

#include "core/error.h"
#include "tests/support/raw_connection.h"

// With onServer false no database object is made, so every method below takes the file branch and
// works on answers.sqlite inside the temporary folder.
TestAnswerLog::TestAnswerLog(bool onServer)
    : database(onServer ? std::make_unique<TestSchoolDatabase>() : nullptr) {}

QString TestAnswerLog::filePath() const {
    return folder.filePath(QStringLiteral("answers.sqlite"));
}

// Each call builds a further AnswerLog on the same storage. On the server it logs in as the
// superuser, who may make the layout; otherwise it opens the file, which need not exist yet.
std::unique_ptr<AnswerLog> TestAnswerLog::open(const QString& firstPupilName) const {
    if (database)
        return std::make_unique<AnswerLog>(database->asAdmin(), firstPupilName);
    return std::make_unique<AnswerLog>(filePath(), firstPupilName);
}

// The server's own run throws on failure. A file goes through a fresh RawConnection for each
// statement, and its false result is turned into the program's error here.
void TestAnswerLog::run(const QString& statement) const {
    if (database)
        database->run(statement);
    else if (!RawConnection(filePath()).run(statement))
        throw TallimoError(QStringLiteral("The log's file refused: %1").arg(statement));
}

QVariant TestAnswerLog::value(const QString& query) const {
    // The server answers with rows whose columns are joined by '|', so the first section is the
    // first column of the first row; e.g. "7|x" gives "7".
    if (database)
        return database->select(query).section(QLatin1Char('|'), 0, 0);
    return RawConnection(filePath()).value(query);
}

// A file keeps it in its header, a server in a table of one row.
int TestAnswerLog::version() const {
    return value(database ? QStringLiteral("SELECT MAX(version) FROM log_version")
                          : QStringLiteral("PRAGMA user_version"))
        .toInt();
}

void TestAnswerLog::setVersion(int version) const {
    // A file keeps the number in its header. The server's table is made when missing and emptied
    // before the insert, so it holds the one row that version() reads back through MAX.
    if (!database) {
        run(QStringLiteral("PRAGMA user_version = %1").arg(version));
        return;
    }
    run(QStringLiteral("CREATE TABLE IF NOT EXISTS log_version (version INTEGER NOT NULL)"));
    run(QStringLiteral("DELETE FROM log_version"));
    run(QStringLiteral("INSERT INTO log_version VALUES (%1)").arg(version));
}

QStringList questionsOf(const QList<LoggedAnswer>& answers) {
    QStringList questions;
    for (const LoggedAnswer& answer : answers)
        questions.append(answer.question);
    return questions;
}
