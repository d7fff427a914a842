// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/answers/logged_answer.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The questions a pupil missed at their first try, in the order they were
// first missed, each waiting for a few other questions before it is asked
// again. A question leaves the line once it is answered right at the first
// try twice after its latest miss.
class MissedQuestions {
public:
    static constexpr int rightFirstTriesToMakeGood = 2;

    // A first try at a question. A wrong one puts the question in line (or
    // starts its count of right first tries again); a right one at a
    // question in line counts toward making it good. A question that stays
    // in line waits for `wait` other questions.
    void recordFirstTry(const QString& question, bool right, int wait);
    // The wait for the question as it goes in line: `drawn`, or, when
    // another question in line falls due after as many, the next wait from
    // `shortest` to `longest` that none does, so that two never fall due
    // together and push one another back.
    int spreadWait(const QString& question, int drawn, int shortest, int longest) const;
    // Whether the question is in line.
    bool contains(const QString& question) const;
    // The question in line that has waited long enough, the one first missed
    // before the others.
    std::optional<QString> due() const;
    // A question was put to the pupil: every other one in line has one
    // question less to wait for.
    void asked(const QString& question);
    QStringList questions() const;

private:
    struct Waiting {
        QString question;
        int rightFirstTries = 0;
        int wait = 0;
    };
    QList<Waiting> line;
};

// The questions of the operation and level that these answers, oldest first,
// leave in line: missed at a first try and not yet made good.
QStringList stillMissed(const QList<LoggedAnswer>& answers, Operation operation, Level level);
