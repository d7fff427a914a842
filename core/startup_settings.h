#pragma once

#include <QString>

class SettingsStore;

namespace Section {
inline const QString Interface = QStringLiteral("Interface");
inline const QString Stats = QStringLiteral("Stats");
inline const QString Quiz = QStringLiteral("Quiz");
inline const QString Update = QStringLiteral("Update");
} // namespace Section

// The folder that holds the executable, without a trailing separator.
QString programFolder();

// A default file's path: the program folder, the native separator, the name.
QString programFile(const QString& folder, const QString& fileName);

// The name of the default file of a file setting of section Interface
// ("Background Image" gives "bg.bmp"); empty for a key that names no file.
QString defaultFileName(const QString& key);

// Writes the default of every setting that reads empty, in the store's fixed
// order; the worksheet counts are seeded together, only when "SpinEdit1" is empty.
void seedSettings(SettingsStore& store, const QString& folder);

// Points every file setting that does not name an existing file back at its
// default file in the program folder.
void repairFileSettings(SettingsStore& store, const QString& folder);
