// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Points the program's settings store and the user's data folder (where the
// answer log lives) at fresh temporary folders for its lifetime, so no test
// touches the user's real settings or history.
class TemporarySettings {
public:
    TemporarySettings();
    ~TemporarySettings();

    // The file the store writes to.
    QString filePath() const;
    // The school's preset file, in a folder of its own: empty until a test
    // writes it.
    QString presetFilePath() const;
    // A scratch folder for the test's own files.
    QString folder() const { return scratch.path(); }

private:
    QTemporaryDir settingsFolder;
    QTemporaryDir presetFolder;
    QTemporaryDir dataFolder;
    QTemporaryDir scratch;
    QByteArray previousDataHome;
};

// Writes bytes to a file and returns its path.
QString writeFile(const QString& path, const QByteArray& bytes);

// A file's whole contents; empty when it cannot be read.
QByteArray readFile(const QString& path);
