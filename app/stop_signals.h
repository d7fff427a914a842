// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

// Ends the program as its window's closing does when the system asks it to
// stop (SIGTERM, as at a logout or shutdown, or SIGINT, Ctrl+C): the event
// loop ends, and what waits to be written is written on the way out.
void quitOnStopSignals(QCoreApplication& application);

// Whether the system asked the program to stop: asked before the program's
// event loop ran, it is not started.
bool stopWasAsked();
