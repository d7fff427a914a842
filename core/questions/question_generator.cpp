// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/questions/question_generator.h"

#include <QDateTime>
#include <QList>
#include <QRegularExpression>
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

bool isEasyDivision(Operation operation, const Operands& pair) {
    return operation == Operation::Division && (pair.second == 1 || pair.first == pair.second);
}

bool inChosenTables(Operation operation, Level level, const Operands& pair,
                    const TableChoice& tables) {
    if (level != Level::One)
        return true;
    const auto chosen = [&tables](qint64 table) { return tables.test(std::size_t(table - 1)); };
    switch (operation) {
    case Operation::Multiplication:
        return chosen(pair.first) || chosen(pair.second);
    case Operation::Division:
        return chosen(pair.second);
    default:
        return true;
    }
}

// What a question's operands must meet beyond the level's own rules.
struct OperandFilter {
    TableChoice tables = allTables;
    bool easyDivisions = true;
};

bool passes(Operation operation, Level level, const Operands& pair, const OperandFilter& filter) {
    return operandsFit(operation, level, pair) &&
           inChosenTables(operation, level, pair, filter.tables) &&
           (filter.easyDivisions || !isEasyDivision(operation, pair));
}

// Division at level 1 over chosen tables asks the division facts of those
// tables, (a x t) : t with a from 1 to 10: 42 : 6 as well as 6 : 6, where one
// digit before the sign would leave only the easy divisions.
bool asksDivisionFacts(Operation operation, Level level, const OperandFilter& filter) {
    return operation == Operation::Division && level == Level::One && filter.tables != allTables;
}

constexpr qint64 largestFactor = 10;

// Every pair of the level's kinds that passes the filter.
QList<Operands> passingPairs(Operation operation, Level level, const OperandFilter& filter) {
    QList<Operands> pairs;
    if (asksDivisionFacts(operation, level, filter)) {
        for (qint64 table = 1; table <= 9; ++table) {
            for (qint64 factor = 1; factor <= largestFactor; ++factor) {
                if (passes(operation, level, {factor * table, table}, filter))
                    pairs.append({factor * table, table});
            }
        }
        return pairs;
    }
    const qint64 firstLow = level == Level::One ? 1 : 10;
    const qint64 firstHigh = level == Level::One ? 9 : 99;
    const qint64 secondLow = level == Level::Three ? 10 : 1;
    const qint64 secondHigh = level == Level::Three ? 99 : 9;
    for (qint64 first = firstLow; first <= firstHigh; ++first) {
        for (qint64 second = secondLow; second <= secondHigh; ++second) {
            if (passes(operation, level, {first, second}, filter))
                pairs.append({first, second});
        }
    }
    return pairs;
}

OperandFilter filterOf(Operation operation, Level level, const QuestionOptions& options) {
    OperandFilter filter{options.tables, options.easyDivisions};
    if (!filter.easyDivisions && passingPairs(operation, level, filter).isEmpty())
        filter.easyDivisions = true;
    return filter;
}

// Wrong choices from the slips pupils make. Each question offers a slip one
// or two off (two only where that is still within a tenth of the answer), a
// slip that keeps the last digit (ten off, a lost or extra carry or borrow)
// and a third: half the time the first slip ten off as well, so that the
// choices can form a square (47, 48, 57, 58) in which no corner stands out,
// otherwise any slip at all. Every choice of an answer of two digits or more
// has as many digits as the answer: a shorter or longer one is ruled out at
// a glance, which would make the question a guess between fewer.
class CloseWrongValues {
public:
    CloseWrongValues(RandomSource& source, Operation operation, const Operands& pair)
        : random(source), answer(apply(operation, pair)) {
        const qint64 first = pair.first;
        const qint64 second = pair.second;
        const qint64 unitsFirst = first % 10;
        const qint64 unitsSecond = second % 10;
        nearSlips = {answer - 1, answer + 1};
        if (answer >= 20)
            nearSlips << answer - 2 << answer + 2;
        // Ten off is also what a lost or extra carry or borrow gives in
        // addition and subtraction.
        sameDigitSlips = {answer - 10, answer + 10};
        switch (operation) {
        case Operation::Addition:
            otherSlips << std::abs(first - second);
            break;
        case Operation::Subtraction:
            // The smaller units taken from the larger instead of borrowing.
            if (unitsFirst < unitsSecond)
                otherSlips << (first / 10 - second / 10) * 10 + (unitsSecond - unitsFirst);
            otherSlips << first + second;
            break;
        case Operation::Multiplication:
            // The carry of the units' product lost.
            sameDigitSlips << answer - 10 * (unitsFirst * unitsSecond / 10);
            // A neighbouring fact of either table.
            otherSlips << answer - first << answer + first << answer - second << answer + second
                       << first + second;
            break;
        case Operation::Division:
            otherSlips << first - second;
            break;
        }
        otherSlips << reversedDigits(answer) << nearSlips << sameDigitSlips;
    }

