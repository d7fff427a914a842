// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// Small pictures for buttons, painted so that they look the same on every
// desktop theme.
QIcon okGlyph();          // a green tick
QIcon cancelGlyph();      // a red cross
QIcon loudspeakerGlyph(); // a loudspeaker with sound waves
