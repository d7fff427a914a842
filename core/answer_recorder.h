// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/practice/operation_and_level.h"

#include <QDateTime>
#include <QString>

// One judged answer of the practice screen.
struct LoggedAnswer {
    QDateTime answeredAt;
    Operation operation = Operation::Addition;
    Level level = Level::One;
    QString question;
    QString chosen;
    bool right = false;
    double seconds = 0;
};

// Where the practice screen records each judged answer: the answer log, kept
// apart from its database so the window that records needs only this.
class AnswerRecorder {
public:
    virtual ~AnswerRecorder() = default;
    // Appends one answer; throws the program's error, naming the log.
    virtual void append(const LoggedAnswer& answer) = 0;
};

// Where the practice screen keeps the log: the user's own data folder.
QString standardAnswerLogPath();
