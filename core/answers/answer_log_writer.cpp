// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_log_writer.h"

#include "core/answers/answer_log.h"

#include <algorithm>
#include <utility>

AnswerLogWriter::AnswerLogWriter(QString path, FirstPupilName firstPupilName, Sending sending)
    : path(std::move(path)), firstPupilName(std::move(firstPupilName)), sending(sending),
      journal(this->path),
      // What a killed run left waits to be written first; looking costs a
      // start without one no more than a file that is not there.
      journalLeftOver(journal.exists()) {}

AnswerLogWriter::~AnswerLogWriter() {
    if (!hasWaiting())
        return;
    try {
        writeWaiting(closingPatience);
    } catch (const TallimoError&) {
        // Reported during the run already; the journal keeps the rest.
    }
}

void AnswerLogWriter::append(LoggedAnswer answer) {
    // Made now, the id makes a journalled answer count once in the log,
    // however often a killed run's journal is moved into it.
    if (answer.id.isEmpty())
        answer.id = newAnswerId();
    if (failedTries > 0 || hasWaiting()) {
        keep(answer);
        return;
    }
    try {
        openLog(firstTryPatience).appendAll({answer}, sending);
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
    if (hasWaiting())
        writeWaiting(retryPatience);
}

AnswerLog& AnswerLogWriter::openLog(std::chrono::milliseconds patience) {
    if (!log)
        log = std::make_unique<AnswerLog>(path, firstPupilName(), patience);
    else
        log->waitForLocks(patience);
    return *log;
}

void AnswerLogWriter::reopen() {
    log.reset();
}

std::chrono::milliseconds AnswerLogWriter::retryDelay() const {
    const int doublings = std::clamp(failedTries - 1, 0, 8);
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

void AnswerLogWriter::writeWaiting(std::chrono::milliseconds patience) {
    AnswerJournal::Contents kept;
    try {
        AnswerLog& opened = openLog(patience);
        kept = journal.take([&](const AnswerJournal::Contents& contents) {
            opened.appendAll(contents.answers + waiting, sending);
        });
        journalled = 0;
        journalLeftOver = false;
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
        throw TallimoError(QStringLiteral("An answer kept in %1 was cut short when Tallimo was "
                                          "stopped while writing it; it is left out")
                               .arg(journal.path()));
}
