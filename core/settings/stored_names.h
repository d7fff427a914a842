// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Names that files already written rely on. They keep their form whatever
// version the program has.

// The name the user's settings are stored under (the settings file's name,
// the registry key's last part): a later version finds the settings by it.
inline QString settingsStoreName() {
    return QStringLiteral("Tallimo 2.00");
}

// The generator named in a worksheet's HTML export.
inline QString worksheetGeneratorName() {
    return QStringLiteral("Tallimo 1.01");
}
