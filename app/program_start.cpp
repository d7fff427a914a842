// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_start.h"

#include "core/settings/settings.h"
#include "platform/program_icon.h"
#include "platform/program_style.h"
#include "platform/window_frame.h"

#include <QApplication>

void prepareProgram() {
    QApplication::setOrganizationName(SettingsStore::organisation);
    // Before any folder is looked up: the user's data folder is named after it.
    QApplication::setApplicationName(QStringLiteral("Tallimo"));

    // Hints show 1 ms after the pointer rests and hide after 10 seconds; the
    // focus shows on every control.
    QApplication::setStyle(new ProgramStyle(1, 10000));
    // Menus, tooltips and message boxes in the windows' own face, which the
    // program carries, rather than in whatever the machine offers.
    QApplication::setFont(windowFont());

    // Before any window reads a setting, every setting has a usable value.
    {
        Settings settings;
        const QString folder = programFolder();
        seedSettings(settings, folder);
        repairFileSettings(settings, folder);
    }

    QApplication::setWindowIcon(programIcon());
}
