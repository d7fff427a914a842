// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/questions/question_generator.h"

#include <QDateTime>
#include <algorithm>
#include <array>
#include <random>

namespace {

class ClockSeededSource final : public RandomSource {
public:
    int next(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(engine); }
    void seed(quint64 value) { engine.seed(value); }

private:
    std::mt19937_64 engine{0};
};

ClockSeededSource& clockSeededSource() {
    static ClockSeededSource source;
    return source;
}

struct Operands {
    qint64 first;
    qint64 second;
};

qint64 oneDigit(RandomSource& random) {
    return random.next(9) + 1;
}

qint64 twoDigit(RandomSource& random) {
    return random.next(90) + 10;
}

// The operand kinds of a level: one-digit and one-digit, two-digit and
// one-digit, or two-digit and two-digit; the first is drawn first.
Operands drawPair(RandomSource& random, Level level) {
    const qint64 first = level == Level::One ? oneDigit(random) : twoDigit(random);
    const qint64 second = level == Level::Three ? twoDigit(random) : oneDigit(random);
    return {first, second};
}

bool divides(const Operands& pair) {
    return (pair.first / pair.second) * pair.second == pair.first;
}

bool operandsFit(Operation operation, Level level, const Operands& pair) {
    switch (operation) {
    case Operation::Subtraction:
        return pair.first > pair.second;
    case Operation::Division:
        return (level == Level::Two ? pair.first > pair.second : pair.first >= pair.second) &&
               divides(pair);
    default:
        return true;
    }
}

qint64 apply(Operation operation, const Operands& pair) {
    switch (operation) {
    case Operation::Addition:
        return pair.first + pair.second;
    case Operation::Subtraction:
        return pair.first - pair.second;
    case Operation::Multiplication:
        return pair.first * pair.second;
    default:
        return pair.first / pair.second;
    }
}

// Subtraction and division at levels 1 and 3 can give wrong values below 1;
// at level 2 (and for addition and multiplication) they never do.
bool wrongValuesNeedCheck(Operation operation, Level level) {
    return (operation == Operation::Subtraction || operation == Operation::Division) &&
           level != Level::Two;
}

bool allDifferent(const std::array<QString, 4>& choices) {
    for (std::size_t first = 0; first < choices.size(); ++first) {
        for (std::size_t second = first + 1; second < choices.size(); ++second) {
            if (choices[first] == choices[second])
                return false;
        }
    }
    return true;
}

} // namespace

RandomSource& programRandomSource() {
    return clockSeededSource();
}

void seedProgramRandomSourceFromClock() {
    clockSeededSource().seed(static_cast<quint64>(QDateTime::currentMSecsSinceEpoch()));
}

Question generateQuestion(RandomSource& random, Operation operation, Level level) {
    Operands operands = drawPair(random, level);
    while (!operandsFit(operation, level, operands))
        operands = drawPair(random, level);

    Question question;
    question.text = QStringLiteral("%1 %2 %3 = ?")
                        .arg(operands.first)
                        .arg(operationSign(operation))
                        .arg(operands.second);
    question.answer = QString::number(apply(operation, operands));

    const int answerPosition = random.next(4);
    std::array<QString, 4>& choices = question.choices;
    do {
        choices[answerPosition] = question.answer;
        std::array<qint32, 3> wrongValues{};
        bool acceptable = false;
        while (!acceptable) {
            for (qint32& value : wrongValues)
                value = static_cast<qint32>(apply(operation, drawPair(random, level)));
            acceptable = !wrongValuesNeedCheck(operation, level) ||
                         std::all_of(wrongValues.begin(), wrongValues.end(),
                                     [](qint32 value) { return value >= 1; });
        }
        std::size_t nextWrong = 0;
        for (int position = 0; position < 4; ++position) {
            if (position != answerPosition)
                choices[position] = QString::number(wrongValues[nextWrong++]);
        }
    } while (!allDifferent(choices));

    return question;
}
