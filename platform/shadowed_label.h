// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QPoint>

// A plain text with its drop shadow, drawn by one label: first the shadow,
// the text in the shadow's colour moved down and to the right by the
// shadow's offset, then the text over it, each laid out the same way. The
// label reaches that much further right and down than its text, so that the
// shadow is drawn whole; a screen reader meets the text once, as the label
// it is. The shadow's colour is the palette's Shadow colour, so that what
// follows the label's colours hears of it as of any other.
class ShadowedLabel : public QLabel {
    Q_OBJECT

public:
    ShadowedLabel(QWidget* parent, QPoint shadowOffset);

    void setShadowColour(const QColor& colour);
    QColor shadowColour() const { return palette().color(QPalette::Shadow); }
    QPoint shadowOffset() const { return offset; }
    // The room the text itself takes, without its shadow.
    QSize textSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize shadowRoom() const { return {offset.x(), offset.y()}; }

    QPoint offset;
};
