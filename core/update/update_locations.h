// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class Settings;

// The maker's update site, used when the settings name no other.
extern const QString builtInUpdateAddress;

// The base address that the catalogue name and the item file names are
// appended to: Interface/URL when it is not empty, else the built-in one.
QString updateBaseAddress(const Settings& settings);

// An item's address: the base address followed by its file name, escaped so
// that a space, "#", "?" or "%" in the name stays part of the path.
QString updateItemAddress(const Settings& settings, const QString& fileName);

// Whether an item counts as installed: marked "Installed" under its name in
// section Update and its file present in the program folder.
bool isInstalledItem(const Settings& settings, const QString& programFolder, const QString& name,
                     const QString& fileName);

// The folder downloads are staged in before they are installed: on Windows
// the Windows directory's TEMP folder, elsewhere a private per-user folder
// (mode 0700) in the user's cache, never the shared temporary folder. Made
// when missing; empty when it cannot be made.
QString downloadFolder();
