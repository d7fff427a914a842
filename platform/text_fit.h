// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

// Captions in the fixed places of the windows: a text that does not fit its
// place at the control's normal size is drawn in the largest smaller size
// that fits, though never below 7 pt, which a young reader still makes out.
// A text too long even at 7 pt is cut short with an ellipsis, and its whole
// wording shows in the control's tooltip, above any hint of its own, and is
// what a screen reader reads unless the control was given a name of its own.
// A shorter text later goes back to the normal size.

// The widest text the button can show beside its icon and inside its frame.
int textRoom(const QAbstractButton& button);

// Sets the button's text, in a smaller size when its room needs it.
void setFittedText(QAbstractButton& button, const QString& text);

// Sets the label's text and sizes the label to it, no wider than `room`.
void setFittedText(QLabel& label, const QString& text, int room);

// The size the control was given before any text was fitted into it.
QFont normalFont(const QWidget& control);
