// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/answers/logged_answer.h"

#include <QList>
#include <QString>
#include <functional>

// Answers that the answer log could not take yet, kept on disk beside it in
// the order they were given: a line of JSON each, appended and flushed to
// the disk before the answer's verdict shows, so that a run killed while the
// log was locked loses none of them. What the journal holds moves into the
// log when it can take it, and the journal is then emptied; an answer moved
// twice (a run killed in between) counts once in the log by its id.
class AnswerJournal {
public:
    // The journal of the log at this path.
    explicit AnswerJournal(const QString& logPath);

    // Appends the answer and flushes it to the disk; throws the program's
    // error when it cannot be written (a full disk).
    void add(const LoggedAnswer& answer);

    struct Contents {
        QList<LoggedAnswer> answers;
        // A line cut short by a kill during its write, left out.
        bool cutShort = false;
    };
    // What the journal holds, in order; empty without a journal. Throws the
    // program's error for a journal that cannot be read.
    Contents read() const;
    // Hands what the journal holds to `keep`, which puts it in the log, and
    // forgets it once `keep` returns; a `keep` that throws leaves it as it
    // was. No other copy of the program adds a line meanwhile.
    Contents take(const std::function<void(const Contents&)>& keep);
    bool exists() const;

    QString path() const { return file; }

    // How long an answer waits for another copy of the program to let go
    // of the journal before it is reported.
    static constexpr int lockPatience = 5000;

private:
    void whileLocked(const std::function<void()>& work) const;
    void append(const LoggedAnswer& answer) const;
    Contents readUnlocked() const;

    QString file;
    QString lockFile;
};
