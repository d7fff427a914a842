// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_style.h"

#include <QPainter>
#include <QStyleOption>
#include <array>

void drawFocusRing(QPainter& painter, const QRect& rect, const QColor& around) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    const QColor outer = qGray(around.rgb()) < 128 ? Qt::white : Qt::black;
    const QColor inner = outer == Qt::white ? Qt::black : Qt::white;
    const std::array<QColor, focusRingWidth> bands{outer, inner, outer};
    QRect band = rect.adjusted(0, 0, -1, -1);
    for (const QColor& colour : bands) {
        if (band.width() < 1 || band.height() < 1)
            break;
        painter.setPen(QPen(colour, 0));
        painter.drawRect(band);
        band.adjust(1, 1, -1, -1);
    }
    painter.restore();
}

ProgramStyle::ProgramStyle(int showHintAfterMilliseconds, int hideHintAfterMilliseconds)
    : showAfter(showHintAfterMilliseconds), hideAfter(hideHintAfterMilliseconds) {}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay)
        return showAfter;
    if (hint == SH_ToolTip_FallAsleepDelay)
        return hideAfter;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

// Check boxes, radio buttons and the items of lists ask for the focus
// frame, which the base style draws only after a key moved the focus, and
// faintly; fields that are typed in mark the focus on their frame.
void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameFocusRect) {
        drawFocusRing(*painter, option->rect, option->palette.color(QPalette::Window));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if ((element == PE_FrameLineEdit || element == PE_Frame) && (option->state & State_HasFocus))
        drawFocusRing(*painter, option->rect, option->palette.color(QPalette::Window));
}

// A push button's ring is its edge, clear of its caption and picture; a
// text or list in a frame has it on the frame.
void ProgramStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    if ((element == CE_PushButton || element == CE_ShapedFrame) && (option->state & State_HasFocus))
        drawFocusRing(*painter, option->rect, option->palette.color(QPalette::Window));
}

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if ((control == CC_ComboBox || control == CC_SpinBox || control == CC_ToolButton) &&
        (option->state & State_HasFocus))
        drawFocusRing(*painter, option->rect, option->palette.color(QPalette::Window));
}
