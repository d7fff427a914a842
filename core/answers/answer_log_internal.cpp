// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_log_internal.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QVariant>
#include <optional>

namespace answer_log_detail {

namespace {

// SQLite's codes for a file another connection holds locked.
bool isBusy(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    // The native code is text, so it is compared as text.
    return code == QLatin1String("5") || code == QLatin1String("6");
}

// The first moment of the period in milliseconds since the epoch; none for
// all time.
std::optional<qint64> periodStart(Period period, const QDateTime& now) {
    // Days start at local midnight. Seven days run from six days before today, so today is the
    // seventh, and thirty days run from 29 days back.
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
    // For all time there is no start, so bindPeriod binds no times.
    return std::nullopt;
}

} // namespace

QString fileLogName(const QString& path) {
    return QStringLiteral("the answer log %1").arg(QDir::toNativeSeparators(path));
}

TallimoError logError(const QString& name, const QString& detail) {
    return TallimoError(QStringLiteral("Cannot use %1: %2").arg(name, detail));
}

// The database's own words, on one line; the driver's are only a fallback,
// since they say no more than that something failed.
void failWith(const QString& name, const QSqlError& error) {
    // simplified() folds the database's lines into one, with single spaces.
    const QString databaseWords = error.databaseText().simplified();
    const QString detail = databaseWords.isEmpty() ? error.text() : databaseWords;
    if (isBusy(error))
        throw AnswerLogBusy(logError(name, detail).message());
    throw logError(name, detail);
}

QString periodCondition(Period period, PupilChoice pupil) {
    // BETWEEN includes both ends, so an answer at exactly `now` is kept.
    const QString time = period == Period::AllTime
                             ? QStringLiteral("1 = 1")
                             : QStringLiteral("answered_at BETWEEN :from AND :to");
    return pupil ? time + QStringLiteral(" AND pupil = :pupil") : time;
}

Statement::Statement(const QString& connection, const QString& logName, const QString& text)
    : query(QSqlDatabase::database(connection, false)), logName(logName), text(text) {}

Statement& Statement::bind(const QString& name, const QVariant& value) {
    // The text is prepared once, at the first bind, and later binds reuse it. A failing prepare
    // throws through fail().
    if (!prepared && !query.prepare(text))
        fail();
    prepared = true;
    query.bindValue(name, value);
    return *this;
}

Statement& Statement::bindPeriod(Period period, const QDateTime& now, PupilChoice pupil) {
    // The binds follow the same choices as periodCondition, so they bind exactly the names it put
    // in the text.
    if (const std::optional<qint64> start = periodStart(period, now)) {
        bind(QStringLiteral(":from"), *start);
        bind(QStringLiteral(":to"), now.toMSecsSinceEpoch());
    }
    if (pupil)
        bind(QStringLiteral(":pupil"), *pupil);
    return *this;
}

QSqlQuery& Statement::run() {
    // A statement with values runs prepared; one without runs its text as it stands.
    if (!(prepared ? query.exec() : query.exec(text)))
        fail();
    return query;
}

void Statement::fail() const {
    failWith(logName, query.lastError());
}

const QString answerColumns = QStringLiteral(
    "answered_at, operation, level, question, chosen, \"right\", seconds, attempt, pupil, "
    "answer_id");

QList<LoggedAnswer> answersOf(QSqlQuery& rows) {
    QList<LoggedAnswer> found;
    while (rows.next()) {
        const std::optional<Operation> operation = operationFromStoredNumber(rows.value(1).toInt());
        const std::optional<Level> level = levelFromStoredNumber(rows.value(2).toInt());
        if (!operation || !level)
            continue;
        // A NULL pupil becomes no pupil.
        const QVariant pupil = rows.value(8);
        // Any nonzero "right" counts as right.
        found.append({QDateTime::fromMSecsSinceEpoch(rows.value(0).toLongLong()), *operation,
                      *level, rows.value(3).toString(), rows.value(4).toString(),
                      rows.value(5).toInt() != 0, rows.value(6).toDouble(), rows.value(7).toInt(),
                      pupil.isNull() ? std::nullopt : std::optional(pupil.toLongLong()),
                      rows.value(9).toString()});
    }
    return found;
}

} // namespace answer_log_detail
