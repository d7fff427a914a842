// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QStringList>

class QWidget;

// The controls Tab visits, from `first` until the focus comes back to it, by
// key presses as a keyboard user makes them. The window must be shown and
// active.
QList<QWidget*> tabWalk(QWidget& first);

// What keeps a walk from reading like the window, from the top left to the
// bottom right: a step up a row, or to the left on the same row (controls
// whose tops lie a few pixels apart stand on one row), and every enabled,
// shown control that takes the focus by Tab but was never reached. Empty when
// the order is right.
QStringList tabOrderFaults(QWidget& window, const QList<QWidget*>& walk);
