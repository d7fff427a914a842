// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/on_demand_parts.h"

#include "core/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

OnDemandParts* installedParts = nullptr;

// The module's file name without the desktop's suffix (".so", ".dll").
const QString moduleName = QStringLiteral("tallimo-parts");

} // namespace

OnDemandParts& OnDemandParts::instance() {
    if (installedParts)
        return *installedParts;
    static OnDemandParts* moduleParts = nullptr;
    if (!moduleParts)
        moduleParts = &loadModule(moduleFolders());
    return *moduleParts;
}

void OnDemandParts::install(OnDemandParts* parts) {
    installedParts = parts;
}

OnDemandParts& OnDemandParts::loadModule(const QStringList& folders) {
    QStringList reasons;
    for (const QString& folder : folders) {
        // Never unloaded: the windows, sound and log it makes live as long
        // as the program.
        QLibrary module(QDir(folder).filePath(moduleName));
        // Every symbol is bound now, so a module that does not fit this
        // program fails here rather than in the middle of a lesson.
        module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        using Entry = OnDemandParts* (*)();
        if (const auto entry = reinterpret_cast<Entry>(module.resolve(TALLIMO_ON_DEMAND_ENTRY)))
            return *entry();
        reasons.append(module.errorString());
    }
    throw TallimoError(
        QStringLiteral("Cannot load %1: %2").arg(moduleName, reasons.join(QStringLiteral("; "))));
}

QStringList OnDemandParts::moduleFolders() {
    const QString executableFolder = QCoreApplication::applicationDirPath();
    return {executableFolder,
            QDir::cleanPath(
                QDir(executableFolder).filePath(QStringLiteral(TALLIMO_INSTALLED_MODULE_FOLDER)))};
}
