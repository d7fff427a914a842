// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QWidget>

// Paints its bitmap repeatedly at the bitmap's own size from its top-left
// corner, row by row; with no bitmap it paints nothing.
class TiledWallpaper : public QWidget {
    Q_OBJECT

public:
    explicit TiledWallpaper(QWidget* parent = nullptr);

    void setBitmap(const QPixmap& bitmap);
    const QPixmap& bitmap() const { return tile; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap tile;
};
