// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// What loading a plugin gave: the plugin's object, or why it was refused.
struct PluginLoad {
    QObject* plugin = nullptr;
    QString refusal;
};

// Loads the plugin file `name` (without the desktop's suffix) from the first
// of the folders that holds it. A file that is not a plugin, or that was built
// for another interface id than `interfaceId`, is refused before any of its
// code runs; one that throws while it is made is refused too. The refusal
// names the file and the reason.
PluginLoad loadPlugin(const QStringList& folders, const QString& name, const QString& interfaceId);

// Where the program looks for its plugins: beside the executable (a build
// folder or an unpacked copy), then the installed plugin folder.
QStringList pluginFolders();
// Makes the program look in these folders instead (tests: the build folder).
void setPluginFolders(const QStringList& folders);

// The program's plugins, each loaded at most once a run. A refused plugin is
// reported once in the error box and then stays refused: the program goes on
// without it.
PluginLoad programPlugin(const QString& name, const QString& interfaceId);
// Refuses a plugin that failed while it was used, as programPlugin would have.
void refusePlugin(const QString& name, const QString& reason);

// A program-wide plugin of the interface, or nullptr with `refusal` set.
template <typename Interface>
Interface* optionalPart(const QString& name, QString* refusal = nullptr) {
    const PluginLoad load =
        programPlugin(name, QString::fromLatin1(qobject_interface_iid<Interface*>()));
    if (refusal)
        *refusal = load.refusal;
    return qobject_cast<Interface*>(load.plugin);
}

// The plugins' file names.
inline QString soundPluginName() {
    return QStringLiteral("tallimo-sound");
}
inline QString downloadsPluginName() {
    return QStringLiteral("tallimo-downloads");
}
inline QString chartsPluginName() {
    return QStringLiteral("tallimo-charts");
}
