// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_backing.h"

#include "platform/shadowed_label.h"

#include <QEvent>

namespace {

// Room around the letters, so that no stroke touches the picture.
constexpr int backingMargin = 2;
// Nearly opaque: the brightest picture behind a black backing still leaves a
// pure red text 4.5 times brighter than what stands behind it.
constexpr int backingOpacity = 240;

} // namespace

TextBacking::TextBacking(ShadowedLabel& text) : QWidget(text.parentWidget()), text(text) {
    setObjectName(text.objectName() + QStringLiteral("Backing"));
    setAutoFillBackground(true);
    stackUnder(&text);
    text.installEventFilter(this);
    follow();
}

bool TextBacking::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::PaletteChange:
        follow();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TextBacking::follow() {
    const bool shown = !text.isHidden() && !text.text().isEmpty();
    setVisible(shown);
    if (!shown)
        return;
    const QMargins margin(backingMargin, backingMargin, backingMargin, backingMargin);
    setGeometry(text.geometry().marginsAdded(margin));
    QColor colour = text.shadowColour();
    colour.setAlpha(backingOpacity);
    QPalette filled = palette();
    filled.setColor(QPalette::Window, colour);
    setPalette(filled);
}
