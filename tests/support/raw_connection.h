// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// A raw connection to the file, as another program or an older Tallimo has.
class RawConnection {
public:
    explicit RawConnection(const QString& path, const QString& name = QStringLiteral("raw"))
        : name(name) {
        // A second live connection needs its own name, since adding one under a name already in
        // use replaces the first; a failed open goes unreported here, and later run calls then
        // return false.
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", name);
        database.setDatabaseName(path);
        database.open();
    }
    ~RawConnection() {
        // Passing false fetches the connection without trying to open it again.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    bool run(const QString& statement) const {
        QSqlQuery query(QSqlDatabase::database(name, false));
        return query.exec(statement);
    }
    QVariant value(const QString& statement) const {
        QSqlQuery query(QSqlDatabase::database(name, false));
        // Gives the first column of the first row, or a null QVariant when the statement fails or
        // returns no rows.
        return query.exec(statement) && query.next() ? query.value(0) : QVariant();
    }

private:
    QString name;
};
