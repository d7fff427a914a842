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
    void writeText(const QString& section, const QString& key, const QString& value);
};
