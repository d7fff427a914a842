// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shadowed_label.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

ShadowedLabel::ShadowedLabel(QWidget* parent, QPoint shadowOffset)
    : QLabel(parent), offset(shadowOffset) {
    keepShadowRoom();
}

// The shadow's room beside and below the text: the label measures, wraps
// and draws its text inside the rest.
void ShadowedLabel::keepShadowRoom() {
    setContentsMargins(0, 0, offset.x(), offset.y());
}

bool ShadowedLabel::event(QEvent* event) {
    const bool handled = QLabel::event(event);
    // A frame sets its margins to its frame's width as it is polished and
    // when its style changes; the shadow's room is set again at once.
    if (event->type() == QEvent::ContentsRectChange)
        keepShadowRoom();
    return handled;
}

void ShadowedLabel::setShadowColour(const QColor& colour) {
    QPalette withShadow = palette();
    withShadow.setColor(QPalette::Shadow, colour);
    setPalette(withShadow);
}

QSize ShadowedLabel::textSize() const {
    return size() - QSize(offset.x(), offset.y());
}

void ShadowedLabel::paintEvent(QPaintEvent* event) {
    if (!text().isEmpty()) {
        // Laid out as the label lays out its plain text, one offset away.
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        option.palette.setColor(QPalette::WindowText, shadowColour());
        const Qt::LayoutDirection direction =
            text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        int flags = int(QStyle::visualAlignment(direction, alignment())) | Qt::TextHideMnemonic;
        if (wordWrap())
            flags |= Qt::TextWordWrap;
        style()->drawItemText(&painter, contentsRect().translated(offset), flags, option.palette,
                              isEnabled(), text(), QPalette::WindowText);
    }
    QLabel::paintEvent(event);
}
