// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_backing.h"

#include <QEvent>
#include <QLabel>

namespace {

// Room around the letters, so that no stroke touches the picture.
constexpr int backingMargin = 2;
// Nearly opaque: the brightest picture behind a black backing still leaves a
// pure red text 4.5 times brighter than what stands behind it.
constexpr int backingOpacity = 240;

} // namespace

TextBacking::TextBacking(QLabel& text, QLabel& shadow)
    : QWidget(text.parentWidget()), text(text), shadow(shadow) {
    setObjectName(text.objectName() + QStringLiteral("Backing"));
    setAutoFillBackground(true);
    stackUnder(&shadow);
    text.installEventFilter(this);
    shadow.installEventFilter(this);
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
    setGeometry(text.geometry().united(shadow.geometry()).marginsAdded(margin));
    QColor colour = shadow.palette().color(QPalette::WindowText);
    colour.setAlpha(backingOpacity);
    QPalette filled = palette();
    filled.setColor(QPalette::Window, colour);
    setPalette(filled);
}
