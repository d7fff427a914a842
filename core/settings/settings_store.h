// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The program's per-user store of text settings: sections of named text
// values under one program key. Nothing is cached: every read goes to the
// store and every write reaches the disk at once.
//
// A school presets values for every user in the system's copy of the file
// (on Linux the folders of XDG_CONFIG_DIRS, /etc/xdg by default): a value the
// user's file lacks is read from there. The preset's section "Locked" holds
// "Keys", a comma list of "Section/Key" names that are read from the preset
// only and never written to the user's file.
class SettingsStore {
public:
    static const QString organisation;
    static const QString application;

    // The stored text, empty when the value is missing.
    QString readText(const QString& section, const QString& key) const;
    // Keeps what the user set, and only that: a locked value is not written,
    // a value the store already reads is not written again, and one equal to
    // the school's preset takes away the user's own, so the preset's later
    // changes reach the user. Throws "Cannot write the settings file %s" when
    // the value did not reach the disk.
    void writeText(const QString& section, const QString& key, const QString& value);

    // Whether the school's preset locks the value.
    bool isLocked(const QString& section, const QString& key) const;
    // The "Section/Key" names the preset locks.
    QStringList lockedKeys() const;
    // Why the school's preset cannot be read, naming it; empty when it can be
    // read or there is none.
    QString presetProblem() const;
};
