// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/language/language_lines.h"
#include "core/questions/question_generator.h"

#include <QString>

// What a screen reader says for the controls whose shown text is a sign or a
// bare figure, in the words of the language pack.

// "Question: 47 minus 9", and once solved "Question: 47 minus 9 equals 38".
QString spokenQuestion(const LanguageLines& lines, Operation operation, const Question& question,
                       bool solved);

// "Answer 2 of 4: 38" for the choice counted from 0.
QString answerChoiceName(const LanguageLines& lines, const Question& question, int choice);

// "Add, Level 2: 10 questions" for a count of the worksheet.
QString worksheetCountName(const LanguageLines& lines, Operation operation, Level level, int count);
