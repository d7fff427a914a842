// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/plugins.h"

#include "core/error.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonObject>
#include <QPluginLoader>
#include <exception>
#include <optional>

namespace {

// Stays empty until setPluginFolders is called; from then on its folders replace the defaults for
// the rest of the run.
std::optional<QStringList> chosenFolders;
// Results of programPlugin by plugin name, refusals included, so a name is looked up in the
// folders and reported at most once.
QHash<QString, PluginLoad> programPlugins;

// The plugin's path in the folder, whatever suffix the desktop gives plugins.
QString pluginFile(const QString& folder, const QString& name) {
    // Suffixes are tried in this order and the first existing file wins; a folder holding both
    // tallimo-sound.so and tallimo-sound.dll gives the .so.
    for (const char* suffix : {".so", ".dll", ".dylib"}) {
        const QString path = QDir(folder).filePath(name + QLatin1String(suffix));
        if (QFileInfo(path).isFile())
            return path;
    }
    // Empty means this folder lacks the plugin, and loadPlugin goes on to the next folder.
    return {};
}

QString refusal(const QString& path, const QString& reason) {
    return QStringLiteral("The plugin %1 is not used: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

// A refusal carries no object, so callers test `plugin` alone to see whether the load worked.
PluginLoad refused(const QString& path, const QString& reason) {
    return {nullptr, refusal(path, reason)};
}

// Makes the plugin's object: the first of its code that runs.
PluginLoad instantiate(QPluginLoader& loader, const QString& interfaceId) {
    QObject* plugin = nullptr;
    // instance() runs the plugin's own code for the first time; catching here turns a throwing
    // plugin into a refusal instead of an exception through the program.
    try {
        plugin = loader.instance();
    } catch (const std::exception& error) {
        return refused(loader.fileName(),
                       QStringLiteral("it failed as it started (%1)").arg(error.what()));
    } catch (...) {
        return refused(loader.fileName(), QStringLiteral("it failed as it started"));
    }
    // A null object means Qt could not load or create it, and its error string says why.
    if (!plugin)
        return refused(loader.fileName(), loader.errorString());
    // The metadata only claimed the interface id; this asks the created object itself whether it
    // implements that interface.
    if (!plugin->qt_metacast(interfaceId.toLatin1().constData()))
        return refused(loader.fileName(),
                       QStringLiteral("it does not provide %1").arg(interfaceId));
    return {plugin, {}};
}

} // namespace

PluginLoad loadPlugin(const QStringList& folders, const QString& name, const QString& interfaceId) {
    // The first folder holding the file decides: a refusal there is returned and later folders are
    // not tried.
    for (const QString& folder : folders) {
        const QString path = pluginFile(folder, name);
        if (path.isEmpty())
            continue;
        QPluginLoader loader(path);
        // Read from the file without loading it, so a plugin of another
        // version never runs a line here.
        const QJsonObject metaData = loader.metaData();
        // Empty metadata means the file could not be read as a Qt plugin.
        if (metaData.isEmpty())
            return refused(path,
                           QStringLiteral("it is not a Qt plugin (%1)").arg(loader.errorString()));
        const QString builtFor = metaData.value(QStringLiteral("IID")).toString();
        // The ids must match exactly, letter for letter.
        if (builtFor != interfaceId)
            return refused(path, QStringLiteral("it was built for %1, and this program needs %2")
                                     .arg(builtFor, interfaceId));
        return instantiate(loader, interfaceId);
    }
    // No file found, so the refusal names the bare plugin name, followed by the folders searched.
    return {nullptr, refusal(name, QStringLiteral("it is in none of the folders %1")
                                       .arg(folders.join(QStringLiteral(", "))))};
}

QStringList pluginFolders() {
    if (chosenFolders)
        return *chosenFolders;
    // The installed folder is taken relative to the executable's, and cleanPath folds any "..": an
    // executable in /opt/t/bin with a folder of ../lib/t gives /opt/t/lib/t.
    const QString executableFolder = QCoreApplication::applicationDirPath();
    return {executableFolder,
            QDir::cleanPath(
                QDir(executableFolder).filePath(QStringLiteral(TALLIMO_INSTALLED_PLUGIN_FOLDER)))};
}

void setPluginFolders(const QStringList& folders) {
    // Plugins already in programPlugins stay as they were; only later first loads look in the new
    // folders.
    chosenFolders = folders;
}

PluginLoad programPlugin(const QString& name, const QString& interfaceId) {
    // A cached refusal is returned without a new box; the cached entry is returned whatever
    // interface id is asked this time.
    if (const auto known = programPlugins.constFind(name); known != programPlugins.cend())
        return *known;
    const PluginLoad load = loadPlugin(pluginFolders(), name, interfaceId);
    // Cached before the box is shown, so a call made while the box's event loop runs finds the
    // entry and shows no second box.
    programPlugins.insert(name, load);
    if (!load.plugin)
        Platform::instance().showErrorBox(errorBoxText(load.refusal));
    return load;
}

void refusePlugin(const QString& name, const QString& reason) {
    // A plugin already refused stays silent, so a sound that keeps failing is reported once.
    if (const auto known = programPlugins.constFind(name);
        known != programPlugins.cend() && !known->plugin)
        return;
    const PluginLoad failed{nullptr, refusal(name, reason)};
    // This replaces a loaded plugin's entry, so later programPlugin calls give nullptr and the
    // program goes on without it.
    programPlugins.insert(name, failed);
    Platform::instance().showErrorBox(errorBoxText(failed.refusal));
}
