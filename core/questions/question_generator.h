// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>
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

// Draws a question of the operation (1 +, 2 -, 3 x, 4 :) at the level
// (1, 2, anything else counts as 3) from the source, in a fixed draw order.
Question generateQuestion(RandomSource& random, qint16 operation, qint16 level);
