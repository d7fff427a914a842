// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/button_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace {

// Every glyph is drawn on a square pixmap of this many pixels a side, and all the coordinates
// below assume that canvas, so changing it without rescaling them would crop or shrink the
// pictures.
constexpr int glyphSize = 16;

// Clears the pixmap to transparent so only the strokes show on any button colour, then lets the
// callback draw with antialiasing.
QIcon paintedGlyph(const std::function<void(QPainter&)>& paint) {
    QPixmap glyph(glyphSize, glyphSize);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    // The painter is ended before the pixmap goes into the icon, so the icon gets the finished
    // picture.
    painter.end();
    return QIcon(glyph);
}

// Round caps and joins soften the ends and corners of thick strokes at this small size.
QPen strokePen(const QColor& colour, qreal width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

QIcon okGlyph() {
    return paintedGlyph([](QPainter& painter) {
        painter.setPen(strokePen(QColor(0, 150, 0), 2.5));
        // The tick runs in a short stroke down from (2.5, 8.5) to (6, 12), then a long one up to
        // (13.5, 3.5).
        painter.drawPolyline(QPolygonF{{2.5, 8.5}, {6.0, 12.0}, {13.5, 3.5}});
    });
}

QIcon cancelGlyph() {
    return paintedGlyph([](QPainter& painter) {
        painter.setPen(strokePen(QColor(210, 0, 0), 2.5));
        painter.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        painter.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    });
}

QIcon loudspeakerGlyph() {
    return paintedGlyph([](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(40, 40, 40));
        // The body is a box from x 1.5 to 4.5 that flares into a cone reaching from y 2 to y 14 at
        // x 8.5.
        painter.drawPolygon(
            QPolygonF{{1.5, 6.0}, {4.5, 6.0}, {8.5, 2.0}, {8.5, 14.0}, {4.5, 10.0}, {1.5, 10.0}});
        painter.setBrush(Qt::NoBrush);
        painter.setPen(strokePen(QColor(40, 40, 40), 1.2));
        QPainterPath waves;
        // Each wave starts with arcMoveTo, so no line joins it to the previous point; both arcs
        // sweep 100 degrees centred on the right and share the cone's middle height of y 8.
        waves.arcMoveTo(QRectF(6.0, 5.0, 6.0, 6.0), -50);
        waves.arcTo(QRectF(6.0, 5.0, 6.0, 6.0), -50, 100);
        waves.arcMoveTo(QRectF(4.5, 2.5, 11.0, 11.0), -50);
        waves.arcTo(QRectF(4.5, 2.5, 11.0, 11.0), -50, 100);
        painter.drawPath(waves);
    });
}

QIcon menuGlyph() {
    return paintedGlyph([](QPainter& painter) {
        painter.setPen(strokePen(QColor(40, 40, 40), 2.0));
        for (const qreal y : {4.0, 8.0, 12.0})
            painter.drawLine(QPointF(3.0, y), QPointF(13.0, y));
    });
}

QIcon worksheetGlyph() {
    return paintedGlyph([](QPainter& painter) {
        painter.setPen(QPen(QColor(90, 90, 90), 1.0));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(3.5, 1.5, 9.0, 13.0));
        painter.setPen(QPen(QColor(40, 90, 200), 1.0));
        for (const qreal y : {4.5, 7.5, 10.5})
            painter.drawLine(QPointF(5.5, y), QPointF(10.5, y));
    });
}

QIcon settingsGlyph() {
    return paintedGlyph([](QPainter& painter) {
        painter.setPen(strokePen(QColor(90, 90, 90), 1.2));
        // The x position of each row's knob; the rows lie at y 3.5, 8 and 12.5.
        const qreal knobs[] = {5.0, 10.0, 7.0};
        for (int row = 0; row < 3; ++row) {
            const qreal y = 3.5 + 4.5 * row;
            painter.drawLine(QPointF(2.0, y), QPointF(14.0, y));
        }
        // Knobs are drawn after all the lines so they cover them.
        painter.setPen(QPen(QColor(30, 30, 30), 1.0));
        painter.setBrush(QColor(230, 160, 40));
        for (int row = 0; row < 3; ++row)
            painter.drawEllipse(QPointF(knobs[row], 3.5 + 4.5 * row), 1.8, 1.8);
    });
}

QIcon updateGlyph() {
    return paintedGlyph([](QPainter& painter) {
        const QColor green(0, 140, 60);
        painter.setPen(strokePen(green, 2.0));
        QPainterPath circle;
        // The arc starts at the top, (8, 2.5), and runs 270 degrees anticlockwise, leaving the
        // top-right quarter open; the arrowhead drawn below sits at that starting point.
        circle.arcMoveTo(QRectF(2.5, 2.5, 11.0, 11.0), 90);
        circle.arcTo(QRectF(2.5, 2.5, 11.0, 11.0), 90, 270);
        painter.drawPath(circle);
        painter.setPen(Qt::NoPen);
        painter.setBrush(green);
        painter.drawPolygon(QPolygonF{{8.0, 0.0}, {12.0, 2.5}, {8.0, 5.5}});
    });
}

QIcon aboutGlyph() {
    return paintedGlyph([](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(30, 90, 200));
        painter.drawEllipse(QRectF(1.0, 1.0, 14.0, 14.0));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(8.0, 4.8), 1.3, 1.3);
        painter.drawRect(QRectF(7.0, 7.0, 2.0, 5.5));
    });
}

QIcon progressGlyph() {
    return paintedGlyph([](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        const QColor colours[] = {QColor(210, 60, 50), QColor(230, 160, 40), QColor(0, 150, 70)};
        const qreal heights[] = {5.0, 8.5, 12.0};
        for (int bar = 0; bar < 3; ++bar) {
            painter.setBrush(colours[bar]);
            // Bars start at x 2, 6.5 and 11, each 3.5 wide, with their tops at 14 minus the
            // height, so all three stand on y 14.
            painter.drawRect(QRectF(2.0 + 4.5 * bar, 14.0 - heights[bar], 3.5, heights[bar]));
        }
        painter.setPen(QPen(QColor(60, 60, 60), 1.0));
        painter.drawLine(QPointF(1.0, 14.5), QPointF(15.0, 14.5));
    });
}
