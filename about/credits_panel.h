#pragma once

#include "core/colour_value.h"
#include "core/credits/credits_markup.h"

#include <QPixmap>
#include <QStringList>
#include <QWidget>

class QPainter;
class QTimer;

// A panel that rolls lines of marked-up text slowly upward, one pixel per
// frame, like film credits, and starts again from the bottom once the last
// line has left the top. Each frame is composed off-screen and copied to the
// screen in one piece, over the panel's colour or a stretched or tiled glyph.
class CreditsPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList Strings READ Strings WRITE SetStrings)
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(ColourValue BeginColor READ BeginColor WRITE SetBeginColor)
    Q_PROPERTY(ColourValue EndColor READ EndColor WRITE SetEndColor)
    Q_PROPERTY(bool UseGradient READ UseGradient WRITE SetUseGradient)
    Q_PROPERTY(int Interval READ Interval WRITE SetInterval)
    Q_PROPERTY(QPixmap Glyph READ Glyph WRITE SetGlyph)
    Q_PROPERTY(bool DrawGlyph READ DrawGlyph WRITE SetDrawGlyph)
    Q_PROPERTY(TGlyphDrawType GlyphDrawType READ GlyphDrawType WRITE SetGlyphDrawType)
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(ColourValue Color READ Color WRITE SetColor)
    Q_PROPERTY(ColourValue FontColor READ FontColor WRITE SetFontColor)

public:
    enum TGlyphDrawType { dgStrech, dgTile };
    Q_ENUM(TGlyphDrawType)

    explicit CreditsPanel(QWidget* parent = nullptr);

    const QStringList& Strings() const { return lines; }
    void SetStrings(const QStringList& strings);
    void AddString(const QString& line);

    bool Active() const { return active; }
    void SetActive(bool value);

    ColourValue BeginColor() const { return beginColour; }
    void SetBeginColor(ColourValue colour) { beginColour = colour; }
    ColourValue EndColor() const { return endColour; }
    void SetEndColor(ColourValue colour) { endColour = colour; }
    bool UseGradient() const { return useGradient; }
    void SetUseGradient(bool value) { useGradient = value; }

    // Milliseconds between frames; 0 stops the roll where it is, whatever
    // Active says. Repeating intervals below the desktop's granularity run at it.
    int Interval() const { return interval; }
    void SetInterval(int milliseconds);

    const QPixmap& Glyph() const { return glyph; }
    void SetGlyph(const QPixmap& bitmap);
    bool DrawGlyph() const { return drawGlyph; }
    void SetDrawGlyph(bool value);
    TGlyphDrawType GlyphDrawType() const { return glyphDrawType; }
    void SetGlyphDrawType(TGlyphDrawType type);

    // Left, right or centred (Qt::AlignHCenter, the default).
    Qt::Alignment Alignment() const { return alignment; }
    void SetAlignment(Qt::Alignment value);

    // The panel's colour behind the text; the text's own colour goes with the
    // widget's font (the font itself is QWidget::font()).
    ColourValue Color() const { return colour; }
    void SetColor(ColourValue value);
    ColourValue FontColor() const { return fontColour; }
    void SetFontColor(ColourValue value);

    // Restarts the roll with the first line entering at the bottom edge and
    // the font's own style and colour.
    void Recalculate();
    void ResizeBuffer();
    // One tick of the scroll timer: one frame composed and shown.
    void TimerTick();
    // Composes one frame into the back buffer and advances the roll by one
    // pixel; with no lines or while inactive it composes nothing.
    void PaintFrame();
    void TileGlyph(QPainter& painter, const QRect& area) const;

    const QPixmap& BackBuffer() const { return backBuffer; }
    int LineHeight() const { return lineHeight; }
    int LinesPerFrame() const { return linesPerFrame; }
    int TopLine() const { return topLine; }
    int ScrollOffset() const { return scrollOffset; }
    ColourValue TextColor() const { return markupStyle.textColour; }

signals:
    void OnMouseDown();
    void OnMouseUp();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool rolling() const { return active && !lines.isEmpty(); }
    int bufferHeight() const;
    int bufferWidth() const;
    QFont fontOf(const CreditsStyle& style) const;
    void updateScrollTimer();
    void drawBackground(QPainter& painter) const;
    void drawLine(QPainter& painter, int row, const QString& line);
    void advanceRoll();

    QStringList lines;
    bool active = false;
    ColourValue beginColour;
    ColourValue endColour;
    bool useGradient = false;
    int interval = 1;
    QPixmap glyph;
    bool drawGlyph = false;
    TGlyphDrawType glyphDrawType = dgStrech;
    Qt::Alignment alignment = Qt::AlignHCenter;
    ColourValue colour;
    ColourValue fontColour;

    QTimer* ScrollTimer = nullptr;
    QPixmap backBuffer;
    int lineHeight = 0;
    int linesPerFrame = 0;
    int topLine = 0;
    int scrollOffset = 0;
    CreditsStyle markupStyle;
    bool Painting = false;
    // A frame composed by a tick that the screen has not shown yet.
    bool framePending = false;
};
