// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/answers/answer_figures.h"
#include "core/answers/logged_answer.h"
#include "core/answers/pupils.h"
#include "core/answers/school_server.h"
#include "core/error.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class AnswerLogDialect;
class QSqlDatabase;

// Whether appended answers wait to be sent on to the school's log.
enum class Sending { NotNeeded, ToSchool };

// The answers of one pupil, or with no pupil named those of the whole class.
using PupilChoice = std::optional<PupilId>;
inline constexpr PupilChoice wholeClass = std::nullopt;

// The class's history of answers: the pupils, and each answer with the
// pupil who gave it, in an SQLite file of this computer or on a school's
// PostgreSQL server, in the same layout. The log carries the version of its
// layout; an older layout is brought up to date when it is opened, one named
// step at a time, and a newer one (written by a later Tallimo) is opened
// read-only. Operations and levels are kept as their stored numbers; a row
// whose numbers name no operation or level is left out of the tallies, the
// daily figures and the answers read back.
// Every failure throws the program's error, naming the log; a file another
// connection holds locked throws AnswerLogBusy, so that a writer can wait.
class AnswerLog {
public:
    // Opens the log, making it when missing. A pupil the log makes on its
    // own is given the caller's `firstPupilName`, in the words of the
    // moment: the pupil of the answers of a log from before pupils, and the
    // pupil of the first answer of a log without any.
    AnswerLog(const QString& path, QString firstPupilName,
              std::chrono::milliseconds lockWait = defaultLockWait);
    // Connects to the school's log; its layout is made or brought up to date
    // only by a login that may (the school's own set-up script makes it).
    AnswerLog(const SchoolServer& server, QString firstPupilName);
    ~AnswerLog();
    AnswerLog(const AnswerLog&) = delete;
    AnswerLog& operator=(const AnswerLog&) = delete;

    static constexpr int currentVersion = 4;

    // The file of a log on this computer; empty for the school's.
    const QString& path() const { return file; }
    // Whether the login may read every pupil's answers: on a school's
    // server, a pupils' login may only add them.
    bool mayReadAnswers() const;
    // A log written by a newer Tallimo is read but never changed.
    bool isReadOnly() const { return readOnly; }
    // Throws the program's error, saying why, for such a log.
    void refuseWhenReadOnly() const;
    // How long a statement waits for a lock another connection holds before
    // it throws AnswerLogBusy: a moment, so that a pupil is never kept
    // waiting, unless set.
    void waitForLocks(std::chrono::milliseconds longest);
    static constexpr std::chrono::milliseconds defaultLockWait{250};

    // Every pupil, by name without regard to case.
    QList<Pupil> pupils() const;
    // Each throws with the reason when the name is refused (see
    // pupilNameProblem); the name is kept as cleaned (cleanedPupilName).
    Pupil addPupil(const QString& name);
    // Adds every one of the names, in their order, or none of them when one
    // is refused.
    QList<Pupil> addPupils(const QStringList& names);
    void renamePupil(PupilId pupil, const QString& name);
    // Removes the pupil and their answers, and nothing else.
    void removePupil(PupilId pupil);