    std::array<qint32, 3> draw() {
        const qint64 near = pick(nearSlips);
        const qint64 sameDigit = pick(sameDigitSlips);
        const qint64 corner = near + (sameDigit - answer);
        const bool square = random.next(2) == 0 && fits(corner);
        const qint64 third = square ? pick({corner}) : pick(otherSlips);
        return {qint32(near), qint32(sameDigit), qint32(third)};
    }

private:
    static qint64 reversedDigits(qint64 value) {
        QString digits = QString::number(value);
        std::reverse(digits.begin(), digits.end());
        return digits.toLongLong();
    }

    static int digitCount(qint64 value) { return int(QString::number(value).size()); }

    // One of the slips not yet offered that fits, drawn; when none is left,
    // the smallest value above the answer that fits, or below it where
    // none above has the answer's digits (98 for 99).
    qint64 pick(const QList<qint64>& slips) {
        QList<qint64> open;
        for (const qint64 slip : slips) {
            if (fits(slip) && !open.contains(slip))
                open.append(slip);
        }
        qint64 value = answer + 1;
        if (!open.isEmpty())
            value = open.at(random.next(int(open.size())));
        while (!fits(value) && (answer < 10 || digitCount(value) <= digitCount(answer)))
            ++value;
        if (!fits(value)) {
            value = answer - 1;
            while (!fits(value))
                --value;
        }
        taken.append(value);
        return value;
    }

    bool fits(qint64 value) const {
        return value >= 1 && value != answer && !taken.contains(value) &&
               (answer < 10 || digitCount(value) == digitCount(answer));
    }

    RandomSource& random;
    qint64 answer;
    QList<qint64> nearSlips;
    QList<qint64> sameDigitSlips;
    QList<qint64> otherSlips;
    QList<qint64> taken;
};

} // namespace

RandomSource& programRandomSource() {
    return clockSeededSource();
}

void seedProgramRandomSourceFromClock() {
    clockSeededSource().seed(static_cast<quint64>(QDateTime::currentMSecsSinceEpoch()));
}

Question generateQuestion(RandomSource& random, Operation operation, Level level,
                          const QuestionOptions& options) {
    const OperandFilter filter = filterOf(operation, level, options);
    if (asksDivisionFacts(operation, level, filter)) {
        const QList<Operands> facts = passingPairs(operation, level, filter);
        return questionOf(random, operation, level, facts.at(random.next(int(facts.size()))),
                          options);
    }
    Operands operands = drawPair(random, level);
    while (!passes(operation, level, operands, filter))
        operands = drawPair(random, level);
    return questionOf(random, operation, level, operands, options);
}

Question questionOf(RandomSource& random, Operation operation, Level level,
                    const Operands& operands, const QuestionOptions& options) {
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
        if (options.wrongChoices == WrongChoices::Close) {
            wrongValues = CloseWrongValues(random, operation, operands).draw();
        } else {
            bool acceptable = false;
            while (!acceptable) {
                for (qint32& value : wrongValues)
                    value = static_cast<qint32>(apply(operation, drawPair(random, level)));
                acceptable = !wrongValuesNeedCheck(operation, level) ||
                             std::all_of(wrongValues.begin(), wrongValues.end(),
                                         [](qint32 value) { return value >= 1; });
            }
        }
        std::size_t nextWrong = 0;
        for (int position = 0; position < 4; ++position) {
            if (position != answerPosition)
                choices[position] = QString::number(wrongValues[nextWrong++]);
        }
    } while (!allDifferent(choices));

    return question;
}

std::optional<Operands> operandsOf(const QString& questionText) {
    static const QRegularExpression form(
        QStringLiteral("^([1-9][0-9]?) [-+x:] ([1-9][0-9]?) = \\?$"));
    const QRegularExpressionMatch match = form.match(questionText);
    if (!match.hasMatch())
        return std::nullopt;
    return Operands{match.captured(1).toLongLong(), match.captured(2).toLongLong()};
}

int distinctQuestionCount(Operation operation, Level level, const QuestionOptions& options) {
    return int(passingPairs(operation, level, filterOf(operation, level, options)).size());
}
