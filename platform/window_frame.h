// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

class QWidget;

// A font of the first of `families` this machine has, or of the desktop's
// own face when it has none of them: a face asked for by a name the machine
// lacks sends Qt searching for substitutes whenever the font is resolved.
QFont installedFont(const QStringList& families, int pointSize);

// The windows' small sans-serif face; where it is missing, a face of the same
// narrow build, so that labels fit beside their fields.
QFont windowFont();

// A dialog of a fixed client size with only a close box, in the windows' face.
void makeFixedDialog(QWidget& window, int clientWidth, int clientHeight);

// Places a window of its current size in the middle of its screen, so it
// opens there rather than over its parent.
void centreOnScreen(QWidget& window);
