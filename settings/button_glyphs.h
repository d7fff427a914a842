#pragma once

#include <QIcon>

// The small pictures on the settings window's buttons, painted so that they
// look the same on every desktop theme.
QIcon okGlyph();          // a green tick
QIcon cancelGlyph();      // a red cross
QIcon loudspeakerGlyph(); // a loudspeaker with sound waves
