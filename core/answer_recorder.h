// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

// One judged answer of the practice screen.
struct LoggedAnswer {
    QDateTime answeredAt;
    int operation = 1; // 1 +, 2 -, 3 x, 4 :
    int level = 1;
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
