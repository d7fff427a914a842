// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_log.h"

#include "core/answers/answer_log_dialect.h"
#include "core/answers/answer_log_internal.h"

#include <QList>
#include <QVariant>
#include <utility>

using namespace answer_log_detail;

namespace {

// One step that brings a log's layout one version forward. Each runs in the
// transaction that re-reads the version, and may find its work begun by a
// copy of Tallimo from before these steps were named: it leaves be what is
// already there.
struct MigrationStep {
    int version;
    const char* name;
    void (AnswerLog::*apply)();
};

} // namespace

void AnswerLog::migrate() {
    static constexpr MigrationStep steps[] = {
        {1, "answers table", &AnswerLog::createAnswersTable},
        {2, "numbered tries", &AnswerLog::numberVersionOneAttempts},
        {3, "pupils", &AnswerLog::givePupilsTheirAnswers},
        {4, "answer ids", &AnswerLog::identifyAnswers},
    };
    const int found = dialect->readVersion();
    if (found > currentVersion)
        readOnly = true;
    if (found >= currentVersion) {
        keepPupilNumbers();
        return;
    }
    // Two copies starting at once both see the old version: the second waits
    // for the first's write lock and then finds the work done.
    writeInTransaction([&] {
        dialect->waitForOtherMigrations();
        const int locked = dialect->readVersion();
        if (locked >= currentVersion)
            return;
        for (const MigrationStep& step : steps) {
            if (step.version <= locked)
                continue;
            try {
                (this->*step.apply)();
            } catch (const AnswerLogBusy&) {
                throw;
            } catch (const TallimoError& error) {
                // A school's log is its admin's to set up, whatever step a
                // login that may not change it stopped at.
                if (onServer())
                    throw TallimoError(
                        QStringLiteral("%1 (it is not set up for this version of Tallimo: the "
                                       "school's admin sets it up with school-database.sql)")
                            .arg(error.message()));
                throw TallimoError(QStringLiteral("%1 (bringing it up to date: %2)")
                                       .arg(error.message(), QLatin1String(step.name)));
            }
        }
        dialect->keepPupilNumbers();
        dialect->writeVersion(currentVersion);
    });
}

// A log whose pupils' table was made before numbers were kept is made to
// keep them the first time it is opened for writing: the layout stays that
// of its version, which earlier copies of Tallimo read and write as before.
void AnswerLog::keepPupilNumbers() {
    if (readOnly || !dialect->reusesPupilNumbers())
        return;
    writeInTransaction([&] { dialect->keepPupilNumbers(); });
}

void AnswerLog::createAnswersTable() {
    Statement(connection, name,
              QStringLiteral("CREATE TABLE IF NOT EXISTS answers (answered_at BIGINT NOT NULL, "
                             "operation INTEGER NOT NULL, level INTEGER NOT NULL, "
                             "question TEXT NOT NULL, chosen TEXT NOT NULL, "
                             "\"right\" INTEGER NOT NULL, seconds DOUBLE PRECISION NOT NULL)"))
        .run();
    Statement(connection, name,
              QStringLiteral("CREATE INDEX IF NOT EXISTS answers_by_time ON answers (answered_at)"))
        .run();
}

// A version-1 log did not say which answers belong to one asking. The
// practice screen logs every try at the question in view until one is right,
// and never puts the question just shown again, so an answer that follows a
// wrong one to the same question is that asking's next try.
void AnswerLog::numberVersionOneAttempts() {
    if (dialect->hasColumn(QStringLiteral("answers"), QStringLiteral("attempt")))
        return;
    Statement(connection, name,
              QStringLiteral("ALTER TABLE answers ADD COLUMN attempt INTEGER NOT NULL DEFAULT 1"))
        .run();
    // A school's log starts out at a later version: none of its answers
    // predates the numbering.
    if (onServer())
        return;
    Statement readRows(connection, name,
                       QStringLiteral("SELECT rowid, question, right FROM answers ORDER BY rowid"));
    QSqlQuery& rows = readRows.run();
    QList<std::pair<qint64, int>> laterTries;
    QString previousQuestion;
    bool previousWrong = false;
    int attempt = 1;
    while (rows.next()) {
        const QString question = rows.value(1).toString();
        attempt = previousWrong && question == previousQuestion ? attempt + 1 : 1;
        if (attempt > 1)
            laterTries.append({rows.value(0).toLongLong(), attempt});
        previousQuestion = question;
        previousWrong = rows.value(2).toInt() == 0;
    }
    Statement update(connection, name,
                     QStringLiteral("UPDATE answers SET attempt = :attempt WHERE rowid = :row"));
    for (const auto& [row, number] : laterTries)
        update.bind(QStringLiteral(":attempt"), number).bind(QStringLiteral(":row"), row).run();
}

// The answers of a log from before pupils belong to one child, or to a
// class nobody told apart: a first pupil, whom the teacher can rename.
void AnswerLog::givePupilsTheirAnswers() {
    Statement(connection, name,
              QStringLiteral("CREATE TABLE IF NOT EXISTS pupils (%1, name TEXT NOT NULL)")
                  .arg(dialect->numberedKey()))
        .run();
    if (!dialect->hasColumn(QStringLiteral("answers"), QStringLiteral("pupil"))) {
        Statement(connection, name,
                  QStringLiteral("ALTER TABLE answers ADD COLUMN pupil BIGINT "
                                 "REFERENCES pupils (id)"))
            .run();
    }
    Statement(connection, name,
              QStringLiteral("INSERT INTO pupils (name) SELECT :name WHERE EXISTS "
                             "(SELECT 1 FROM answers) AND NOT EXISTS (SELECT 1 FROM pupils)"))
        .bind(QStringLiteral(":name"), firstPupil)
        .run();
    Statement(connection, name,
              QStringLiteral("UPDATE answers SET pupil = (SELECT MIN(id) FROM pupils) "
                             "WHERE pupil IS NULL"))
        .run();
    // One pupil's view reads by pupil, then by time; the tallies, of one
    // pupil or of the whole class, come from the second index alone.
    Statement(connection, name,
              QStringLiteral("CREATE INDEX IF NOT EXISTS answers_by_pupil ON answers "
                             "(pupil, answered_at)"))
        .run();
    Statement(connection, name,
              QStringLiteral("CREATE INDEX IF NOT EXISTS answers_tallied_by_pupil ON answers "
                             "(pupil, operation, level, \"right\", answered_at)"))
        .run();
}

// Answers sent on from a computer to the school's log carry the id they were
// given there, so that one sent again (its receipt was lost with the
// connection) is known and not taken twice: the id is the answers' one
// unique key, which receiving them relies on. Answers that wait to be sent are
// found by their own index, however long the log.
void AnswerLog::identifyAnswers() {
    if (!dialect->hasColumn(QStringLiteral("answers"), QStringLiteral("answer_id")))
        Statement(connection, name, QStringLiteral("ALTER TABLE answers ADD COLUMN answer_id TEXT"))
            .run();
    if (!dialect->hasColumn(QStringLiteral("answers"), QStringLiteral("sent")))
        Statement(connection, name,
                  QStringLiteral("ALTER TABLE answers ADD COLUMN sent INTEGER NOT NULL DEFAULT 1"))
            .run();
    Statement(connection, name,
              QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS answers_by_id ON answers "
                             "(answer_id)"))
        .run();
    Statement(connection, name,
              QStringLiteral("CREATE INDEX IF NOT EXISTS answers_waiting ON answers (sent) "
                             "WHERE sent = 0"))
        .run();
}
