// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/hint_timing.h"

HintTimingStyle::HintTimingStyle(int showAfterMilliseconds, int hideAfterMilliseconds)
    : showAfter(showAfterMilliseconds), hideAfter(hideAfterMilliseconds) {}

// Only the two tooltip delays are replaced; every other hint comes from the wrapped style, so the
// rest of the look stays unchanged.
int HintTimingStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay)
        return showAfter;
    if (hint == SH_ToolTip_FallAsleepDelay)
        return hideAfter;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
