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

// Where the practice screen keeps the log: the user's own data folder.
QString standardAnswerLogPath();
