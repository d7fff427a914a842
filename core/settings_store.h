// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The program's per-user store of text settings: sections of named text
// values under one program key. Nothing is cached: every read goes to the
// store and every write reaches the disk at once.
class SettingsStore {
public:
    static const QString organisation;
    static const QString application;

    // The stored text, empty when the value is missing.
    QString readText(const QString& section, const QString& key) const;
    // Throws "Cannot write the settings file %s" when the value did not reach
    // the disk.
    void writeText(const QString& section, const QString& key, const QString& value);
};
