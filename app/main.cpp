// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"
#include "app/program_start.h"
#include "app/stop_signals.h"
#include "platform/window_size.h"
#include "practice/main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // A present status means the command line has been answered, and no window is made.
    if (const std::optional<int> exitStatus = answerCommandLine(argc, argv))
        return *exitStatus;
    scaleWindowsToChosenSize();
    QApplication application(argc, argv);
    quitOnStopSignals(application);
    prepareProgram();
    MainWindow mainWindow;
    mainWindow.show();
    // A stop asked while the program was being prepared, before this loop runs, ends the program
    // here with status 0.
    return stopWasAsked() ? 0 : application.exec();
}
