// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/colour_swatch.h"

#include <QMouseEvent>

ColourSwatch::ColourSwatch(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    setColour(value);
}

void ColourSwatch::setColour(ColourValue colour) {
    value = colour;
    QPalette filled = palette();
    filled.setColor(QPalette::Window, toQColor(colour));
    setPalette(filled);
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QFrame::mouseReleaseEvent(event);
}
