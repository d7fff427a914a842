// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/find_control.h"

#include <QTimer>

// One tick of a timer, delivered at once as the event loop would deliver it
// when the interval has passed; tests step time this way rather than wait
// for it. A window's own timers are found by their names.
inline void stepTimer(QTimer& timer) {
    QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection);
}

inline void stepTimer(QObject& window, const QString& timerName) {
    stepTimer(*find<QTimer>(window, timerName));
}
