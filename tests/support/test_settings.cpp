// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/test_settings.h"

#include "core/settings/settings_store.h"

#include <QFile>
#include <QSettings>

// The old data-home value is saved before it is replaced, so the destructor can put it back. The
// user and system scopes point at two separate temporary folders, so neither the user's settings
// nor the machine's presets are read.
TemporarySettings::TemporarySettings() : previousDataHome(qgetenv("XDG_DATA_HOME")) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    // Nor the machine's own presets.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, presetFolder.path());
    qputenv("XDG_DATA_HOME", dataFolder.path().toLocal8Bit());
}

TemporarySettings::~TemporarySettings() {
    qputenv("XDG_DATA_HOME", previousDataHome);
}

// This QSettings is made only to ask which file the store's organisation and application map to
// under the redirected scope.
QString TemporarySettings::filePath() const {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, SettingsStore::organisation,
                     SettingsStore::application)
        .fileName();
}

QString TemporarySettings::presetFilePath() const {
    return QSettings(QSettings::NativeFormat, QSettings::SystemScope, SettingsStore::organisation,
                     SettingsStore::application)
        .fileName();
}

QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed open or a short write stops the whole run through qFatal rather than failing one
    // check.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test file %s", qPrintable(path));
    return path;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A missing file reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
