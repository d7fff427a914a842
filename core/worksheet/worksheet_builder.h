// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/questions/operation_and_level.h"
#include "core/questions/question_generator.h"

#include <QString>
#include <QStringList>
#include <array>

class LanguageLines;

// How many questions a worksheet asks for of each operation and level, the
// operations running down a level's column first (see worksheetCountIndex).
using WorksheetCounts = std::array<int, 12>;

// Where the count of an operation at a level stands in WorksheetCounts.
constexpr std::size_t worksheetCountIndex(Operation operation, Level level) {
    return positionOf(level) * allOperations.size() + positionOf(operation);
}

inline constexpr int smallestCount = 0;
inline constexpr int largestCount = 20;

// The count a stored text loads as: not a number gives 0, a number outside
// 0..20 is clamped.
int countFromStoredText(const QString& text);

// Drops a question line's number: everything before its "-) ".
QString withoutQuestionNumber(const QString& questionLine);

// Where the first question line stands among a worksheet's lines (a number,
// then "-) "), whatever was put or typed above it; -1 when there is none.
qsizetype firstQuestionLine(const QStringList& lines);

// True when a question line of the worksheet (every third line from the
// first) asks the same question as the given question line.
bool isAlreadyAsked(const QStringList& worksheetLines, const QString& questionLine);

// A worksheet's questions and what marking them needs.
struct Worksheet {
    // Each question as its question line, its choice line and an empty line;
    // the last choice line ends the worksheet.
    QStringList lines;
    // The letter of each question's right choice, 'a' to 'd', in question order.
    QString answers;
    // What it practises: how many questions of each operation and level it
    // asks, made as the options say.
    WorksheetCounts counts{};
    QuestionOptions options;
};

// The counts as far as the options leave enough different questions: chosen
// tables can leave fewer than asked for, and then all there are are asked.
WorksheetCounts askableCounts(const WorksheetCounts& counts, const QuestionOptions& options);

// The worksheet: for every operation and level, all three levels of addition
// first, the counted number of distinct questions drawn from the source,
// numbered from 1 without gaps; the questions made as the options say, and
// as many as they leave (see askableCounts).
Worksheet buildWorksheet(RandomSource& random, const WorksheetCounts& counts,
                         const QuestionOptions& options = {});

// How many answers the key shows on one of its lines.
inline constexpr int answersPerKeyLine = 5;

// The answer key's entries, "1) c   2) a   3) d", a few to a line.
QStringList answerKeyLines(const QString& answers);

// What the teacher asked to add around the questions.
struct WorksheetExtras {
    bool nameAndDateLine = false;
    bool answerKey = false;
};

// The worksheet's title in the pack's words: the operations with their
// levels ("Add (+), Subtract (-) level 1, 2"), and the times tables when
// chosen ones shape its level-1 multiplications or divisions. Empty when it
// asks nothing.
QString worksheetTitle(const Worksheet& worksheet, const LanguageLines& language);

// The text the worksheet view shows: the title when there are questions, the
// pack's name and date line when asked for, the questions, each part after
// an empty line, and when asked for and there are questions, an empty line,
// the pack's answer key heading and the key.
QStringList worksheetTextLines(const Worksheet& worksheet, const WorksheetExtras& extras,
                               const LanguageLines& language);
