// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/school_locks.h"

#include "core/language/language_lines.h"

#include <QWidget>

void showSchoolLocks(const Settings& settings, const LanguageLines& lines,
                     const SettingControls& controls) {
    // The words are looked up once, and the same line serves as hint and spoken description for
    // every locked control.
    const QString setBySchool = lines.text(LanguageLine::SetBySchool);
    for (const auto& [setting, widgets] : controls) {
        // Controls of unlocked settings are left untouched and keep their own state and hint.
        if (!settings.isLocked(setting))
            continue;
        for (QWidget* widget : widgets) {
            widget->setEnabled(false);
            widget->setToolTip(setBySchool);
            widget->setAccessibleDescription(setBySchool);
        }
    }
}
