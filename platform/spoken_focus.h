// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Hands the focus to the control so that a screen reader speaks its name and
// description, as screen readers speak what takes the focus and stay silent
// about text that changes elsewhere. A control that holds the focus already
// is announced once more. Without a screen reader listening, only the focus
// moves.
void speakThroughFocus(QWidget& control);
