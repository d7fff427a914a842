// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/answers/logged_answer.h"
#include "core/answers/pupils.h"

#include <QList>
#include <QString>

// The answers as comma-separated text, with a header row and each answer's
// pupil by name; a field that holds a comma, quote or line end is quoted,
// and one a spreadsheet would take for a formula starts with an apostrophe.
QString answersAsCsv(const QList<LoggedAnswer>& answers, const QList<Pupil>& pupils);
