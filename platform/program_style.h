// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

class QColor;
class QPainter;
class QRect;

// Draws the keyboard focus as a ring inside `rect`: three bands, black and
// white by turns, so that against any face and any background one band
// stands out at least 3:1 from what was there, light or dark. The outer
// band is the one that stands out from `around`, the colour round the
// control, for a frame whose inner bands its contents may cover.
void drawFocusRing(QPainter& painter, const QRect& rect, const QColor& around);
// How far the ring reaches into the rectangle.
inline constexpr int focusRingWidth = 3;

// The program's look over the desktop's style: hints show this long after
// the pointer comes to rest and hide after the given time, and the control
// with the keyboard focus always shows it with the focus ring, however the
// focus came there (a click, a key, the program).
class ProgramStyle : public QProxyStyle {
    Q_OBJECT

public:
    ProgramStyle(int showHintAfterMilliseconds, int hideHintAfterMilliseconds);

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;

private:
    int showAfter;
    int hideAfter;
};
