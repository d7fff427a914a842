// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_start.h"
#include "practice/main_window.h"

#include <QApplication>

#ifdef TALLIMO_LINKS_PARTS
#include "app/linked_parts.h"
#include "platform/on_demand_parts.h"
#endif

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
#ifdef TALLIMO_LINKS_PARTS
    // Built without the module: the parts are in the executable.
    OnDemandParts::install(&linkedParts());
#endif
    prepareProgram();
    MainWindow mainWindow;
    mainWindow.show();
    return application.exec();
}
