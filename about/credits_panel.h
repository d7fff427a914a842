// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/credits/credits_markup.h"
#include "core/settings/colour_value.h"

#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <compare>
#include <map>

class QPainter;
class QTimer;

// A panel that rolls lines of marked-up text slowly upward, one pixel per
// frame, like film credits, and starts again from the bottom once the last
// line has left the top. Each frame is composed off-screen and copied to the
// screen in one piece, over the panel's colour or a stretched or tiled glyph.
class CreditsPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList lines READ lines WRITE setLines)
    Q_PROPERTY(bool active READ isActive WRITE setActive)
    Q_PROPERTY(ColourValue gradientStart READ gradientStart WRITE setGradientStart)
    Q_PROPERTY(ColourValue gradientEnd READ gradientEnd WRITE setGradientEnd)
    Q_PROPERTY(bool usesGradient READ usesGradient WRITE setUsesGradient)
    Q_PROPERTY(int frameInterval READ frameInterval WRITE setFrameInterval)
    Q_PROPERTY(QPixmap glyph READ glyph WRITE setGlyph)
    Q_PROPERTY(bool drawsGlyph READ drawsGlyph WRITE setDrawsGlyph)
    Q_PROPERTY(GlyphLayout glyphLayout READ glyphLayout WRITE setGlyphLayout)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(ColourValue backgroundColour READ backgroundColour WRITE setBackgroundColour)
    Q_PROPERTY(ColourValue textColour READ textColour WRITE setTextColour)

public:
    // How the glyph covers the panel: stretched over all of it, or repeated
    // at its own size from the top-left corner.
    enum class GlyphLayout { Stretch, Tile };
    Q_ENUM(GlyphLayout)

    explicit CreditsPanel(QWidget* parent = nullptr);

    const QStringList& lines() const { return rolledLines; }
    void setLines(const QStringList& lines);
    void addLine(const QString& line);

    bool isActive() const { return active; }
    void setActive(bool value);

    // While the gradient is used, each line's text takes the colour its row
    // steps to from the start toward the end (see gradientColour); a colour
    // tag outweighs the gradient.
    ColourValue gradientStart() const { return gradientFrom; }
    void setGradientStart(ColourValue colour) { gradientFrom = colour; }
    ColourValue gradientEnd() const { return gradientTo; }
    void setGradientEnd(ColourValue colour) { gradientTo = colour; }
    bool usesGradient() const { return useGradient; }
    void setUsesGradient(bool value) { useGradient = value; }

    // Milliseconds between frames; 0 stops the roll where it is, whatever
    // isActive() says. Repeating intervals below the desktop's granularity
    // run at it.
    int frameInterval() const { return millisecondsPerFrame; }
    void setFrameInterval(int milliseconds);

    const QPixmap& glyph() const { return glyphPicture; }
    void setGlyph(const QPixmap& bitmap);
    bool drawsGlyph() const { return drawGlyph; }
    void setDrawsGlyph(bool value);
    GlyphLayout glyphLayout() const { return glyphPlacement; }
    void setGlyphLayout(GlyphLayout layout);

    // Left, right or centred (Qt::AlignHCenter, the default).
    Qt::Alignment alignment() const { return lineAlignment; }
    void setAlignment(Qt::Alignment value);

    // The panel's colour behind the text; the text's own colour goes with the
    // widget's font (the font itself is QWidget::font()).
    ColourValue backgroundColour() const { return panelColour; }
    void setBackgroundColour(ColourValue value);
    ColourValue textColour() const { return plainTextColour; }
    void setTextColour(ColourValue value);

    // The last frame composed, as the screen shows it.
    const QPixmap& composedFrame() const { return backBuffer; }
    int lineHeight() const { return pixelsPerLine; }
    // How many lines after the top line a frame reads.
    int linesPerFrame() const { return frameLineCount; }
    // The line at the top of the frame, and how far below the panel's top
    // edge it is drawn (negative while it leaves through the top).
    int topLine() const { return topLineIndex; }
    int topLineOffset() const { return topLineY; }
    // The colour the next line starts in: the text colour, or the colour of
    // a colour tag still open.
    ColourValue currentTextColour() const { return markupStyle.textColour; }

signals:
    void pressed();
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    // One tick of the roll timer, run through the error box wrapper: one
    // frame composed and shown.
    void showNextFrame();

private:
    // Restarts the roll with the first line entering at the bottom edge and
    // the font's own style and colour.
    void restartRoll();
    void resizeBackBuffer();
    // Composes one frame into the back buffer and advances the roll by one
    // pixel; with no lines or while inactive it composes nothing.
    void composeFrame();
    void tileGlyph(QPainter& painter, const QRect& area) const;
    bool rolling() const { return active && !rolledLines.isEmpty(); }
    int bufferHeight() const;
    int bufferWidth() const;
    QFont fontOf(const CreditsStyle& style) const;
    void updateRollTimer();
    void drawBackground(QPainter& painter) const;
    void drawLine(QPainter& painter, int row, int lineIndex);
    void advanceRoll();

    // A line drawn once for a style it starts in and a gradient colour, kept
    // for every frame that shows it again: a frame only copies strips.
    struct StripKey {
        int lineIndex = 0;
        CreditsStyle styleBefore;
        bool gradient = false;
        ColourValue gradientColour = 0;
        auto operator<=>(const StripKey&) const = default;
    };
    struct LineStrip {
        // Only the part of the line with ink in it, and where that part goes
        // from the top-left corner of the line's margin above.
        QPixmap picture;
        QPointF position;
        // The style the line's tags leave for the next line.
        CreditsStyle styleAfter;
    };
    const LineStrip& lineStrip(const StripKey& key);
    LineStrip drawStrip(const StripKey& key) const;
    int stripMargin() const { return pixelsPerLine; }

    QStringList rolledLines;
    bool active = false;
    ColourValue gradientFrom;
    ColourValue gradientTo;
    bool useGradient = false;
    int millisecondsPerFrame = 1;
    QPixmap glyphPicture;
    bool drawGlyph = false;
    GlyphLayout glyphPlacement = GlyphLayout::Stretch;
    Qt::Alignment lineAlignment = Qt::AlignHCenter;
    ColourValue panelColour;
    ColourValue plainTextColour;

    QTimer* rollTimer = nullptr;
    QPixmap backBuffer;
    int pixelsPerLine = 0;
    int frameLineCount = 0;
    int topLineIndex = 0;
    int topLineY = 0;
    CreditsStyle markupStyle;
    std::map<StripKey, LineStrip> strips;
    // Set while a tick shows its frame, so a tick that arrives meanwhile is dropped.
    bool showingFrame = false;
    // A frame composed by a tick that the screen has not shown yet.
    bool framePending = false;
};