    // Appends the answers in one transaction, in their order, each with its
    // id, made here for an answer that has none; an answer whose id the log
    // holds already is not added twice. An answer of no pupil goes to the log's one
    // pupil, made when a log of this computer's alone has none; one of a
    // pupil no longer in the log, or of no pupil among several, is kept as
    // nobody's, never given to another pupil. Answers to be sent to the
    // school wait until they are a pupil's the school lists.
    void appendAll(const QList<LoggedAnswer>& answers, Sending sending = Sending::NotNeeded);
    void append(const LoggedAnswer& answer) { appendAll({answer}); }
    // Takes in one transaction the answers a computer sends, with their ids:
    // one already taken is not taken twice, and one of a pupil the log does
    // not have (the teacher removed them) is left out. Returns the answers
    // the log now holds: those it took, and those it had already.
    QList<LoggedAnswer> receive(const QList<LoggedAnswer>& answers);
    // The answers of the log's pupils that wait to be sent to the school,
    // oldest first, at most `count`; and how many answers wait, an answer of
    // no pupil the log knows among them.
    QList<LoggedAnswer> unsentAnswers(int count) const;
    qint64 unsentCount() const;
    // Of those, the answers of no pupil the log knows: given on a classroom
    // computer before it first reached the school, with nobody to choose
    // yet. They wait, never sent as another child's.
    qint64 unsentOfNoPupil() const;
    void markSent(const QList<LoggedAnswer>& answers);
    // Makes this log's pupils the school's, with the school's numbers, so
    // that an answer sent names its pupil as the school does. A pupil the
    // school no longer has goes, with their answers.
    void mirrorPupils(const QList<Pupil>& school);
    // Forgets every answer of the pupil, or of everyone; the pupils stay.
    void clear(PupilChoice pupil);

    TallyTable tally(Period period, const QDateTime& now, PupilChoice pupil = wholeClass) const;
    // The same of the first tries alone: right at the first try or not.
    TallyTable firstTryTally(Period period, const QDateTime& now,
                             PupilChoice pupil = wholeClass) const;
    // The first tries at each fact of level-1 multiplication.
    FactsTable multiplicationFacts(Period period, const QDateTime& now,
                                   PupilChoice pupil = wholeClass) const;
    // % right per operation and day over the thirty days ending today, days
    // without answers left out.
    QList<DayAccuracy> dailyAccuracy(const QDateTime& now, PupilChoice pupil = wholeClass) const;
    // The questions answered wrong most often, the slower to their right
    // answer first among equals.
    QList<QuestionToPractise> mostMissed(Period period, const QDateTime& now, int count,
                                         PupilChoice pupil = wholeClass) const;
    // The questions answered right that took longest to their right answer.
    QList<QuestionToPractise> slowest(Period period, const QDateTime& now, int count,
                                      PupilChoice pupil = wholeClass) const;
    // Every answer of the period, oldest first.
    QList<LoggedAnswer> answers(Period period, const QDateTime& now,
                                PupilChoice pupil = wholeClass) const;
    // One row per pupil, with or without answers in the period, by name.
    QList<PupilSummary> classSummary(Period period, const QDateTime& now) const;

private:
    void migrate();
    void keepPupilNumbers();
    void createAnswersTable();
    void numberVersionOneAttempts();
    void givePupilsTheirAnswers();
    void identifyAnswers();
    void openConnection(const QString& driver, const std::function<void(QSqlDatabase&)>& setUp);
    bool onServer() const { return file.isEmpty(); }
    void removePupilAndAnswers(PupilId pupil);
    // Runs `change` in a transaction that holds the write lock from its start.
    void writeInTransaction(const std::function<void()>& change);
    void createPrivately(const QString& path) const;
    static void checkPupilName(const QString& name, const QList<Pupil>& known, PupilChoice renamed);
    void closeConnection();
    // The tally of the answers that also meet `condition`.
    TallyTable tallyWhere(const QString& condition, Period period, const QDateTime& now,
                          PupilChoice pupil) const;

    QString file;
    QString firstPupil;
    // How messages name the log: its file, or the school's server.
    QString name;
    QString connection;
    // Where SQLite and PostgreSQL differ, chosen with the connection.
    std::unique_ptr<AnswerLogDialect> dialect;
    bool readOnly = false;
    // The wait for locks last set, so that a writer setting the same one at
    // every answer costs no statement; none where the database's own holds.
    std::optional<std::chrono::milliseconds> lockWaitSet;
};

// The log the class shares: the school's when a server is named, else the
// computer's file.
std::unique_ptr<AnswerLog> openClassLog(const AnswerLogPlace& place, const QString& firstPupilName);

// The log was locked by another connection past the wait: the same answers
// may be written again later.
class AnswerLogBusy : public TallimoError {
public:
    using TallimoError::TallimoError;
};
