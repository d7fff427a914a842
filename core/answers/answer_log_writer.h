// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/answers/answer_log.h"
#include "core/answers/logged_answer.h"

#include <QList>
#include <QString>
#include <chrono>
#include <memory>

// Writes the practice screen's answers to the answer log, in their order.
// An answer the log cannot take yet (another program holds it locked, the
// disk is full, the file is not a log) waits in memory with those after it,
// and the owner tries again after retryDelay(), which grows with each failed
// try; writing never stops for the run. The log is opened at the first
// answer, so a start that needs no answer need not pay for it.
class AnswerLogWriter {
public:
    // Answers written `ToSchool` wait in the file to be sent on.
    explicit AnswerLogWriter(QString path, Sending sending = Sending::NotNeeded);
    // Tries once more to write what waits: closing must not lose answers.
    ~AnswerLogWriter();
    AnswerLogWriter(const AnswerLogWriter&) = delete;
    AnswerLogWriter& operator=(const AnswerLogWriter&) = delete;

    // Keeps the answer and writes it with those waiting before it; while a
    // retry is due, it waits its turn without a try of its own. A failure
    // other than a lock throws the log's error, the first time in the run.
    void append(const LoggedAnswer& answer);
    // Tries again to write the waiting answers; throws as append does.
    void retry();
    // Closes the log, so that the next write opens the file at the path
    // anew (after a log was set aside, say).
    void reopen();

    qsizetype waitingCount() const { return waiting.size(); }
    std::chrono::milliseconds retryDelay() const;

    static constexpr std::chrono::milliseconds firstRetryDelay{250};
    static constexpr std::chrono::milliseconds longestRetryDelay{8000};

private:
    void writeWaiting();

    QString path;
    Sending sending;
    std::unique_ptr<AnswerLog> log;
    QList<LoggedAnswer> waiting;
    int failedTries = 0;
    bool failureReported = false;
};
