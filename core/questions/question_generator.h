// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/questions/operation_and_level.h"

#include <QString>
#include <array>
#include <bitset>
#include <optional>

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

// How wrong choices are made: drawn at random as the program always made
// them, or from the slips pupils make, so that the right answer does not
// stand out by its size or its last digit.
enum class WrongChoices { Random, Close };

// The times tables 1 to 9, table t at bit t - 1.
using TableChoice = std::bitset<9>;
inline const TableChoice allTables{0x1FF};

// What a teacher may change in how questions are made. The default makes
// exactly the questions the program always made, in the same draw order.
struct QuestionOptions {
    WrongChoices wrongChoices = WrongChoices::Random;
    // Whether x : 1 and x : x may be asked.
    bool easyDivisions = true;
    // At level 1, a multiplication has a chosen table as one factor and a
    // division has one as its divisor.
    TableChoice tables = allTables;
    bool operator==(const QuestionOptions&) const = default;
};

// The two numbers of a question, the first written first.
struct Operands {
    qint64 first = 0;
    qint64 second = 0;
    bool operator==(const Operands&) const = default;
};

// Draws a question of the operation at the level from the source, in a fixed
// draw order.
Question generateQuestion(RandomSource& random, Operation operation, Level level,
                          const QuestionOptions& options = {});

// The question of these operands with freshly drawn choices, for asking a
// question again without showing its choices where they stood before.
Question questionOf(RandomSource& random, Operation operation, Level level,
                    const Operands& operands, const QuestionOptions& options = {});

// The operands of a question text as generateQuestion writes it; none for
// any other text.
std::optional<Operands> operandsOf(const QString& questionText);

// How many different questions the options let the operation at the level
// ask. Where leaving out x : 1 and x : x would leave no question at all (only
// table 1 chosen, or tables from 5 up, whose one-digit multiples are the
// table itself), the chosen tables win and the easy divisions stay.
int distinctQuestionCount(Operation operation, Level level, const QuestionOptions& options);
