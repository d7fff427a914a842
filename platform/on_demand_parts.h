// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class AnswerRecorder;
class LanguageLines;
class ProgramLook;
class QPrinter;
class QWidget;

// The parts of the program that need Qt's sound, network, printing, database
// and chart libraries. They are built into a module of their own that is
// loaded the first time one of them is used, so that starting the program
// loads none of those libraries. A program that links the parts in (the
// tests) installs them instead.
class OnDemandParts {
public:
    virtual ~OnDemandParts() = default;

    // The installed parts, else the module's, loaded on the first call.
    // Throws the program's error when the module cannot be loaded, at this
    // call and every later one.
    static OnDemandParts& instance();
    // Makes the given parts the program-wide ones; nullptr goes back to the
    // module's.
    static void install(OnDemandParts* parts);
    // Loads the module from the first of the folders that holds a usable one;
    // throws the program's error, with each folder's reason, when none does.
    static OnDemandParts& loadModule(const QStringList& folders);
    // Where the program looks for its module: beside the executable (a build
    // folder or an unpacked copy), then the installed library folder.
    static QStringList moduleFolders();

    // Plays a wave file asynchronously; a new sound stops the one playing,
    // and a file that cannot be played gives the system beep.
    virtual void playWave(const QString& path) = 0;
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
    // Opens the answer log at the path, making it when missing.
    virtual std::unique_ptr<AnswerRecorder> openAnswerLog(const QString& path) = 0;
    // Each shows its window modally through the platform and returns once it
    // has closed.
    virtual void runWorksheetDialog(const LanguageLines& lines, QWidget* parent) = 0;
    virtual void runUpdateWindow(ProgramLook& look, QWidget* parent) = 0;
    virtual void runProgressWindow(const QString& logPath, QWidget* parent) = 0;
};

// The module's one entry point, a C function returning OnDemandParts*,
// looked up by this name once the module is loaded.
#define TALLIMO_ON_DEMAND_ENTRY tallimoOnDemandParts
