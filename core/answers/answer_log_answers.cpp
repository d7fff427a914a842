// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_log.h"

#include "core/answers/answer_log_dialect.h"
#include "core/answers/answer_log_internal.h"

#include <QSet>
#include <QVariant>

using namespace answer_log_detail;

namespace {

// Binds every value of the answer; each statement finds the row of its pupil
// its own way.
void bindAnswer(Statement& statement, const LoggedAnswer& answer) {
    // The time is stored as milliseconds since the epoch and rightness as 1 or 0; an answer with
    // no pupil binds SQL NULL, which the append statement turns into the log's one pupil or leaves
    // as no pupil's, while the receive statement matches no pupil row with it and so adds nothing.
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

} // namespace

// The read-only check comes before any transaction opens, so a newer log is refused without taking
// its write lock.
void AnswerLog::appendAll(const QList<LoggedAnswer>& answers, Sending sending) {
    refuseWhenReadOnly();
    // The first pupil's row and every answer share this one transaction: a throw from any insert
    // rolls all of them back, including that pupil.
    writeInTransaction([&] {
        // The school's pupils are the teacher's to make: this computer's
        // copy of its list never makes one of its own.
        if (sending == Sending::NotNeeded)
            Statement(connection, name,
                      QStringLiteral("INSERT INTO pupils (name) SELECT :name WHERE NOT EXISTS "
                                     "(SELECT 1 FROM pupils)"))
                .bind(QStringLiteral(":name"), firstPupil)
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
        // Each answer is copied, so an id made here fills the copy and the caller's list keeps its
        // empty id.
        for (LoggedAnswer answer : answers) {
            if (answer.id.isEmpty())
                answer.id = newAnswerId();
            // The one prepared insert is bound again and run for each answer, in the list's order.
            bindAnswer(insert, answer);
            insert.run();
        }
    });
}

// Answers of no pupil never reach the result: their NULL pupil matches no row of pupils, and the
// known test needs a pupil.
QList<LoggedAnswer> AnswerLog::receive(const QList<LoggedAnswer>& answers) {
    refuseWhenReadOnly();
    QList<LoggedAnswer> held;
    writeInTransaction([&] {
        // The known pupils are read inside the transaction, before any insert, so they are the set
        // the inserts are checked against.
        QSet<PupilId> known;
        for (const Pupil& pupil : pupils())
            known.insert(pupil.id);
        // The insert draws its pupil from the pupils table, so an answer of a pupil the log lacks
        // makes no row at all.
        Statement insert(connection, name,
                         QStringLiteral("INSERT INTO answers (%1) SELECT :at, :operation, :level, "
                                        ":question, :chosen, :right, :seconds, :attempt, id, :id "
                                        "FROM pupils WHERE id = :pupil "
                                        "ON CONFLICT DO NOTHING")
                             .arg(answerColumns));
        // For example, with pupil 7 in the log and pupil 9 removed: a new answer of 7 adds a row
        // and is held; a repeat of it adds none but 7 is known, so it is held again; an answer of
        // 9 adds none and is left out.
        for (const LoggedAnswer& answer : answers) {
            bindAnswer(insert, answer);
            // An answer of a known pupil that adds no row was taken before:
            // only its id can clash.
            if (insert.run().numRowsAffected() == 1 ||
                (answer.pupil && known.contains(*answer.pupil)))
                held.append(answer);
        }
    });
    // The list is filled by the transaction's body and is returned only once it has committed.
    return held;
}

// A NULL pupil fails the IN test, so answers of nobody wait here unsent yet are still counted by
// unsentCount and unsentOfNoPupil.
QList<LoggedAnswer> AnswerLog::unsentAnswers(int count) const {
    Statement statement(connection, name,
                        QStringLiteral("SELECT %1 FROM answers WHERE sent = 0 AND pupil IN "
                                       "(SELECT id FROM pupils) ORDER BY %2 LIMIT :count")
                            .arg(answerColumns, dialect->insertionOrder()));
    // The order is the dialect's insertionOrder: rowid in a file and answer_id on a server.
    return answersOf(statement.bind(QStringLiteral(":count"), count).run());
}

qint64 AnswerLog::unsentCount() const {
    Statement statement(connection, name,
                        QStringLiteral("SELECT COUNT(*) FROM answers WHERE sent = 0"));
    QSqlQuery& row = statement.run();
    // COUNT returns one row; the zero covers a query that yields none.
    return row.next() ? row.value(0).toLongLong() : 0;
}

// The NOT IN arm catches answers whose pupil has since been removed, as well as those given with
// none.
qint64 AnswerLog::unsentOfNoPupil() const {
    Statement statement(connection, name,
                        QStringLiteral("SELECT COUNT(*) FROM answers WHERE sent = 0 AND (pupil IS "
                                       "NULL OR pupil NOT IN (SELECT id FROM pupils))"));
    QSqlQuery& row = statement.run();
    return row.next() ? row.value(0).toLongLong() : 0;
}

// An id the log does not hold updates nothing and raises no error.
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
        // For example, local {1 Ann, 2 Bo} and school {2 Bea, 5 Cy}: pupil 1 goes with their
        // answers, 2 is renamed Bea and 5 is added.
        for (const Pupil& pupil : pupils()) {
            if (!findPupil(school, pupil.id))
                removePupilAndAnswers(pupil.id);
        }
        // The school's ids are inserted explicitly, and a pupil already present under that id is
        // renamed rather than added twice.
        Statement upsert(connection, name,
                         QStringLiteral("INSERT INTO pupils (id, name) VALUES (:id, :name) "
                                        "ON CONFLICT (id) DO UPDATE SET name = excluded.name"));
        for (const Pupil& pupil : school)
            upsert.bind(QStringLiteral(":id"), pupil.id)
                .bind(QStringLiteral(":name"), pupil.name)
                .run();
    });
}

// Unlike the other writes, clearing is a single DELETE with no writeInTransaction; its condition
// and bound values come from the period helpers with Period::AllTime, and the pupils table is left
// untouched.
void AnswerLog::clear(PupilChoice pupil) {
    refuseWhenReadOnly();
    Statement(
        connection, name,
        QStringLiteral("DELETE FROM answers WHERE %1").arg(periodCondition(Period::AllTime, pupil)))
        .bindPeriod(Period::AllTime, QDateTime(), pupil)
        .run();
}
