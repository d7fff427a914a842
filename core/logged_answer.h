// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/practice/operation_and_level.h"
#include "core/pupils.h"

#include <QDateTime>
#include <QString>
#include <optional>

// One judged answer of the practice screen.
struct LoggedAnswer {
    QDateTime answeredAt;
    Operation operation = Operation::Addition;
    Level level = Level::One;
    QString question;
    QString chosen;
    bool right = false;
    // From the question coming into view to this answer.
    double seconds = 0;
    // Which try at the question in view this answer is: 1 for the first
    // answer after the question came into view, 2 for the one after a wrong
    // first, and so on. The answers from one try 1 up to the next are one
    // asking of the question.
    int attempt = 1;
    // Who answered; none while the log has not said who practises, when
    // the answer goes to the log's first pupil.
    std::optional<PupilId> pupil = std::nullopt;
};

// Where the practice screen keeps the log: the user's own data folder.
QString standardAnswerLogPath();
