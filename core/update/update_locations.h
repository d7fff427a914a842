// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

class Settings;

// The maker's update site, used when the settings name no other.
extern const QString builtInUpdateAddress;

// The base address that the catalogue name and the item file names are
// appended to: Interface/URL when it is not empty, else the built-in one.
QString updateBaseAddress(const Settings& settings);

// An item's address: the base address followed by its file name as the
// catalogue's bytes, percent-encoded, so that a space, "#", "?" or "%" in the
// name stays part of the path and an 8-bit letter is asked for as written.
QString updateItemAddress(const Settings& settings, const QByteArray& fileNameBytes);

// Which items count as installed: marked "Installed" under their name in
// section Update, with their file present in the program folder. The
// folder's list of files is read once, when this is made, as a catalogue may
// offer many thousands of items.
class InstalledItems {
public:
    InstalledItems(const Settings& settings, const QString& programFolder);

    bool contains(const QString& name, const QString& fileName) const;

private:
    const Settings& settings;
    QSet<QString> programFiles;
};

// The folder downloads are staged in before they are installed, on every
// system a private per-user folder (mode 0700) in the user's cache: never a
// shared temporary folder, where clearing leftover part files would touch
// other programs' files. Made when missing; empty when it cannot be made.
QString downloadFolder();
