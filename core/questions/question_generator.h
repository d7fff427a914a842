// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/practice/operation_and_level.h"

#include <QString>
#include <array>

// One multiple-choice question: exactly one of the four choices equals the answer.
struct Question {
    // "a + b = ?"
    QString text;
    std::array<QString, 4> choices;
    QString answer;
};

// Uniform integers in [0, n).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int next(int n) = 0;
};

// The one program-wide source the questions are drawn from; seeded from the
// clock when the main window is shown.
RandomSource& programRandomSource();
void seedProgramRandomSourceFromClock();

// Draws a question of the operation at the level from the source, in a fixed
// draw order.
Question generateQuestion(RandomSource& random, Operation operation, Level level);
