// SPDX-License-Identifier: GPL-3.0-or-later
// What the rolling credits cost: the about window open, its credits rolling,
// and the share of one core the program uses meanwhile. Run:
// scripts/benchmark.sh
#include "about/about_window.h"
#include "app/program_start.h"
#include "tools/benchmark_support.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    prepareProgram();
    const LanguageLines englishLines;
    AboutWindow window(englishLines);
    window.show();
    printCoreShareAndQuit();
    return application.exec();
}
