#include "about/credits_panel.h"

#include "platform/handler.h"
#include "platform/timers.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace {

constexpr ColourValue defaultBeginColour = 0x00FF7171;
constexpr ColourValue defaultEndColour = 0x0080FFFF;
constexpr ColourValue black = 0x00000000;
constexpr int gradientRows = 256;
// The gap below each line counted when working out how many lines a frame needs.
constexpr int lineGap = 3;
// Extra rows so that lines partly above or below the panel are drawn as well.
constexpr int extraRows = 5;

} // namespace

CreditsPanel::CreditsPanel(QWidget* parent)
    : QWidget(parent), beginColour(defaultBeginColour), endColour(defaultEndColour), colour(black),
      fontColour(colourFromText(QStringLiteral("clWindowText"))) {
    // Every frame covers the whole panel, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    ScrollTimer = new QTimer(this);
    ScrollTimer->setObjectName(QStringLiteral("ScrollTimer"));
    setRepeatingInterval(*ScrollTimer, interval);
    connect(ScrollTimer, &QTimer::timeout, this, [this] { runHandler([this] { TimerTick(); }); });
    markupStyle.textColour = fontColour;
    Recalculate();
    ResizeBuffer();
}

void CreditsPanel::SetStrings(const QStringList& strings) {
    lines = strings;
    Recalculate();
    update();
}

void CreditsPanel::AddString(const QString& line) {
    lines.append(line);
    Recalculate();
}

void CreditsPanel::SetActive(bool value) {
    active = value;
    Recalculate();
    updateScrollTimer();
    update();
}

void CreditsPanel::SetInterval(int milliseconds) {
    interval = milliseconds;
    if (interval > 0)
        setRepeatingInterval(*ScrollTimer, interval);
    updateScrollTimer();
}

void CreditsPanel::SetGlyph(const QPixmap& bitmap) {
    glyph = bitmap;
    Recalculate();
    update();
}

void CreditsPanel::SetDrawGlyph(bool value) {
    drawGlyph = value;
    if (!active)
        update();
}

void CreditsPanel::SetGlyphDrawType(TGlyphDrawType type) {
    glyphDrawType = type;
    if (!active)
        update();
}

void CreditsPanel::SetAlignment(Qt::Alignment value) {
    alignment = value;
    update();
}

void CreditsPanel::SetColor(ColourValue value) {
    colour = value;
    Recalculate();
    update();
}

void CreditsPanel::SetFontColor(ColourValue value) {
    fontColour = value;
    Recalculate();
    update();
}

void CreditsPanel::Recalculate() {
    if (backBuffer.isNull())
        ResizeBuffer();
    markupStyle = {font().bold(), font().italic(), font().underline(), fontColour};
    // A font always has some height; at least one pixel keeps the roll's
    // arithmetic defined whatever font is set.
    lineHeight = std::max(1, QFontMetrics(font(), this).height());
    linesPerFrame = bufferHeight() / (lineHeight + lineGap) + extraRows;
    topLine = 0;
    scrollOffset = bufferHeight();
}

void CreditsPanel::ResizeBuffer() {
    const qreal pixelRatio = devicePixelRatioF();
    backBuffer = QPixmap(size() * pixelRatio);
    backBuffer.setDevicePixelRatio(pixelRatio);
}

void CreditsPanel::TimerTick() {
    if (Painting)
        return;
    Painting = true;
    PaintFrame();
    framePending = rolling();
    update();
    Painting = false;
}

void CreditsPanel::PaintFrame() {
    if (!rolling())
        return;
    if (!backBuffer.isNull()) {
        QPainter painter(&backBuffer);
        drawBackground(painter);
        for (int row = 0; row <= linesPerFrame && topLine + row < lines.size(); ++row)
            drawLine(painter, row, lines[topLine + row]);
    }
    advanceRoll();
}

void CreditsPanel::TileGlyph(QPainter& painter, const QRect& area) const {
    painter.save();
    painter.setClipRect(area);
    for (const QPoint& position : tilePositions(area, glyph.deviceIndependentSize().toSize()))
        painter.drawPixmap(position, glyph);
    painter.restore();
}

void CreditsPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!rolling()) {
        painter.fillRect(rect(), toQColor(colour));
        return;
    }
    // Whatever made the panel paint (a tick, the window being uncovered, a
    // property being set), the screen shows a frame of the roll.
    if (!framePending)
        PaintFrame();
    framePending = false;
    painter.drawPixmap(0, 0, backBuffer);
}

void CreditsPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ResizeBuffer();
    Recalculate();
    update();
}

void CreditsPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        Recalculate();
        update();
    }
}

// The events are taken here, so the release comes back to the panel.
void CreditsPanel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit OnMouseDown();
}

void CreditsPanel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    emit OnMouseUp();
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

void CreditsPanel::updateScrollTimer() {
    if (active && interval > 0)
        ScrollTimer->start();
    else
        ScrollTimer->stop();
}

void CreditsPanel::drawBackground(QPainter& painter) const {
    const QRect area(0, 0, bufferWidth(), bufferHeight());
    // The colour goes first so that a glyph without size, or one that lets
    // the background through, never leaves the last frame's text behind.
    painter.fillRect(area, toQColor(colour));
    if (!drawGlyph || glyph.isNull())
        return;
    if (glyphDrawType == dgTile)
        TileGlyph(painter, area);
    else
        painter.drawPixmap(area, glyph);
}

void CreditsPanel::drawLine(QPainter& painter, int row, const QString& line) {
    const int top = row * lineHeight + scrollOffset;
    const int gradientRow = (scrollOffset / lineHeight + row) % gradientRows;
    const int textWidth =
        QFontMetrics(fontOf(markupStyle), this).horizontalAdvance(StripTags(line));
    int x = 0;
    if (alignment & Qt::AlignRight)
        x = bufferWidth() - textWidth;
    else if (alignment & Qt::AlignHCenter)
        x = bufferWidth() / 2 - textWidth / 2;
    for (const CreditsSegment& segment : readCreditsLine(line, markupStyle, fontColour)) {
        const ColourValue segmentColour =
            useGradient && !segment.colourTagInForce
                ? GradientColor(beginColour, endColour, gradientRow, linesPerFrame)
                : segment.style.textColour;
        const QFont segmentFont = fontOf(segment.style);
        const QFontMetrics metrics(segmentFont, this);
        painter.setFont(segmentFont);
        painter.setPen(toQColor(segmentColour));
        painter.drawText(x, top + metrics.ascent(), segment.text);
        x += metrics.horizontalAdvance(segment.text);
    }
}

void CreditsPanel::advanceRoll() {
    --scrollOffset;
    if (scrollOffset >= -lineHeight)
        return;
    ++topLine;
    scrollOffset = 0;
    if (topLine >= lines.size()) {
        topLine = 0;
        scrollOffset = bufferHeight();
    }
}
