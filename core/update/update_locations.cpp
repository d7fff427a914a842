// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/update_locations.h"

#include "core/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

const QString builtInUpdateAddress = QStringLiteral("http://www.brackenfold.example/tallimo/");

QString updateBaseAddress(const Settings& settings) {
    const QString address = settings.updateAddress();
    return address.isEmpty() ? builtInUpdateAddress : address;
}

QString updateItemAddress(const Settings& settings, const QString& fileName) {
    return updateBaseAddress(settings) + QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

bool isInstalledItem(const Settings& settings, const QString& programFolder, const QString& name,
                     const QString& fileName) {
    // The file test comes first: it is far cheaper than a settings read, and
    // a catalogue may offer many thousands of items.
    return QFileInfo::exists(programFile(programFolder, fileName)) &&
           settings.isMarkedInstalled(name);
}

QString downloadFolder() {
#ifdef Q_OS_WIN
    const QString windowsFolder = qEnvironmentVariable("SystemRoot");
    if (windowsFolder.isEmpty())
        return QString();
    return QDir::toNativeSeparators(windowsFolder + QStringLiteral("/TEMP"));
#else
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return QString();
    const QString folder = cache + QStringLiteral("/downloads");
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QDir().mkdir(folder, ownerOnly);
    const QFileInfo made(folder);
    if (!made.isDir() || made.isSymLink() || !QFile::setPermissions(folder, ownerOnly))
        return QString();
    return QDir::toNativeSeparators(folder);
#endif
}
