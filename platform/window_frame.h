// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

class QWidget;

// The windows' face, 8 pt: Liberation Sans, which the program carries in its
// resources, so that every window looks and fits the same whatever fonts the
// machine has. Its faces are made known to Qt on the first call.
QFont windowFont();

// A dialog of a fixed client size with only a close box, in the windows' face.
void makeFixedDialog(QWidget& window, int clientWidth, int clientHeight);

// Places a window of its current size in the middle of its screen, so it
// opens there rather than over its parent.
void centreOnScreen(QWidget& window);
