// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/find_control.h"

#include <QTimer>

// One tick of a window's timer, found by its name, delivered at once as the
// event loop would deliver it when the interval has passed; tests step time
// this way rather than wait for it.
inline void stepTimer(QObject& window, const QString& timerName) {
    QMetaObject::invokeMethod(find<QTimer>(window, timerName), "timeout", Qt::DirectConnection);
}
