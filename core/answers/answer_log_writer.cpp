// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_log_writer.h"

#include "core/answers/answer_log.h"

#include <algorithm>
#include <utility>

AnswerLogWriter::AnswerLogWriter(QString path, Sending sending)
    : path(std::move(path)), sending(sending) {}

AnswerLogWriter::~AnswerLogWriter() {
    if (waiting.isEmpty())
        return;
    try {
        writeWaiting();
    } catch (const TallimoError&) {
        // Reported during the run already; nothing is left to tell it to.
    }
}

void AnswerLogWriter::append(const LoggedAnswer& answer) {
    waiting.append(answer);
    if (failedTries == 0)
        writeWaiting();
}

void AnswerLogWriter::retry() {
    if (!waiting.isEmpty())
        writeWaiting();
}

void AnswerLogWriter::reopen() {
    log.reset();
}

std::chrono::milliseconds AnswerLogWriter::retryDelay() const {
    const int doublings = std::clamp(failedTries - 1, 0, 5);
    return std::min(firstRetryDelay * (1 << doublings), longestRetryDelay);
}

void AnswerLogWriter::writeWaiting() {
    try {
        if (!log)
            log = std::make_unique<AnswerLog>(path);
        log->appendAll(waiting, sending);
        waiting.clear();
        failedTries = 0;
    } catch (const AnswerLogBusy&) {
        // Whoever holds the lock lets go soon: a backup, a second copy.
        ++failedTries;
    } catch (const TallimoError&) {
        ++failedTries;
        log.reset();
        if (!std::exchange(failureReported, true))
            throw;
    }
}
