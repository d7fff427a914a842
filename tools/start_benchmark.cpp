// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start up to its visible main window, then closed: what
// scripts/benchmark.sh sets against the bare window.
#include "app/program_start.h"
#include "practice/main_window.h"
#include "tools/benchmark_support.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    prepareProgram();
    MainWindow mainWindow;
    QuitWhenShown quit(mainWindow);
    mainWindow.show();
    return application.exec();
}
