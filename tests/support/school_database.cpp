// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/school_database.h"

#include "core/error.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QUuid>
#include <functional>

namespace {

QString environment(const char* name) {
    const QString value = qEnvironmentVariable(name);
    // An empty variable counts the same as an unset one.
    if (value.isEmpty())
        throw TallimoError(QStringLiteral("%1 is not set: run the test through CTest, which "
                                          "starts the tests' PostgreSQL cluster")
                               .arg(QLatin1String(name)));
    return value;
}

SchoolServer clusterServer(const QString& database, const QString& user) {
    // A port that is not a number turns into 0.
    return {environment("TALLIMO_TEST_POSTGRES_HOST"),
            environment("TALLIMO_TEST_POSTGRES_PORT").toInt(), database, user};
}

// Runs the statements on a connection of their own, closed after them, and
// gives the rows of the last.
QString runAs(const SchoolServer& server, const QString& statements) {
    QStringList rows;
    // A fresh name per call keeps connections made at the same time apart.
    const QString connection = QUuid::createUuid().toString();
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        database.setHostName(server.host);
        database.setPort(server.port);
        database.setDatabaseName(server.database);
        database.setUserName(server.user);
        if (!database.open())
            throw TallimoError(database.lastError().text());
        QSqlQuery query(database);
        if (!query.exec(statements))
            throw TallimoError(query.lastError().text() + QStringLiteral(": ") + statements);
        while (query.next()) {
            QStringList columns;
            for (int column = 0; column < query.record().count(); ++column)
                columns.append(query.value(column).toString());
            // Columns are joined by '|' and rows by '\n', e.g. the rows (1, a) and (2, b) give
            // "1|a\n2|b".
            rows.append(columns.join(QLatin1Char('|')));
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return rows.join(QLatin1Char('\n'));
}

} // namespace

QString TestSchoolDatabase::superuser() {
    return environment("TALLIMO_TEST_POSTGRES_SUPERUSER");
}

TestSchoolDatabase::TestSchoolDatabase(Layout layout)
    : name(QStringLiteral("tallimo_test_") + QUuid::createUuid().toString(QUuid::Id128).left(16)) {
    // The database is created from the cluster's postgres database as the superuser, because it
    // cannot yet be connected to.
    runAs(clusterServer(QStringLiteral("postgres"), superuser()),
          QStringLiteral("CREATE DATABASE %1").arg(name));
    // Any other layout leaves the database empty.
    if (layout == Layout::AsASchool)
        setUpAsASchool();
}

TestSchoolDatabase::~TestSchoolDatabase() {
    // Errors are caught and only logged, because an exception leaving a destructor would end the
    // test process.
    try {
        const SchoolServer maintenance = clusterServer(QStringLiteral("postgres"), superuser());
        // FORCE drops the database even while connections are still open on it.
        runAs(maintenance, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        // The roles are dropped after the database, whose objects may depend on them.
        for (const QString& login : {pupilsLogin(), teachersLogin()})
            runAs(maintenance, QStringLiteral("DROP ROLE IF EXISTS %1").arg(login));
    } catch (const TallimoError& error) {
        qWarning("%s", qPrintable(error.message()));
    }
}

SchoolServer TestSchoolDatabase::server(const QString& user) const {
    return clusterServer(name, user);
}

void TestSchoolDatabase::run(const QString& statements) const {
    runAs(asAdmin(), statements);
}

QString TestSchoolDatabase::select(const QString& query) const {
    return runAs(asAdmin(), query);
}

void TestSchoolDatabase::setUpAsASchool() const {
    QProcess psql;
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("--quiet"), QStringLiteral("--host"), asAdmin().host,
                QStringLiteral("--username"), superuser(), QStringLiteral("--dbname"), name,
                QStringLiteral("--file"),
                QStringLiteral(TALLIMO_SOURCE_FOLDER "/scripts/school-database.sql")});
    // Fails when psql has not finished within 60 seconds or exits nonzero, and passes on its error
    // output.
    if (!psql.waitForFinished(60000) || psql.exitCode() != 0)
        throw TallimoError(QStringLiteral("school-database.sql failed: ") +
                           QString::fromUtf8(psql.readAllStandardError()));
    // Makes one login role in each of the tallimo_pupils and tallimo_teachers groups that the
    // script set up.
    run(QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE tallimo_pupils; "
                       "CREATE ROLE %2 LOGIN IN ROLE tallimo_teachers")
            .arg(pupilsLogin(), teachersLogin()));
}
