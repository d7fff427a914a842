// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tiled_wallpaper.h"

#include <QPainter>

TiledWallpaper::TiledWallpaper(QWidget* parent) : QWidget(parent) {}

void TiledWallpaper::setBitmap(const QPixmap& bitmap) {
    // update() schedules a repaint so the new tile shows; a null pixmap makes paintEvent draw
    // nothing.
    tile = bitmap;
    update();
}

void TiledWallpaper::paintEvent(QPaintEvent*) {
    if (tile.isNull())
        return;
    QPainter painter(this);
    painter.drawTiledPixmap(rect(), tile);
}
