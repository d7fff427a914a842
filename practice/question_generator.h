#pragma once

#include <QString>
#include <QtGlobal>

// One multiple-choice question: exactly one of the four choices equals the answer.
struct Question {
    QString QuestionText;
    QString Choice1;
    QString Choice2;
    QString Choice3;
    QString Choice4;
    QString AnswerText;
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
Question Generate(RandomSource& random, qint16 operation, qint16 level);
