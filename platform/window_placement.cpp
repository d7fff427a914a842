/*
 * Centres a window's outer frame, title bar included, on the part of its screen the desktop leaves
 * free.
 */
#include "platform/window_placement.h"

#include <QScreen>
#include <QWidget>

void centreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    QRect placed = window.frameGeometry();
    placed.moveCenter(screen->availableGeometry().center());
    window.move(placed.topLeft());
}
