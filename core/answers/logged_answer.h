// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/answers/pupils.h"
#include "core/answers/school_server.h"
#include "core/questions/operation_and_level.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>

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
    // Made on the computer where the answer was first logged, and kept with
    // it wherever it is sent, so that an answer sent twice counts once.
    QString id = {};
};

// A new answer id: unique by its random part; sorted, a computer's ids keep
// the order they were made in.
QString newAnswerId();

// Where the practice screen keeps the log: the user's own data folder.
QString standardAnswerLogPath();
// Where a class's answer log is: a file of this computer; or a school's
// server, and the file where this computer keeps its answers until the
// server has them, with a copy of the school's pupils.
struct AnswerLogPlace {
    // A file alone is a place: the log of one computer.
    AnswerLogPlace(QString localPath, std::optional<SchoolServer> school = std::nullopt)
        : localPath(std::move(localPath)), school(std::move(school)) {}

    QString localPath;
    std::optional<SchoolServer> school;
};

// The user's own log, or with a school's server named a file beside it, so
// that the computer's own log is left as it was.
AnswerLogPlace standardAnswerLogPlace(const std::optional<SchoolServer>& school);
