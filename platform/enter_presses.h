// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractButton;

// Enter and Return press the button as Space does. A dialog otherwise gives
// them to its default button, so that a teacher who reached a small button by
// Tab and pressed Enter would close the window instead of using the button.
void pressOnEnter(QAbstractButton& button);
