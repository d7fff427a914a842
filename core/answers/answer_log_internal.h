// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the answer log's files share, and no one else uses: how its failures
// are told, and how its statements are run.

#include "core/answers/answer_log.h"
#include "core/error.h"

#include <QList>
#include <QSqlQuery>
#include <QString>

class QSqlError;

namespace answer_log_detail {

QString fileLogName(const QString& path);
TallimoError logError(const QString& name, const QString& detail);
// Throws the failure as the program's error naming the log, or as
// AnswerLogBusy for a file another connection holds locked.
[[noreturn]] void failWith(const QString& name, const QSqlError& error);

// The WHERE clause that keeps a period's answers of the chosen pupil, with
// its values bound by Statement::bindPeriod.
QString periodCondition(Period period, PupilChoice pupil = wholeClass);

// A statement is prepared when its first value is bound: one without values
// runs as it stands, since a server takes only queries and changes of rows
// as prepared statements, never a change of the layout.
class Statement {
public:
    Statement(const QString& connection, const QString& logName, const QString& text);

    Statement& bind(const QString& name, const QVariant& value);
    Statement& bindPeriod(Period period, const QDateTime& now, PupilChoice pupil = wholeClass);
    QSqlQuery& run();

private:
    [[noreturn]] void fail() const;

    QSqlQuery query;
    QString logName;
    QString text;
    bool prepared = false;
};

// The columns an answer is written and read back with, in this order.
extern const QString answerColumns;
// The answers of the rows, which hold answerColumns in their order; a row
// whose numbers name no operation or level is left out.
QList<LoggedAnswer> answersOf(QSqlQuery& rows);

} // namespace answer_log_detail
