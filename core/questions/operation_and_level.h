// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <optional>

// What a pupil practises: one of the four operations at one of three levels.
enum class Operation { Addition, Subtraction, Multiplication, Division };
enum class Level { One, Two, Three };

// In the order of the buttons, the rows of the tallies and the worksheet counts.
inline constexpr std::array<Operation, 4> allOperations{
    Operation::Addition, Operation::Subtraction, Operation::Multiplication, Operation::Division};
inline constexpr std::array<Level, 3> allLevels{Level::One, Level::Two, Level::Three};

// Where an operation or a level stands in allOperations or allLevels, and so in
// every list kept in their order.
constexpr std::size_t positionOf(Operation operation) {
    return std::size_t(operation);
}
constexpr std::size_t positionOf(Level level) {
    return std::size_t(level);
}

// The sign an operation is written with: +, -, x and :.
inline QString operationSign(Operation operation) {
    static const std::array<QString, 4> signs{QStringLiteral("+"), QStringLiteral("-"),
                                              QStringLiteral("x"), QStringLiteral(":")};
    return signs[positionOf(operation)];
}

// The numbers an operation and a level are stored as, in the answer log and
// wherever else they are kept outside the program: operations 1 to 4 and
// levels 1 to 3, each in the order above. These are the only conversions
// between the two forms.
constexpr int storedNumber(Operation operation) {
    return int(positionOf(operation)) + 1;
}
constexpr int storedNumber(Level level) {
    return int(positionOf(level)) + 1;
}
// A stored number that names no operation or level gives nothing.
constexpr std::optional<Operation> operationFromStoredNumber(int number) {
    if (number < 1 || number > int(allOperations.size()))
        return std::nullopt;
    return allOperations[std::size_t(number - 1)];
}
constexpr std::optional<Level> levelFromStoredNumber(int number) {
    if (number < 1 || number > int(allLevels.size()))
        return std::nullopt;
    return allLevels[std::size_t(number - 1)];
}
