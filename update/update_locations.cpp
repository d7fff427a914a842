/*
 * Works out where update files come from and where they go: the site's base address, taken from
 * the Interface URL setting or else the built-in one; each item's address under that base; whether
 * an item counts as installed; and the folder that downloads are written into on each platform.
 */
#include "update/update_locations.h"

#include "core/settings_store.h"
#include "core/startup_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

const QString builtInUpdateAddress = QStringLiteral("http://www.brackenfold.example/tallimo/");

QString updateBaseAddress(const SettingsStore& store) {
    const QString address = store.ReadString(Section::Interface, QStringLiteral("URL"), QString());
    // An empty or absent URL setting falls back to the built-in address, so a blank entry never
    // leaves the base address empty.
    return address.isEmpty() ? builtInUpdateAddress : address;
}

QString updateItemAddress(const SettingsStore& store, const QString& fileName) {
    // Only the file name is percent-encoded, so "a b.lng" becomes "a%20b.lng"; the base is put in
    // front exactly as stored, with nothing added between them.
    return updateBaseAddress(store) + QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

bool isInstalledItem(const SettingsStore& store, const QString& programFolder, const QString& name,
                     const QString& fileName) {
    // The file test comes first: it is far cheaper than a settings read, and
    // a catalogue may offer many thousands of items.
    return QFileInfo::exists(programFile(programFolder, fileName)) &&
           store.ReadString(Section::Update, name, QString()) == QLatin1String("Installed");
}

QString downloadFolder() {
#ifdef Q_OS_WIN
    const QString windowsFolder = qEnvironmentVariable("SystemRoot");
    // An empty result means there is no download folder, and callers take it to mean there is
    // nowhere to download into.
    if (windowsFolder.isEmpty())
        return QString();
    return QDir::toNativeSeparators(windowsFolder + QStringLiteral("/TEMP"));
#else
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return QString();
    const QString folder = cache + QStringLiteral("/downloads");
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // The result of mkdir is ignored because the folder may already exist. The checks below decide
    // whether it can be used: it must be a real folder, not a symbolic link, whose permissions can
    // be set to owner only.
    QDir().mkdir(folder, ownerOnly);
    const QFileInfo made(folder);
    if (!made.isDir() || made.isSymLink() || !QFile::setPermissions(folder, ownerOnly))
        return QString();
    return QDir::toNativeSeparators(folder);
#endif
}
