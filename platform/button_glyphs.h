// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// Small pictures for buttons, painted so that they look the same on every
// desktop theme.
QIcon okGlyph();          // a green tick
QIcon cancelGlyph();      // a red cross
QIcon loudspeakerGlyph(); // a loudspeaker with sound waves

// The main window's menu button and the items of its menu.
QIcon menuGlyph();      // three lines of a list
QIcon worksheetGlyph(); // a written sheet of paper
QIcon settingsGlyph();  // three sliders
QIcon updateGlyph();    // an arrow going round
QIcon aboutGlyph();     // an "i" in a blue disc
QIcon progressGlyph();  // a bar chart
