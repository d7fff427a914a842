// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings/settings.h"

#include <QList>
#include <utility>

class LanguageLines;
class QWidget;

// The controls that show each setting.
using SettingControls = QList<std::pair<Setting, QList<QWidget*>>>;

// Greys the controls of every setting the school's preset locks, and says
// why in their hint and to a screen reader, in the pack's words.
void showSchoolLocks(const Settings& settings, const LanguageLines& lines,
                     const SettingControls& controls);
