// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/timers.h"

#include <QTimer>
#include <algorithm>

namespace {

constexpr int desktopTimerGranularity = 16;

} // namespace

void setRepeatingInterval(QTimer& timer, int milliseconds) {
    timer.setSingleShot(false);
    // Shorter intervals, zero and negatives included, become 16 ms; for example, 10 becomes 16 and
    // 40 stays 40.
    timer.setInterval(std::max(milliseconds, desktopTimerGranularity));
}
