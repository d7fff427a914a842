// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/colour_swatch.h"

#include "platform/program_style.h"

#include "platform/enter_presses.h"

#include <QPainter>
#include <qdrawutil.h>

namespace {

// The width of the panel's shaded edge.
constexpr int panelLineWidth = 1;

} // namespace

ColourSwatch::ColourSwatch(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    pressOnEnter(*this);
}

// Repaints so the new colour shows at once.
void ColourSwatch::setColour(ColourValue colour) {
    value = colour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QBrush fill(toQColor(value));
    // The panel is drawn raised, not sunken, with the colour filling it inside its one-pixel edge.
    qDrawShadePanel(&painter, rect(), palette(), false, panelLineWidth, &fill);
    // The ring covers the panel's edge, leaving the colour in view.
    if (hasFocus())
        drawFocusRing(painter, rect(), palette().color(QPalette::Window));
}
