// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QTimer;

// Sets a repeating timer's interval the way the program's pacing was made for:
// asked for less than 16 ms, it runs at 16 ms, the desktop timer granularity.
void setRepeatingInterval(QTimer& timer, int milliseconds);
