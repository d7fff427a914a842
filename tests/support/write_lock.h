// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// Another program holding the log's write lock: a backup, a second copy.
class WriteLock {
public:
    // Its own named connection holds an exclusive transaction, so SQLite refuses other writers to
    // this file until release rolls it back.
    explicit WriteLock(const QString& path) {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", name);
        database.setDatabaseName(path);
        database.open();
        QSqlQuery(database).exec("BEGIN EXCLUSIVE");
    }
    ~WriteLock() { release(); }
    void release() {
        // Release removes the connection, so a destructor that follows an explicit release returns
        // here.
        if (!QSqlDatabase::contains(name))
            return;
        QSqlDatabase database = QSqlDatabase::database(name, false);
        QSqlQuery(database).exec("ROLLBACK");
        database.close();
        // The handle is dropped first because removeDatabase expects no QSqlDatabase still
        // referring to the connection.
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }

private:
    const QString name = QStringLiteral("write lock");
};
