// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/answers/pupils.h"
#include "core/questions/operation_and_level.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

// The stretch of time the progress figures cover, ending now. Answers dated
// after now (the clock was set back since) count in all time only.
enum class Period { Today, LastSevenDays, LastThirtyDays, AllTime };

struct Tally {
    qint64 right = 0;
    qint64 wrong = 0;

    qint64 total() const { return right + wrong; }
    // The share of right answers, 0 to 100; 0 with no answers.
    double percentRight() const { return total() ? 100.0 * double(right) / double(total()) : 0; }
    bool operator==(const Tally&) const = default;
};

// Right and wrong by operation and level, each at its positionOf.
using TallyTable = std::array<std::array<Tally, 3>, 4>;

// The first tries at each times-table fact of level-1 multiplication: a x b
// at [a - 1][b - 1], right and wrong.
using FactsTable = std::array<std::array<Tally, 9>, 9>;

// How well a fact is known by its first tries, as the facts grid colours it.
enum class FactBand { NotTried, BelowHalf, HalfToMost, Most };
// Below 50 % right at the first try, 50 % to under 80 %, or 80 % and more.
FactBand factBand(const Tally& firstTries);

// % right of one operation on one day.
struct DayAccuracy {
    QDate day;
    Operation operation = Operation::Addition;
    double percentRight = 0;
    bool operator==(const DayAccuracy&) const = default;
};

// A question the pupil should practise again.
struct QuestionToPractise {
    QString question;
    // How many answers to it were wrong.
    qint64 wrong = 0;
    // How often it was put to the pupil: one showing is one asking, however
    // many choices were tried on it.
    qint64 asked = 0;
    // The average time from its coming into view to its right answer; none
    // when it was never answered right.
    std::optional<double> secondsToRight;
    bool operator==(const QuestionToPractise&) const = default;
};

// One pupil's figures in the whole class's view.
struct PupilSummary {
    Pupil pupil;
    qint64 answers = 0;
    // Right and wrong by operation, each at its positionOf.
    std::array<Tally, 4> byOperation{};
    // The moment of the pupil's latest answer; none without answers.
    std::optional<QDateTime> lastPractised;
    bool operator==(const PupilSummary&) const = default;
};
