// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_log_writer.h"

#include "core/answers/answer_log.h"

#include <algorithm>
#include <utility>

AnswerLogWriter::AnswerLogWriter(QString path, Sending sending)
    : path(std::move(path)), sending(sending), journal(this->path) {
    // What a killed run left waits to be written first; looking costs a
    // start without one no more than a file that is not there.
    journalled = journal.read().answers.size();
}

AnswerLogWriter::~AnswerLogWriter() {
    if (waitingCount() == 0)
        return;
    try {
        writeWaiting();
    } catch (const TallimoError&) {
        // Reported during the run already; the journal keeps the rest.
    }
}

void AnswerLogWriter::append(LoggedAnswer answer) {
    // Made now, the id makes a journalled answer count once in the log,
    // however often a killed run's journal is moved into it.
    if (answer.id.isEmpty())
        answer.id = newAnswerId();
    if (failedTries > 0 || waitingCount() > 0) {
        keep(answer);
        return;
    }
    try {
        if (!log)
            log = std::make_unique<AnswerLog>(path);
        log->appendAll({answer}, sending);
    } catch (const AnswerLogBusy&) {
        // Whoever holds the lock lets go soon: a backup, a second copy.
        ++failedTries;
        keep(answer);
    } catch (const TallimoError& error) {
        ++failedTries;
        log.reset();
        keep(answer);
        reportOnce(error);
    }
}

void AnswerLogWriter::retry() {
    if (waitingCount() > 0)
        writeWaiting();
}

void AnswerLogWriter::reopen() {
    log.reset();
}

std::chrono::milliseconds AnswerLogWriter::retryDelay() const {
    const int doublings = std::clamp(failedTries - 1, 0, 3);
    return std::min(firstRetryDelay * (1 << doublings), longestRetryDelay);
}

void AnswerLogWriter::keep(const LoggedAnswer& answer) {
    // Behind an answer that waits in memory, the next waits there too, so
    // that the log takes them in their order.
    if (waiting.isEmpty()) {
        try {
            journal.add(answer);
            ++journalled;
            return;
        } catch (const TallimoError& error) {
            waiting.append(answer);
            reportOnce(error);
            return;
        }
    }
    waiting.append(answer);
}

void AnswerLogWriter::reportOnce(const TallimoError& error) {
    if (!std::exchange(failureReported, true))
        throw error;
}

void AnswerLogWriter::writeWaiting() {
    const AnswerJournal::Contents kept = journal.read();
    try {
        if (!log)
            log = std::make_unique<AnswerLog>(path);
        log->appendAll(kept.answers + waiting, sending);
        journal.clear();
        journalled = 0;
        waiting.clear();
        failedTries = 0;
    } catch (const AnswerLogBusy&) {
        ++failedTries;
        return;
    } catch (const TallimoError& error) {
        ++failedTries;
        log.reset();
        reportOnce(error);
        return;
    }
    if (kept.cutShort)
        throw TallimoError(
            QStringLiteral(
                "The last answer kept in %1 was cut short when Tallimo was stopped; it is left out")
                .arg(journal.path()));
}
