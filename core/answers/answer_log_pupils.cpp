// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_log.h"

#include "core/answers/answer_log_internal.h"

#include <QVariant>
#include <algorithm>

using namespace answer_log_detail;

QList<Pupil> AnswerLog::pupils() const {
    // The SELECT has no ORDER BY, so the order comes from the sort below.
    Statement readPupils(connection, name, QStringLiteral("SELECT id, name FROM pupils"));
    QSqlQuery& rows = readPupils.run();
    QList<Pupil> found;
    while (rows.next())
        found.append({rows.value(0).toLongLong(), rows.value(1).toString()});
    // namedBefore decides the order of the pupils.
    std::sort(found.begin(), found.end(), namedBefore);
    return found;
}

void AnswerLog::checkPupilName(const QString& pupilName, const QList<Pupil>& known,
                               PupilChoice renamed) {
    switch (pupilNameProblem(pupilName, known, renamed)) {
    case PupilNameProblem::None:
        return;
    case PupilNameProblem::Empty:
        throw TallimoError(QStringLiteral("A pupil's name cannot be empty"));
    case PupilNameProblem::ControlCharacters:
        throw TallimoError(QStringLiteral("A pupil's name cannot hold control characters"));
    case PupilNameProblem::TooLong:
        throw TallimoError(
            QStringLiteral("A pupil's name has at most %1 characters").arg(longestPupilName));
    case PupilNameProblem::Taken:
        throw TallimoError(QStringLiteral("There is already a pupil called %1").arg(pupilName));
    }
}

Pupil AnswerLog::addPupil(const QString& pupilName) {
    // Adds one name through addPupils and returns the one pupil it added.
    return addPupils({pupilName}).first();
}

QList<Pupil> AnswerLog::addPupils(const QStringList& pupilNames) {
    refuseWhenReadOnly();
    QList<Pupil> added;
    writeInTransaction([&] {
        // Each added pupil joins `known`, so the same name twice in one list fails as Taken at its
        // second use.
        QList<Pupil> known = pupils();
        for (const QString& typed : pupilNames) {
            // Each name is cleaned before it is checked and stored.
            const QString pupilName = cleanedPupilName(typed);
            checkPupilName(pupilName, known, std::nullopt);
            Statement insert(
                connection, name,
                QStringLiteral("INSERT INTO pupils (name) VALUES (:name) RETURNING id"));
            QSqlQuery& row = insert.bind(QStringLiteral(":name"), pupilName).run();
            // RETURNING gives one row; next() moves onto it so its id can be read.
            row.next();
            known.append({row.value(0).toLongLong(), pupilName});
            added.append(known.last());
        }
    });
    return added;
}

void AnswerLog::renamePupil(PupilId pupil, const QString& typed) {
    refuseWhenReadOnly();
    // The name is cleaned before the transaction; the check runs inside it, against the pupils
    // read there.
    const QString pupilName = cleanedPupilName(typed);
    writeInTransaction([&] {
        // The renamed pupil is passed as the one renamed, so the check can tell it from the other
        // pupils.
        checkPupilName(pupilName, pupils(), pupil);
        Statement(connection, name, QStringLiteral("UPDATE pupils SET name = :name WHERE id = :id"))
            .bind(QStringLiteral(":name"), pupilName)
            .bind(QStringLiteral(":id"), pupil)
            .run();
    });
}

void AnswerLog::removePupil(PupilId pupil) {
    refuseWhenReadOnly();
    writeInTransaction([&] { removePupilAndAnswers(pupil); });
}

void AnswerLog::removePupilAndAnswers(PupilId pupil) {
    // Answers go before their pupil, since answers.pupil references pupils(id).
    Statement(connection, name, QStringLiteral("DELETE FROM answers WHERE pupil = :id"))
        .bind(QStringLiteral(":id"), pupil)
        .run();
    Statement(connection, name, QStringLiteral("DELETE FROM pupils WHERE id = :id"))
        .bind(QStringLiteral(":id"), pupil)
        .run();
}
