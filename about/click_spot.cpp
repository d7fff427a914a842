// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/click_spot.h"

#include <QMouseEvent>

ClickSpot::ClickSpot(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void ClickSpot::mousePressEvent(QMouseEvent* event) {
    // Accepting only the left-button press brings its release back here; presses with other
    // buttons pass to the parent.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void ClickSpot::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
