// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <array>

class RandomSource;

// How many questions a worksheet asks for of each operation and level:
// element i counts operation i % 4 + 1 (1 +, 2 -, 3 x, 4 :) at level i / 4 + 1,
// so the operations run down a level's column first.
using WorksheetCounts = std::array<int, 12>;

inline constexpr int smallestCount = 0;
inline constexpr int largestCount = 20;

// The count a stored text loads as: not a number gives 0, a number outside
// 0..20 is clamped.
int countFromStoredText(const QString& text);

// Drops a question line's number: everything before its "-) ".
QString withoutQuestionNumber(const QString& questionLine);

// True when a question line of the worksheet (every third line from the
// first) asks the same question as the given question line.
bool isAlreadyAsked(const QStringList& worksheetLines, const QString& questionLine);

// The worksheet: for every operation and level, all three levels of addition
// first, the counted number of distinct questions drawn from the source,
// numbered from 1 without gaps, each as its question line, its choice line and
// an empty line; the worksheet ends with the last choice line.
QStringList buildWorksheet(RandomSource& random, const WorksheetCounts& counts);
