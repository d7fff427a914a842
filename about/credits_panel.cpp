// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/credits_panel.h"

#include "platform/handler.h"
#include "platform/timers.h"

#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace {

constexpr ColourValue defaultGradientStart = 0x00FF7171;
constexpr ColourValue defaultGradientEnd = 0x0080FFFF;
constexpr ColourValue black = 0x00000000;
constexpr int gradientRows = 256;
// The gap below each line counted when working out how many lines a frame needs.
constexpr int lineGap = 3;
// Extra rows so that lines partly above or below the panel are drawn as well.
constexpr int extraRows = 5;
// Strips kept at most; more are only made while a gradient colours the lines
// anew on their way up, and the roll then starts the store again.
constexpr std::size_t mostStrips = 2048;

// The smallest rectangle holding every pixel of the image that is not fully
// transparent; empty when there is none.
QRect inkRectangle(const QImage& image) {
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

CreditsPanel::CreditsPanel(QWidget* parent)
    : QWidget(parent), gradientFrom(defaultGradientStart), gradientTo(defaultGradientEnd),
      panelColour(black), plainTextColour(colourFromText(QStringLiteral("clWindowText"))) {
    // Every frame covers the whole panel, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    rollTimer = new QTimer(this);
    rollTimer->setObjectName(QStringLiteral("rollTimer"));
    setRepeatingInterval(*rollTimer, millisecondsPerFrame);
    connectHandler(rollTimer, &QTimer::timeout, this, &CreditsPanel::showNextFrame);
    markupStyle.textColour = plainTextColour;
    restartRoll();
    resizeBackBuffer();
}

void CreditsPanel::setLines(const QStringList& lines) {
    rolledLines = lines;
    restartRoll();
    update();
}

void CreditsPanel::addLine(const QString& line) {
    rolledLines.append(line);
    restartRoll();
}

void CreditsPanel::setActive(bool value) {
    active = value;
    restartRoll();
    updateRollTimer();
    update();
}

void CreditsPanel::setFrameInterval(int milliseconds) {
    millisecondsPerFrame = milliseconds;
    if (millisecondsPerFrame > 0)
        setRepeatingInterval(*rollTimer, millisecondsPerFrame);
    updateRollTimer();
}

void CreditsPanel::setGlyph(const QPixmap& bitmap) {
    glyphPicture = bitmap;
    restartRoll();
    update();
}

void CreditsPanel::setDrawsGlyph(bool value) {
    drawGlyph = value;
    if (!active)
        update();
}

void CreditsPanel::setGlyphLayout(GlyphLayout layout) {
    glyphPlacement = layout;
    if (!active)
        update();
}

void CreditsPanel::setAlignment(Qt::Alignment value) {
    lineAlignment = value;
    strips.clear();
    update();
}

void CreditsPanel::setBackgroundColour(ColourValue value) {
    panelColour = value;
    restartRoll();
    update();
}

void CreditsPanel::setTextColour(ColourValue value) {
    plainTextColour = value;
    restartRoll();
    update();
}

void CreditsPanel::restartRoll() {
    if (backBuffer.isNull())
        resizeBackBuffer();
    markupStyle = {font().bold(), font().italic(), font().underline(), plainTextColour};
    // A font always has some height; at least one pixel keeps the roll's
    // arithmetic defined whatever font is set.
    pixelsPerLine = std::max(1, QFontMetrics(font(), this).height());
    frameLineCount = bufferHeight() / (pixelsPerLine + lineGap) + extraRows;
    topLineIndex = 0;
    topLineY = bufferHeight();
    strips.clear();
}

void CreditsPanel::resizeBackBuffer() {
    const qreal pixelRatio = devicePixelRatioF();
    backBuffer = QPixmap(size() * pixelRatio);
    backBuffer.setDevicePixelRatio(pixelRatio);
}

void CreditsPanel::showNextFrame() {
    if (showingFrame)
        return;
    showingFrame = true;
    composeFrame();
    framePending = rolling();
    update();
    showingFrame = false;
}

void CreditsPanel::composeFrame() {
    if (!rolling())
        return;
    if (!backBuffer.isNull()) {
        QPainter painter(&backBuffer);
        drawBackground(painter);
        for (int row = 0; row <= frameLineCount && topLineIndex + row < rolledLines.size(); ++row)
            drawLine(painter, row, topLineIndex + row);
    }
    advanceRoll();
}

void CreditsPanel::tileGlyph(QPainter& painter, const QRect& area) const {
    painter.save();
    painter.setClipRect(area);
    for (const QPoint& position :
         tilePositions(area, glyphPicture.deviceIndependentSize().toSize()))
        painter.drawPixmap(position, glyphPicture);
    painter.restore();
}

void CreditsPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!rolling()) {
        painter.fillRect(rect(), toQColor(panelColour));
        return;
    }
    // Whatever made the panel paint (a tick, the window being uncovered, a
    // property being set), the screen shows a frame of the roll.
    if (!framePending)
        composeFrame();
    framePending = false;
    painter.drawPixmap(0, 0, backBuffer);
}

void CreditsPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    resizeBackBuffer();
    restartRoll();
    update();
}

void CreditsPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        restartRoll();
        update();
    }
}

// The events are taken here, so the release comes back to the panel.
void CreditsPanel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit pressed();
}

void CreditsPanel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    emit released();
}

int CreditsPanel::bufferHeight() const {
    return qRound(backBuffer.deviceIndependentSize().height());
}

int CreditsPanel::bufferWidth() const {
    return qRound(backBuffer.deviceIndependentSize().width());
}

QFont CreditsPanel::fontOf(const CreditsStyle& style) const {
    QFont styled = font();
    styled.setBold(style.bold);
    styled.setItalic(style.italic);
    styled.setUnderline(style.underline);
    return styled;
}

void CreditsPanel::updateRollTimer() {
    if (active && millisecondsPerFrame > 0)
        rollTimer->start();
    else
        rollTimer->stop();
}

void CreditsPanel::drawBackground(QPainter& painter) const {
    const QRect area(0, 0, bufferWidth(), bufferHeight());
    // The colour goes first so that a glyph without size, or one that lets
    // the background through, never leaves the last frame's text behind.
    painter.fillRect(area, toQColor(panelColour));
    if (!drawGlyph || glyphPicture.isNull())
        return;
    if (glyphPlacement == GlyphLayout::Tile)
        tileGlyph(painter, area);
    else
        painter.drawPixmap(area, glyphPicture);
}

void CreditsPanel::drawLine(QPainter& painter, int row, int lineIndex) {
    const int top = row * pixelsPerLine + topLineY;
    const int gradientRow = (topLineY / pixelsPerLine + row) % gradientRows;
    const ColourValue rowColour =
        useGradient ? gradientColour(gradientFrom, gradientTo, gradientRow, frameLineCount) : 0;
    const LineStrip& strip = lineStrip({lineIndex, markupStyle, useGradient, rowColour});
    if (!strip.picture.isNull())
        painter.drawPixmap(strip.position + QPointF(0, top - stripMargin()), strip.picture);
    markupStyle = strip.styleAfter;
}

const CreditsPanel::LineStrip& CreditsPanel::lineStrip(const StripKey& key) {
    if (const auto found = strips.find(key); found != strips.end())
        return found->second;
    if (strips.size() >= mostStrips)
        strips.clear();
    return strips.emplace(key, drawStrip(key)).first->second;
}

CreditsPanel::LineStrip CreditsPanel::drawStrip(const StripKey& key) const {
    // Room above and below the line for accents and descenders that reach
    // past its height, as they would drawn straight into the frame.
    const qreal pixelRatio = backBuffer.devicePixelRatio();
    QImage drawn(QSize(bufferWidth(), pixelsPerLine + 2 * stripMargin()) * pixelRatio,
                 QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(pixelRatio);
    drawn.fill(Qt::transparent);
    LineStrip strip{{}, {}, key.styleBefore};
    const QString& line = rolledLines[key.lineIndex];
    QPainter painter(&drawn);
    const int textWidth =
        QFontMetrics(fontOf(key.styleBefore), this).horizontalAdvance(stripTags(line));
    int x = 0;
    if (lineAlignment & Qt::AlignRight)
        x = bufferWidth() - textWidth;
    else if (lineAlignment & Qt::AlignHCenter)
        x = bufferWidth() / 2 - textWidth / 2;
    for (const CreditsSegment& segment : readCreditsLine(line, strip.styleAfter, plainTextColour)) {
        const ColourValue segmentColour = key.gradient && !segment.colourTagInForce
                                              ? key.gradientColour
                                              : segment.style.textColour;
        const QFont segmentFont = fontOf(segment.style);
        const QFontMetrics metrics(segmentFont, this);
        painter.setFont(segmentFont);
        painter.setPen(toQColor(segmentColour));
        painter.drawText(x, stripMargin() + metrics.ascent(), segment.text);
        x += metrics.horizontalAdvance(segment.text);
    }
    painter.end();
    // Copying only the ink keeps each frame to a few small copies.
    const QRect ink = inkRectangle(drawn);
    if (!ink.isEmpty()) {
        strip.picture = QPixmap::fromImage(drawn.copy(ink));
        strip.picture.setDevicePixelRatio(pixelRatio);
        strip.position = QPointF(ink.topLeft()) / pixelRatio;
    }
    return strip;
}

void CreditsPanel::advanceRoll() {
    --topLineY;
    if (topLineY >= -pixelsPerLine)
        return;
    ++topLineIndex;
    topLineY = 0;
    if (topLineIndex >= rolledLines.size()) {
        topLineIndex = 0;
        topLineY = bufferHeight();
    }
}
