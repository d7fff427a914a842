#include "about/credits_panel.h"

#include "core/handler.h"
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

TCRPanel::TCRPanel(QWidget* parent)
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

void TCRPanel::SetStrings(const QStringList& strings) {
    lines = strings;
    Recalculate();
    update();
}

void TCRPanel::AddString(const QString& line) {
    lines.append(line);
    Recalculate();
}

void TCRPanel::SetActive(bool value) {
    active = value;
    Recalculate();
    updateScrollTimer();
    update();
}

void TCRPanel::SetInterval(int milliseconds) {
    interval = milliseconds;
    if (interval > 0)
        setRepeatingInterval(*ScrollTimer, interval);
    updateScrollTimer();
}

void TCRPanel::SetGlyph(const QPixmap& bitmap) {
    glyph = bitmap;
    Recalculate();
    update();
}

void TCRPanel::SetDrawGlyph(bool value) {
    drawGlyph = value;
    if (!active)
        update();
}

void TCRPanel::SetGlyphDrawType(TGlyphDrawType type) {
    glyphDrawType = type;
    if (!active)
        update();
}

void TCRPanel::SetAlignment(Qt::Alignment value) {
    alignment = value;
    update();
}

void TCRPanel::SetColor(ColourValue value) {
    colour = value;
    Recalculate();
    update();
}

void TCRPanel::SetFontColor(ColourValue value) {
    fontColour = value;
    Recalculate();
    update();
}

void TCRPanel::Recalculate() {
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

void TCRPanel::ResizeBuffer() {
    const qreal pixelRatio = devicePixelRatioF();
    backBuffer = QPixmap(size() * pixelRatio);
    backBuffer.setDevicePixelRatio(pixelRatio);
}

void TCRPanel::TimerTick() {
    if (Painting)
        return;
    Painting = true;
    PaintFrame();
    framePending = rolling();
    update();
    Painting = false;
}

void TCRPanel::PaintFrame() {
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

void TCRPanel::TileGlyph(QPainter& painter, const QRect& area) const {
    painter.save();
    painter.setClipRect(area);
    for (const QPoint& position : tilePositions(area, glyph.deviceIndependentSize().toSize()))
        painter.drawPixmap(position, glyph);
    painter.restore();
}

void TCRPanel::paintEvent(QPaintEvent*) {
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

void TCRPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ResizeBuffer();
    Recalculate();
    update();
}

void TCRPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        Recalculate();
        update();
    }
}

// The events are taken here, so the release comes back to the panel.
void TCRPanel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit OnMouseDown();
}

void TCRPanel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    emit OnMouseUp();
}

int TCRPanel::bufferHeight() const {
    return qRound(backBuffer.deviceIndependentSize().height());
}

int TCRPanel::bufferWidth() const {
    return qRound(backBuffer.deviceIndependentSize().width());
}

QFont TCRPanel::fontOf(const CreditsStyle& style) const {
    QFont styled = font();
    styled.setBold(style.bold);
    styled.setItalic(style.italic);
    styled.setUnderline(style.underline);
    return styled;
}

void TCRPanel::updateScrollTimer() {
    if (active && interval > 0)
        ScrollTimer->start();
    else
        ScrollTimer->stop();
}

void TCRPanel::drawBackground(QPainter& painter) const {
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

void TCRPanel::drawLine(QPainter& painter, int row, const QString& line) {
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

void TCRPanel::advanceRoll() {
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
