// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/on_demand_parts.h"

#include "core/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <optional>

namespace {

OnDemandParts* installedParts = nullptr;

// The module's file name without the desktop's suffix (".so", ".dll").
const QString moduleName = QStringLiteral("tallimo-parts");

} // namespace

OnDemandParts& OnDemandParts::instance() {
    if (installedParts)
        return *installedParts;
    static OnDemandParts* moduleParts = nullptr;
    // A module that failed to load is not looked for again in this run: the
    // same reason is given at once.
    static std::optional<TallimoError> loadFailure;
    if (!moduleParts) {
        if (loadFailure)
            throw *loadFailure;
        try {
            moduleParts = &loadModule(moduleFolders());
        } catch (const TallimoError& error) {
            loadFailure = error;
            throw;
        }
    }
    return *moduleParts;
}

void OnDemandParts::install(OnDemandParts* parts) {
    installedParts = parts;
}

OnDemandParts& OnDemandParts::loadModule(const QStringList& folders) {
    QStringList reasons;
    for (const QString& folder : folders) {
        QLibrary module(QDir(folder).filePath(moduleName));
        // Every symbol is bound now, so a module that does not fit this
        // program fails here rather than in the middle of a lesson; and it
        // is never unloaded, as the sound and log it makes last to the end.
        module.setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
        using Entry = OnDemandParts* (*)();
        if (const auto entry =
                reinterpret_cast<Entry>(module.resolve(QT_STRINGIFY(TALLIMO_ON_DEMAND_ENTRY))))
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
