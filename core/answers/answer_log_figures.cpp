// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_log.h"

#include "core/answers/answer_log_dialect.h"
#include "core/answers/answer_log_internal.h"
#include "core/questions/question_generator.h"

#include <QHash>
#include <QMap>
#include <QVariant>

using namespace answer_log_detail;

// Every answer counts here: the condition "1 = 1" keeps all rows and still leaves tallyWhere's
// "WHERE %1 AND %2" a valid clause.
TallyTable AnswerLog::tally(Period period, const QDateTime& now, PupilChoice pupil) const {
    return tallyWhere(QStringLiteral("1 = 1"), period, now, pupil);
}

// Only each asking's first try counts, so wrong, wrong, right at one question gives 1 wrong and 0
// right here, against 1 right and 2 wrong in tally.
TallyTable AnswerLog::firstTryTally(Period period, const QDateTime& now, PupilChoice pupil) const {
    return tallyWhere(QStringLiteral("attempt = 1"), period, now, pupil);
}

// The condition is spliced into the SQL text rather than bound, so callers pass fixed text. The
// table starts all zero, so an operation and level with no answers in the period keeps a zero
// cell.
TallyTable AnswerLog::tallyWhere(const QString& condition, Period period, const QDateTime& now,
                                 PupilChoice pupil) const {
    TallyTable table{};
    Statement statement(connection, name,
                        QStringLiteral("SELECT operation, level, SUM(\"right\"), COUNT(*) FROM "
                                       "answers WHERE %1 AND %2 GROUP BY operation, level")
                            .arg(periodCondition(period, pupil), condition));
    // The period and pupil must be the ones given to periodCondition above, or the statement would
    // name :from, :to or :pupil without binding them.
    QSqlQuery& rows = statement.bindPeriod(period, now, pupil).run();
    while (rows.next()) {
        const std::optional<Operation> operation = operationFromStoredNumber(rows.value(0).toInt());
        const std::optional<Level> level = levelFromStoredNumber(rows.value(1).toInt());
        // Rows whose stored numbers name no known operation or level are left out of the table.
        if (!operation || !level)
            continue;
        Tally& cell = table[positionOf(*operation)][positionOf(*level)];
        cell.right = rows.value(2).toLongLong();
        // Wrong is derived from the count: 10 answers with SUM("right") of 7 leave 3 wrong.
        cell.wrong = rows.value(3).toLongLong() - cell.right;
    }
    return table;
}

FactsTable AnswerLog::multiplicationFacts(Period period, const QDateTime& now,
                                          PupilChoice pupil) const {
    // Only first tries at level One multiplication count, one row per question text, so the same
    // operands asked again add to one cell.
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
        // Only operands up to 9 fit the table. Operands (3, 7) land in facts[2][6].
        if (!operands || operands->first > 9 || operands->second > 9)
            continue;
        Tally& cell = facts[std::size_t(operands->first - 1)][std::size_t(operands->second - 1)];
        cell.right = rows.value(1).toLongLong();
        cell.wrong = rows.value(2).toLongLong() - cell.right;
    }
    return facts;
}

FactBand factBand(const Tally& firstTries) {
    // A fact never tried is told apart from one always missed, which would also have 0 percent
    // right.
    if (firstTries.total() == 0)
        return FactBand::NotTried;
    const double percent = firstTries.percentRight();
    // The bands split at 50 and 80 percent. 4 of 10 right is BelowHalf, exactly 5 of 10 is
    // HalfToMost, and 8 of 10 is Most, since 80 is not below 80.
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
    // The rows come back one answer each, so a month of answers is read in full.
    QSqlQuery& rows = statement.bindPeriod(Period::LastThirtyDays, now, pupil).run();
    // Grouped here rather than in SQL, since days are the pupil's local days.
    QMap<std::pair<QDate, Operation>, Tally> byDay;
    while (rows.next()) {
        const std::optional<Operation> operation = operationFromStoredNumber(rows.value(1).toInt());
        // The level is only checked for being known; days are grouped by operation alone, so all
        // levels pool into one figure.
        if (!operation || !levelFromStoredNumber(rows.value(2).toInt()))
            continue;
        // The day is taken from the answer's moment in local time, so an answer near midnight
        // falls on the local date, not the UTC one.
        const QDate day = QDateTime::fromMSecsSinceEpoch(rows.value(0).toLongLong()).date();
        Tally& tally = byDay[{day, *operation}];
        (rows.value(3).toInt() ? tally.right : tally.wrong) += 1;
    }
    QList<DayAccuracy> series;
    // QMap keeps its keys sorted, so the series runs by date, and by operation within a day.
    for (auto entry = byDay.cbegin(); entry != byDay.cend(); ++entry)
        series.append({entry.key().first, entry.key().second, entry.value().percentRight()});
    return series;
}

