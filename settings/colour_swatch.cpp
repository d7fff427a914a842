// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/colour_swatch.h"

#include "platform/enter_presses.h"

#include <QPainter>
#include <qdrawutil.h>

namespace {

constexpr int panelLineWidth = 1;

} // namespace

ColourSwatch::ColourSwatch(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    pressOnEnter(*this);
}

void ColourSwatch::setColour(ColourValue colour) {
    value = colour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QBrush fill(toQColor(value));
    qDrawShadePanel(&painter, rect(), palette(), false, panelLineWidth, &fill);
    if (!hasFocus())
        return;
    // Too small for a ring around it, a swatch shows the keyboard's focus by
    // a dotted frame inside its edge, dark on a light colour and light on a
    // dark one, so that it shows on any colour.
    const QColor colour = fill.color();
    painter.setPen(QPen(qGray(colour.rgb()) < 128 ? Qt::white : Qt::black, 1, Qt::DotLine));
    const int inset = panelLineWidth + 1;
    painter.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}
