// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shadowed_label.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

ShadowedLabel::ShadowedLabel(QWidget* parent, QPoint shadowOffset)
    : QLabel(parent), offset(shadowOffset) {
    // A language pack's line is shown as it is written, never as markup.
    setTextFormat(Qt::PlainText);
}

void ShadowedLabel::setShadowColour(const QColor& colour) {
    QPalette withShadow = palette();
    withShadow.setColor(QPalette::Shadow, colour);
    setPalette(withShadow);
}

QSize ShadowedLabel::textSize() const {
    return size() - shadowRoom();
}

// The label measures its text as a plain label would, and adds the shadow's
// room; the whole label is its contents, so that a new text repaints the
// shadow too.
QSize ShadowedLabel::sizeHint() const {
    return QLabel::sizeHint() + shadowRoom();
}

QSize ShadowedLabel::minimumSizeHint() const {
    return QLabel::minimumSizeHint() + shadowRoom();
}

int ShadowedLabel::heightForWidth(int width) const {
    return QLabel::heightForWidth(width - offset.x()) + offset.y();
}

void ShadowedLabel::paintEvent(QPaintEvent*) {
    if (text().isEmpty())
        return;
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // Laid out as a plain label lays out its text: in the label's alignment,
    // wrapped when it wraps, in the text's own direction, "&" shown as it is.
    const Qt::LayoutDirection direction =
        text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    int flags = int(QStyle::visualAlignment(direction, alignment()));
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    const QRect textPlace(QPoint(0, 0), textSize());
    QPalette shadowPalette = option.palette;
    shadowPalette.setColor(QPalette::WindowText, shadowColour());
    style()->drawItemText(&painter, textPlace.translated(offset), flags, shadowPalette, isEnabled(),
                          text(), QPalette::WindowText);
    style()->drawItemText(&painter, textPlace, flags, option.palette, isEnabled(), text(),
                          foregroundRole());
}
