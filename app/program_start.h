// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Everything the program does before its main window is made: its names,
// its style and face, usable settings and its window icon. Needs a QApplication.
void prepareProgram();
