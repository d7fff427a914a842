// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_log.h"

#include "core/answers/answer_log_dialect.h"
#include "core/answers/answer_log_internal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <atomic>
#include <utility>

using namespace answer_log_detail;

namespace {

constexpr int connectSeconds = 5;

QString nextConnectionName() {
    static std::atomic<int> made{0};
    return QStringLiteral("answer-log-%1").arg(++made);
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

AnswerLog::AnswerLog(const QString& path, QString firstPupilName,
                     std::chrono::milliseconds lockWait)
    : file(path), firstPupil(std::move(firstPupilName)), name(fileLogName(path)),
      connection(nextConnectionName()), dialect(AnswerLogDialect::sqlite(connection, name)) {
    createPrivately(path);
    openConnection(QStringLiteral("QSQLITE"), [&](QSqlDatabase& database) {
        database.setDatabaseName(path);
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(lockWait.count()));
    });
    lockWaitSet = lockWait;
}

void AnswerLog::waitForLocks(std::chrono::milliseconds longest) {
    if (lockWaitSet == longest)
        return;
    dialect->waitForLocks(longest);
    lockWaitSet = longest;
}

AnswerLog::AnswerLog(const SchoolServer& server, QString firstPupilName)
    : firstPupil(std::move(firstPupilName)), name(schoolLogName(server)),
      connection(nextConnectionName()), dialect(AnswerLogDialect::postgres(connection, name)) {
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

void AnswerLog::writeInTransaction(const std::function<void()>& change) {
    dialect->beginWriting();
    try {
        change();
        dialect->commit();
    } catch (...) {
        dialect->rollBack();
        throw;
    }
}

void AnswerLog::refuseWhenReadOnly() const {
    if (readOnly)
        throw logError(name, QStringLiteral("it was written by a newer version of Tallimo"));
}

bool AnswerLog::mayReadAnswers() const {
    return dialect->mayReadAnswers();
}

std::unique_ptr<AnswerLog> openClassLog(const AnswerLogPlace& place,
                                        const QString& firstPupilName) {
    if (place.school)
        return std::make_unique<AnswerLog>(*place.school, firstPupilName);
    return std::make_unique<AnswerLog>(place.localPath, firstPupilName);
}