namespace {

// Which questions a list to practise keeps, and in what order.
struct PracticeList {
    // Spliced after GROUP BY as the HAVING clause.
    const char* having;
    // ORDER BY by column position in practiceQuery: 2 is the wrong answers, 4 the average seconds.
    // Ties end on question so the order is repeatable.
    const char* order;
};
// The questions answered wrong, most often first, the slower to their right
// answer first among equals.
constexpr PracticeList mostMissedFirst{"HAVING COUNT(*) > SUM(\"right\")",
                                       "2 DESC, 4 DESC NULLS LAST, question"};
// The questions answered right, the slowest to their right answer first.
constexpr PracticeList slowestFirst{"HAVING SUM(\"right\") > 0", "4 DESC, question"};

// Each question's wrong answers, askings and average time to its right
// answer: the seconds of a right answer run from the question coming into
// view, so they hold the wrong tries before it too.
QString practiceQuery(Period period, PupilChoice pupil, const PracticeList& list) {
    // Column 3 counts askings by their first tries. AVG skips the NULL that the CASE gives for
    // wrong answers, so wrong, wrong, right gives 2 wrong, 1 asking and the right answer's
    // seconds. A question never answered right has a NULL average.
    return QStringLiteral("SELECT question, COUNT(*) - SUM(\"right\"), "
                          "SUM(CASE WHEN attempt = 1 THEN 1 ELSE 0 END), "
                          "AVG(CASE WHEN \"right\" = 1 THEN seconds END) FROM answers WHERE %1 "
                          "GROUP BY question %2 ORDER BY %3 LIMIT :count")
        .arg(periodCondition(period, pupil), QLatin1String(list.having), QLatin1String(list.order));
}

// The first `count` questions of the period's practiceQuery.
QList<QuestionToPractise> questionsToPractise(Statement practice, Period period,
                                              const QDateTime& now, int count, PupilChoice pupil) {
    QSqlQuery& rows =
        practice.bindPeriod(period, now, pupil).bind(QStringLiteral(":count"), count).run();
    QList<QuestionToPractise> questions;
    while (rows.next()) {
        const QVariant seconds = rows.value(3);
        questions.append({rows.value(0).toString(), rows.value(1).toLongLong(),
                          rows.value(2).toLongLong(),
                          seconds.isNull() ? std::nullopt : std::optional(seconds.toDouble())});
    }
    return questions;
}

} // namespace

QList<QuestionToPractise> AnswerLog::mostMissed(Period period, const QDateTime& now, int count,
                                                PupilChoice pupil) const {
    // Keeps only questions with at least one wrong answer in the period.
    return questionsToPractise(
        Statement(connection, name, practiceQuery(period, pupil, mostMissedFirst)), period, now,
        count, pupil);
}

QList<QuestionToPractise> AnswerLog::slowest(Period period, const QDateTime& now, int count,
                                             PupilChoice pupil) const {
    // Keeps only questions answered right at least once, so each has an average time.
    return questionsToPractise(
        Statement(connection, name, practiceQuery(period, pupil, slowestFirst)), period, now, count,
        pupil);
}

QList<LoggedAnswer> AnswerLog::answers(Period period, const QDateTime& now,
                                       PupilChoice pupil) const {
    // Answers logged at the same millisecond come back in the order they were logged, by the
    // dialect's insertion column.
    Statement statement(
        connection, name,
        QStringLiteral("SELECT %1 FROM answers WHERE %2 ORDER BY answered_at, %3")
            .arg(answerColumns, periodCondition(period, pupil), dialect->insertionOrder()));
    return answersOf(statement.bindPeriod(period, now, pupil).run());
}

QList<PupilSummary> AnswerLog::classSummary(Period period, const QDateTime& now) const {
    QList<PupilSummary> summaries;
    QHash<PupilId, qsizetype> rowOf;
    // Every pupil gets a row, even one with no answers in the period: zero tallies and no last
    // practice. The rows keep pupils()'s name order.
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
    // No pupil is bound, so the whole class is read.
    QSqlQuery& rows = statement.bindPeriod(period, now).run();
    while (rows.next()) {
        const auto row = rowOf.constFind(rows.value(0).toLongLong());
        const std::optional<Operation> operation = operationFromStoredNumber(rows.value(1).toInt());
        // Rows for a pupil id not in pupils() are skipped.
        if (row == rowOf.cend() || !operation)
            continue;
        PupilSummary& summary = summaries[*row];
        Tally& tally = summary.byOperation[positionOf(*operation)];
        tally.right = rows.value(2).toLongLong();
        tally.wrong = rows.value(3).toLongLong() - tally.right;
        // A pupil's total adds up over operations: 5 additions and 3 subtractions make 8.
        summary.answers += tally.total();
        const QDateTime last = QDateTime::fromMSecsSinceEpoch(rows.value(4).toLongLong());
        // Each operation brings its own latest moment, and the summary keeps the latest of them.
        if (!summary.lastPractised || *summary.lastPractised < last)
            summary.lastPractised = last;
    }
    return summaries;
}
