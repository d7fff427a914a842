// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace {

const char* const normalFontProperty = "normalFont";
// The whole wording of a text that was cut short; empty while it is shown whole.
const char* const fullTextProperty = "fullText";
constexpr qreal smallestPointSize = 7;
constexpr qreal sizeStep = 0.5;
// Room kept between an icon and the text beside it.
constexpr int iconSpacing = 4;
// Room kept between a button's frame and its text.
constexpr int textAir = 2;

struct FittedText {
    QFont font;
    QString shown;
    bool shortened;
};

// The largest size, from the normal one down to the smallest readable one,
// in which the text fits the room; at that size, a text still too wide is cut
// short.
FittedText fitText(const QFont& normal, const QString& text, int room) {
    QFont font = normal;
    const qreal smallest = std::min(normal.pointSizeF(), smallestPointSize);
    while (QFontMetricsF(font).horizontalAdvance(text) > room &&
           font.pointSizeF() - sizeStep >= smallest)
        font.setPointSizeF(font.pointSizeF() - sizeStep);
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(text) <= room)
        return {font, text, false};
    return {font, metrics.elidedText(text, Qt::ElideRight, room), true};
}

// Shows the whole wording of a shortened text above the control's own hint,
// whenever the control was given one.
class FullTextTip : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* control = static_cast<QWidget*>(watched);
        const QString fullText = control->property(fullTextProperty).toString();
        if (fullText.isEmpty())
            return false;
        const QString hint = control->toolTip();
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                           hint.isEmpty() ? fullText : fullText + QLatin1Char('\n') + hint,
                           control);
        return true;
    }
};

// One tip for every control, gone with the application.
QObject& fullTextTip() {
    static auto* const tip = new FullTextTip(QCoreApplication::instance());
    return *tip;
}

// Keeps the whole wording where the tooltip and a screen reader find it
// while the control shows it cut short. A name the window gave the control
// stays: it says what the control is better than its caption does.
void keepFullText(QWidget& control, const QString& text, bool shortened) {
    const QString name = control.accessibleName();
    if (name.isEmpty() || name == control.property(fullTextProperty).toString())
        control.setAccessibleName(shortened ? text : QString());
    control.setProperty(fullTextProperty, shortened ? text : QString());
    if (shortened)
        control.installEventFilter(&fullTextTip());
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
    const QString wording = withoutMnemonic(text);
    const FittedText fitted = fitText(normal, wording, textRoom(button));
    button.setFont(fitted.font);
    if (fitted.shortened) {
        // Shown as it stands, with its key kept although its letter may be cut.
        button.setText(QString(fitted.shown).replace(QLatin1Char('&'), QStringLiteral("&&")));
        button.setShortcut(QKeySequence::mnemonic(text));
    } else {
        button.setText(text);
    }
    keepFullText(button, wording, fitted.shortened);
}

void setFittedText(QLabel& label, const QString& text, int room) {
    const QFont normal = normalFont(label);
    label.setProperty(normalFontProperty, normal);
    const FittedText fitted = fitText(normal, text, room);
    label.setFont(fitted.font);
    label.setText(fitted.shown);
    label.adjustSize();
    keepFullText(label, text, fitted.shortened);
}
