// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Draws every window of the program at the size the user chose in the
// settings, through Qt's own scale factor, so that text and lines stay sharp
// rather than being enlarged as a picture. Qt reads the factor only as the
// application is made: call this before the QApplication, and a size chosen
// later applies at the next start. A factor the desktop already sets is kept
// and multiplied; a stored size that is not one of the three gives the
// designed size (the main window reports it).
void scaleWindowsToChosenSize();
