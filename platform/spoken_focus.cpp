// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/spoken_focus.h"

#include <QAccessible>
#include <QWidget>

void speakThroughFocus(QWidget& control) {
    // Taking the focus is announced anyway, so only a control that is already focused needs the
    // Focus event raised by hand.
    if (!control.hasFocus()) {
        control.setFocus(Qt::OtherFocusReason);
        return;
    }
    QAccessibleEvent focus(&control, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}
