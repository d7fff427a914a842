// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

class QSize;
class QWidget;

// The windows' face, 8 pt: Liberation Sans, which the program carries in its
// resources, so that every window looks and fits the same whatever fonts the
// machine has. Its faces are made known to Qt on the first call.
QFont windowFont();

// A dialog of a fixed client size with only a close box, in the windows' face.
void makeFixedDialog(QWidget& window, int clientWidth, int clientHeight);

// Places a window each time it opens: in the middle of the window it opens
// over, else of its screen, and moved back inside the screen where that would
// reach off it. A window larger than the room on its screen is made as large
// as the room: a window that lays itself out takes that size, and the
// content of a window of a fixed size scrolls.
void placeWhenShown(QWidget& window);
// The same at once, for a window that places itself as it shows.
void placeWindow(QWidget& window);
// The room a window opening over `parent` (or on its own) has for what it
// shows, inside the frame the desktop draws round it.
QSize roomForWindow(const QWidget* parent);
