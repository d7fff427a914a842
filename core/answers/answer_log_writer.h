// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/answers/answer_journal.h"
#include "core/answers/answer_log.h"
#include "core/answers/logged_answer.h"

#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

// The name a log gives a first pupil it makes on its own, asked for each
// time a log is opened, so that it is in the words of the moment.
using FirstPupilName = std::function<QString()>;

// Writes the practice screen's answers to the answer log, in their order,
// each on the disk before append() returns. An answer the log cannot take
// yet (another program holds it locked, the file is not a log) waits in the
// log's journal with those after it, and the owner tries again after
// retryDelay(), which grows with each failed try; writing never stops for
// the run, and what a killed run left in the journal moves into the log with
// the next. Only an answer the journal cannot take either (a full disk)
// waits in memory. The log is opened at the first answer, so a start that
// needs no answer need not pay for it.
class AnswerLogWriter {
public:
    // Answers written `ToSchool` wait in the file to be sent on.
    AnswerLogWriter(QString path, FirstPupilName firstPupilName,
                    Sending sending = Sending::NotNeeded);
    // Tries once more to write what waits: closing must not lose answers.
    ~AnswerLogWriter();
    AnswerLogWriter(const AnswerLogWriter&) = delete;
    AnswerLogWriter& operator=(const AnswerLogWriter&) = delete;

    // Keeps the answer and writes it with those waiting before it; while a
    // retry is due, it waits its turn in the journal without a try of its
    // own. A failure other than a lock throws the log's error, the first time
    // in the run.
    void append(LoggedAnswer answer);
    // Tries again to write the waiting answers, those a killed run left in
    // the journal among them; throws as append does, and once when the
    // journal's last line was cut short by a kill (that line is left out).
    void retry();
    // Closes the log, so that the next write opens the file at the path
    // anew (after a log was set aside, say), and asks for the name of a
    // first pupil again.
    void reopen();

    // The answers of this run that wait; what an earlier run left waits too
    // (hasWaiting), counted once it is read.
    qsizetype waitingCount() const { return journalled + waiting.size(); }
    bool hasWaiting() const { return journalLeftOver || waitingCount() > 0; }
    std::chrono::milliseconds retryDelay() const;

    static constexpr std::chrono::milliseconds firstRetryDelay{250};
    // How long a write waits for another program's lock: the first try at
    // an answer waits a moment for a lock that is let go at once; a retry,
    // which comes again soon, does not wait and so never holds up the
    // pupil; the last write, as the program closes, waits longest.
    static constexpr std::chrono::milliseconds firstTryPatience{250};
    static constexpr std::chrono::milliseconds retryPatience{0};
    static constexpr std::chrono::milliseconds closingPatience{1000};
    // A lock held for minutes costs a try every two seconds, and the answers
    // reach the log within two seconds of its end.
    static constexpr std::chrono::milliseconds longestRetryDelay{2000};

private:
    void writeWaiting(std::chrono::milliseconds patience);
    // The log, opened at its first use, waiting for locks as long as given.
    AnswerLog& openLog(std::chrono::milliseconds patience);
    void keep(const LoggedAnswer& answer);
    void reportOnce(const TallimoError& error);

    QString path;
    FirstPupilName firstPupilName;
    Sending sending;
    AnswerJournal journal;
    std::unique_ptr<AnswerLog> log;
    // How many answers this run put in the journal, whether a journal was
    // there from an earlier run, and the answers the journal could not take.
    qsizetype journalled = 0;
    bool journalLeftOver = false;
    QList<LoggedAnswer> waiting;
    int failedTries = 0;
    bool failureReported = false;
};
