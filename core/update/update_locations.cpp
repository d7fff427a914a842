// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/update_locations.h"

#include "core/settings/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

const QString builtInUpdateAddress = QStringLiteral("http://www.brackenfold.example/tallimo/");

QString updateBaseAddress(const Settings& settings) {
    const QString address = settings.updateAddress();
    return address.isEmpty() ? builtInUpdateAddress : address;
}

QString updateItemAddress(const Settings& settings, const QByteArray& fileNameBytes) {
    return updateBaseAddress(settings) + QString::fromLatin1(fileNameBytes.toPercentEncoding());
}

namespace {

// Windows finds a file whatever the case of its name.
QString programFileKey(const QString& fileName) {
#ifdef Q_OS_WIN
    return fileName.toCaseFolded();
#else
    return fileName;
#endif
}

} // namespace

InstalledItems::InstalledItems(const Settings& settings, const QString& programFolder)
    : settings(settings) {
    // Files, folders and links that lead somewhere, hidden ones too; without
    // QDir::System a broken link is left out.
    const QStringList names =
        QDir(programFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        programFiles.insert(programFileKey(name));
}

bool InstalledItems::contains(const QString& name, const QString& fileName) const {
    // The file test comes first: it is far cheaper than a settings read.
    return programFiles.contains(programFileKey(fileName)) && settings.isMarkedInstalled(name);
}

QString downloadFolder() {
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
}
