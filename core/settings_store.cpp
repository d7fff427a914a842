// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings_store.h"

#include "core/error.h"
#include "core/stored_names.h"

#include <QSettings>
#include <QStringList>

const QString SettingsStore::organisation = QStringLiteral("Brackenfold Technologies");
const QString SettingsStore::application = settingsStoreName();

namespace {

QString settingName(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}

} // namespace

QString SettingsStore::readText(const QString& section, const QString& key) const {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, organisation, application);
    const QVariant value = settings.value(settingName(section, key));
    if (!value.isValid())
        return QString();
    // A hand-edited file may hold an unquoted list; it is still one text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

void SettingsStore::writeText(const QString& section, const QString& key, const QString& value) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, organisation, application);
    settings.setValue(settingName(section, key), value);
    settings.sync();
    // A read-only file or a full disk must not lose the value without a word.
    if (settings.status() != QSettings::NoError)
        throw TallimoError::cannotWriteSettings(settings.fileName());
}
