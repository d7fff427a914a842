// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/button_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace {

constexpr int glyphSize = 16;

QIcon paintedGlyph(const std::function<void(QPainter&)>& paint) {
    QPixmap glyph(glyphSize, glyphSize);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    painter.end();
    return QIcon(glyph);
}

QPen strokePen(const QColor& colour, qreal width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

QIcon okGlyph() {
    return paintedGlyph([](QPainter& painter) {
        painter.setPen(strokePen(QColor(0, 150, 0), 2.5));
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
        painter.drawPolygon(
            QPolygonF{{1.5, 6.0}, {4.5, 6.0}, {8.5, 2.0}, {8.5, 14.0}, {4.5, 10.0}, {1.5, 10.0}});
        painter.setBrush(Qt::NoBrush);
        painter.setPen(strokePen(QColor(40, 40, 40), 1.2));
        QPainterPath waves;
        waves.arcMoveTo(QRectF(6.0, 5.0, 6.0, 6.0), -50);
        waves.arcTo(QRectF(6.0, 5.0, 6.0, 6.0), -50, 100);
        waves.arcMoveTo(QRectF(4.5, 2.5, 11.0, 11.0), -50);
        waves.arcTo(QRectF(4.5, 2.5, 11.0, 11.0), -50, 100);
        painter.drawPath(waves);
    });
}
