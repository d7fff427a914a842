// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/questions/question_generator.h"

// What a teacher may change in practice: how its questions are made, and
// whether questions the pupil missed come back.
struct PracticeOptions {
    QuestionOptions questions;
    bool repeatMissed = false;
    bool operator==(const PracticeOptions&) const = default;
};
