// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/settings_store.h"

#include "core/error.h"
#include "core/settings/stored_names.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

// The organisation and application names together pick both the user's store and the school's
// preset store.
const QString SettingsStore::organisation = QStringLiteral("Brackenfold Technologies");
const QString SettingsStore::application = settingsStoreName();

namespace {

// In the preset store: a comma list of "section/key" names whose values the user cannot change.
const QString lockedKeysName = QStringLiteral("Locked/Keys");

QString settingName(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}

// In user scope, QSettings by default falls back to the system-scope preset for keys the user has
// not set.
QSettings userSettings() {
    return {QSettings::NativeFormat, QSettings::UserScope, SettingsStore::organisation,
            SettingsStore::application};
}

QSettings presetSettings() {
    return {QSettings::NativeFormat, QSettings::SystemScope, SettingsStore::organisation,
            SettingsStore::application};
}

// A hand-edited file may hold an unquoted list; it is still one text.
QString textOf(const QVariant& value) {
    // A missing key reads as empty text.
    if (!value.isValid())
        return QString();
    // An unquoted "1,2,3" comes back as a list and reads as "1, 2, 3".
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

} // namespace

QString SettingsStore::readText(const QString& section, const QString& key) const {
    const QString name = settingName(section, key);
    // A locked setting ignores any value the user stored and shows only the preset's.
    if (isLocked(section, key))
        return textOf(presetSettings().value(name));
    return textOf(userSettings().value(name));
}

void SettingsStore::writeText(const QString& section, const QString& key, const QString& value) {
    if (isLocked(section, key))
        return;
    const QString name = settingName(section, key);
    QSettings settings = userSettings();
    // Without fallbacks, `own` is the user's value alone, not a preset value seen through it.
    settings.setFallbacksEnabled(false);
    const QVariant own = settings.value(name);
    const QVariant preset = presetSettings().value(name);
    // A value equal to the preset's removes the user's copy, so later preset changes show through
    // again.
    if (preset.isValid() && textOf(preset) == value) {
        if (!own.isValid())
            return;
        settings.remove(name);
    } else {
        // An unchanged value is not written.
        if (own.isValid() && textOf(own) == value)
            return;
        settings.setValue(name, value);
    }
    settings.sync();
    // A read-only file or a full disk must not lose the value without a word.
    if (settings.status() != QSettings::NoError)
        throw TallimoError::cannotWriteSettings(settings.fileName());
}

bool SettingsStore::isLocked(const QString& section, const QString& key) const {
    return lockedKeys().contains(settingName(section, key));
}

QStringList SettingsStore::lockedKeys() const {
    QStringList keys;
    for (const QString& name :
         textOf(presetSettings().value(lockedKeysName)).split(QLatin1Char(','))) {
        // Names are trimmed and empty entries dropped: " Quiz/Font Name ," yields one name,
        // matched case-sensitively.
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty())
            keys.append(trimmed);
    }
    return keys;
}

QString SettingsStore::presetProblem() const {
    const QSettings preset = presetSettings();
    const QFileInfo file(preset.fileName());
    // A missing preset file is no problem; only an existing one that cannot be read yields the
    // message.
    if (file.exists() &&
        (!file.isFile() || !file.isReadable() || preset.status() != QSettings::NoError))
        return QStringLiteral("Cannot read the school's settings file %1")
            .arg(QDir::toNativeSeparators(file.filePath()));
    return QString();
}
