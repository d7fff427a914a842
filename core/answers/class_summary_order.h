// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/answers/answer_log.h"

#include <QList>
#include <QtCore/qnamespace.h>

// The columns of the whole class's table, in their order: the pupil's name,
// their answers, % right in each operation (in the order of allOperations)
// and the moment they last practised.
enum class ClassColumn {
    Pupil,
    Answers,
    Addition,
    Subtraction,
    Multiplication,
    Division,
    LastPractised
};

// Puts the pupils in the order of the column's values: names as a reader
// sorts them, answers and shares as numbers, moments in time. A pupil without
// answers in an operation, or who never practised, comes before every value.
// Pupils of equal values keep their order among themselves.
void sortClassSummary(QList<PupilSummary>& summaries, ClassColumn column, Qt::SortOrder order);
