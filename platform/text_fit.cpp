// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>

namespace {

const char* const normalFontProperty = "normalFont";
// Below this share of the normal size a text would be hard to read; no shipped
// pack needs to come near it.
constexpr qreal smallestShare = 0.5;
constexpr qreal sizeStep = 0.5;
// Room kept between an icon and the text beside it.
constexpr int iconSpacing = 4;
// Room kept between a button's frame and its text.
constexpr int textAir = 2;

// The largest size, from the normal one down, in which the text fits the room.
QFont fittedFont(const QFont& normal, const QString& text, int room) {
    QFont font = normal;
    const qreal smallest = normal.pointSizeF() * smallestShare;
    while (QFontMetricsF(font).horizontalAdvance(text) > room &&
           font.pointSizeF() - sizeStep >= smallest)
        font.setPointSizeF(font.pointSizeF() - sizeStep);
    return font;
}

QString withoutMnemonic(const QString& text) {
    QString shown = text;
    return shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QStringLiteral("\x01"), QStringLiteral("&"));
}

} // namespace

QFont normalFont(const QWidget& control) {
    const QVariant stored = control.property(normalFontProperty);
    return stored.isValid() ? stored.value<QFont>() : control.font();
}

int textRoom(const QAbstractButton& button) {
    const QStyle& style = *button.style();
    int taken = 0;
    if (qobject_cast<const QRadioButton*>(&button)) {
        taken = style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &button) +
                style.pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &button);
    } else if (qobject_cast<const QCheckBox*>(&button)) {
        taken = style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &button) +
                style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &button);
    } else {
        // The style draws the label inside the frame; a little air keeps the
        // letters off it.
        taken = 2 * (style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button) + textAir);
    }
    if (!button.icon().isNull())
        taken += button.iconSize().width() + iconSpacing;
    return button.width() - taken;
}

void setFittedText(QAbstractButton& button, const QString& text) {
    const QFont normal = normalFont(button);
    button.setProperty(normalFontProperty, normal);
    button.setFont(fittedFont(normal, withoutMnemonic(text), textRoom(button)));
    button.setText(text);
}

void setFittedText(QLabel& label, const QString& text, int room) {
    const QFont normal = normalFont(label);
    label.setProperty(normalFontProperty, normal);
    label.setFont(fittedFont(normal, text, room));
    label.setText(text);
    label.adjustSize();
}
