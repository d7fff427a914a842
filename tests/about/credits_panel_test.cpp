// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/credits_panel.h"
#include "tests/support/find_control.h"
#include "tests/support/step_timer.h"
#include "tests/support/test_registry.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// Colour values keep red in the low byte: red is 0x000000FF, and green 0x00008000 is compared
// below as QColor(0, 128, 0).
constexpr ColourValue black = 0x00000000;
constexpr ColourValue white = 0x00FFFFFF;
constexpr ColourValue red = 0x000000FF;
constexpr ColourValue green = 0x00008000;
// Pixel positions in the tests below assume this 200 by 73 panel and a 13 pixel line.
constexpr int panelWidth = 200;
constexpr int panelHeight = 73;
constexpr int lineHeight = 13;

// A font whose "W" is exactly `height` pixels high, or an empty family when
// the machine has none.
QFont fontWithLineHeight(int height) {
    // Tries pixel sizes from 4 up to just under three times the wanted height and takes the first
    // whose metrics height matches; for 13 that is sizes 4 to 38.
    for (int pixelSize = 4; pixelSize < 3 * height; ++pixelSize) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixelSize);
        if (QFontMetrics(font).height() == height)
            return font;
    }
    // An empty family is the signal initTestCase uses to skip the whole test case.
    return QFont(QString());
}

// A shown 200 x 73 panel with white text on black and a 13 pixel line.
std::unique_ptr<CreditsPanel> makePanel(const QStringList& lines) {
    auto panel = std::make_unique<CreditsPanel>();
    panel->setFont(fontWithLineHeight(lineHeight));
    panel->setTextColour(white);
    panel->resize(panelWidth, panelHeight);
    panel->show();
    panel->setLines(lines);
    panel->setActive(true);
    return panel;
}

// One tick of the roll timer: one frame composed and shown.
void stepRoll(CreditsPanel& panel) {
    stepTimer(panel, QStringLiteral("rollTimer"));
}

void tickUntil(CreditsPanel& panel, int topLine, int topLineOffset) {
    // Checks before each tick, so a panel already in place is not moved. The cap of 10000 ticks
    // turns a position the roll never reaches into a failure rather than an endless loop.
    for (int tick = 0; tick < 10000; ++tick) {
        if (panel.topLine() == topLine && panel.topLineOffset() == topLineOffset)
            return;
        stepRoll(panel);
    }
    QFAIL("the roll never got there");
}

// The frame composed with the given first line at the given offset.
QImage frameAt(CreditsPanel& panel, int topLine, int topLineOffset) {
    // A tick composes the frame at the current position and then moves one pixel on. So the tick
    // after reaching the position yields its frame, and the panel is left one pixel further along.
    tickUntil(panel, topLine, topLineOffset);
    stepRoll(panel);
    return panel.composedFrame().toImage();
}

// A channel above 96 counts as text, so the black background and faint anti-aliased edges do not.
bool isInk(QRgb pixel) {
    return qRed(pixel) > 96 || qGreen(pixel) > 96 || qBlue(pixel) > 96;
}

// The columns and rows of the text drawn within rows [top, bottom) of a
// frame on black; an empty rectangle when nothing is drawn there.
QRect inkBounds(const QImage& frame, int top = 0, int bottom = panelHeight) {
    QRect bounds;
    // Rows are clamped to the frame, so callers may pass bands that run past its edges.
    for (int y = std::max(top, 0); y < std::min(bottom, frame.height()); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (isInk(frame.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Counts the pixels in rows [top, bottom), across the full width, that pass the test.
int pixelsLike(const QImage& frame, int top, int bottom, const std::function<bool(QColor)>& test) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < frame.width(); ++x)
            count += test(frame.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

// The loose thresholds accept anti-aliased text pixels as their colour.
bool isRed(QColor colour) {
    return colour.red() > 160 && colour.green() < 60 && colour.blue() < 60;
}
bool isBlue(QColor colour) {
    return colour.blue() > 160 && colour.red() < 60 && colour.green() < 60;
}
bool isWhite(QColor colour) {
    return colour.red() > 160 && colour.green() > 160 && colour.blue() > 160;
}

} // namespace

class CreditsPanelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Every pixel check depends on a 13 pixel line, so the tests are skipped rather than
        // failed without such a font.
        if (fontWithLineHeight(lineHeight).family().isEmpty())
            QSKIP("no font with a 13 pixel line on this machine");
    }

    // A new panel is inactive with its timer stopped, draws no gradient and no glyph, and centres
    // its lines.
    void startsStoppedWithItsDefaults() {
        CreditsPanel panel;
        QCOMPARE(panel.backgroundColour(), black);
        QVERIFY(panel.lines().isEmpty());
        QVERIFY(!panel.isActive());
        QCOMPARE(panel.frameInterval(), 1);
        QVERIFY(!find<QTimer>(panel, QStringLiteral("rollTimer"))->isActive());
        QCOMPARE(panel.gradientStart(), 0x00FF7171);
        QCOMPARE(panel.gradientEnd(), 0x0080FFFF);
        QVERIFY(!panel.usesGradient());
        QVERIFY(!panel.drawsGlyph());
        QCOMPARE(panel.glyphLayout(), CreditsPanel::GlyphLayout::Stretch);
        QCOMPARE(panel.alignment(), Qt::Alignment(Qt::AlignHCenter));
    }

    // A 13 pixel line gives 9 lines per frame. The roll starts at offset 73, the panel height, so
    // nothing shows yet. Eight ticks later, the text lies only within rows 65 to 72.
    void sizesFramesByTheLineHeight() {
        auto panel = makePanel({QStringLiteral("W")});
        QCOMPARE(panel->lineHeight(), 13);
        QCOMPARE(panel->linesPerFrame(), 9);
        QCOMPARE(panel->topLine(), 0);
        QCOMPARE(panel->topLineOffset(), panelHeight);
        // The first line starts just below the bottom edge.
        QVERIFY(inkBounds(frameAt(*panel, 0, panelHeight)).isEmpty());
        const QRect rising = inkBounds(frameAt(*panel, 0, panelHeight - 8));
        QVERIFY(rising.top() >= panelHeight - 8 && rising.bottom() < panelHeight);
    }

    // A frame reads its first line and the 9 after it, so a tag on the tenth
    // line after the first does not reach the next frame.
    void framesReadTenLines_data() {
        QTest::addColumn<int>("boldLine");
        QTest::addColumn<bool>("firstLineBold");
        QTest::newRow("tag on the last line read") << 9 << true;
        QTest::newRow("tag beyond the frame") << 10 << false;
    }
    void framesReadTenLines() {
        QFETCH(int, boldLine);
        QFETCH(bool, firstLineBold);
        // Twelve lines of "WWW", one of them replaced by a bare bold tag.
        QStringList lines(12, QStringLiteral("WWW"));
        lines[boldLine] = QStringLiteral("<b>");
        auto panel = makePanel(lines);
        auto plain = makePanel({QStringLiteral("WWW")});
        // Only the top line band is measured, comparing the rolled panel's first line with a plain
        // panel's.
        const int rolledWidth = inkBounds(frameAt(*panel, 0, 0), 0, lineHeight).width();
        const int plainWidth = inkBounds(frameAt(*plain, 0, 0), 0, lineHeight).width();
        QCOMPARE(rolledWidth > plainWidth, firstLineBold);
    }

    void rollsOnePixelPerFrameAndStartsAgain_data() {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("topLine");
        QTest::addColumn<int>("topLineOffset");
        // Three lines: the first rises from 73 to -13, each later one from 0 to -13.
        QTest::newRow("start") << 0 << 0 << 73;
        QTest::newRow("one frame") << 1 << 0 << 72;
        QTest::newRow("first line at the top") << 73 << 0 << 0;
        QTest::newRow("first line all but gone") << 86 << 0 << -13;
        QTest::newRow("second line first") << 87 << 1 << 0;
        QTest::newRow("third line first") << 101 << 2 << 0;
        QTest::newRow("last line all but gone") << 114 << 2 << -13;
        QTest::newRow("again from the bottom") << 115 << 0 << 73;
        QTest::newRow("second round") << 116 << 0 << 72;
    }
    void rollsOnePixelPerFrameAndStartsAgain() {
        QFETCH(int, ticks);
        QFETCH(int, topLine);
        QFETCH(int, topLineOffset);
        // A fresh panel for each data row, stepped the given number of ticks from the start.
        auto panel = makePanel({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        for (int tick = 0; tick < ticks; ++tick)
            stepRoll(*panel);
        QCOMPARE(panel->topLine(), topLine);
        QCOMPARE(panel->topLineOffset(), topLineOffset);
    }

    void passesLinesOnSmoothlyAndPausesAfterTheLast() {
        auto panel = makePanel({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        const QImage firstLineLeaving = frameAt(*panel, 0, -lineHeight);
        const QImage secondLineFirst = frameAt(*panel, 1, 0);
        // A line at -13 is fully gone, and the next line at 0 is in the same place. Both frames
        // must be identical, so the handover shows no jump.
        QCOMPARE(secondLineFirst, firstLineLeaving);
        QVERIFY(!inkBounds(secondLineFirst).isEmpty());
        QVERIFY(!inkBounds(frameAt(*panel, 2, -1)).isEmpty());
        // The last line has gone: nothing until the first one rises in again.
        QVERIFY(inkBounds(frameAt(*panel, 2, -lineHeight)).isEmpty());
        QVERIFY(inkBounds(frameAt(*panel, 0, panelHeight)).isEmpty());
        QVERIFY(inkBounds(frameAt(*panel, 0, panelHeight - 1)).isEmpty());
        QVERIFY(inkBounds(frameAt(*panel, 0, panelHeight - 10)).top() >= panelHeight - 10);
    }

    void showsOnlyItsColourWhileStopped_data() {
        QTest::addColumn<bool>("active");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("inactive") << false << QStringList{QStringLiteral("WWW")};
        QTest::newRow("no lines") << true << QStringList{};
    }
    // An inactive panel, or one with no lines, does not move on a tick. It shows only its
    // background colour, filling every one of the 200 × 73 pixels.
    void showsOnlyItsColourWhileStopped() {
        QFETCH(bool, active);
        QFETCH(QStringList, lines);
        auto panel = makePanel(lines);
        panel->setActive(active);
        panel->setBackgroundColour(green);
        // Read after the colour change, since setBackgroundColour restarts the roll.
        const int offset = panel->topLineOffset();
        stepRoll(*panel);
        const QImage shown = panel->grab().toImage();
        QCOMPARE(panel->topLineOffset(), offset);
        QCOMPARE(pixelsLike(shown, 0, panelHeight,
                            [](QColor colour) { return colour == QColor(0, 128, 0); }),
                 panelWidth * panelHeight);
    }

    // A tick's frame is what the widget shows: from offset 5, the tick composes at 5 and leaves
    // the roll at 4. A grab with no frame waiting composes at 4 and moves to 3. So its text sits
    // one row below the frame composed at 3.
    void showsEachComposedFrameAndPaintsOneWhenExposed() {
        auto panel = makePanel({QStringLiteral("WWW")});
        tickUntil(*panel, 0, 5);
        stepRoll(*panel);
        QCOMPARE(panel->grab().toImage(), panel->composedFrame().toImage());
        QCOMPARE(panel->topLineOffset(), 4);
        // Uncovered with no frame waiting, the panel paints a new one.
        const QImage exposed = panel->grab().toImage();
        QCOMPARE(panel->topLineOffset(), 3);
        QCOMPARE(inkBounds(exposed).top(), inkBounds(frameAt(*panel, 0, 3)).top() + 1);
    }

    void freezesAtIntervalZero() {
        auto panel = makePanel({QStringLiteral("WWW")});
        auto* timer = find<QTimer>(*panel, QStringLiteral("rollTimer"));
        QVERIFY(timer->isActive());
        // Interval 1 means a 16 ms timer. Interval 0 stops the timer but leaves the panel active.
        // Restoring interval 1 resumes from the same offset of 40.
        QCOMPARE(timer->interval(), 16);
        tickUntil(*panel, 0, 40);
        panel->setFrameInterval(0);
        QVERIFY(!timer->isActive());
        QVERIFY(panel->isActive());
        QCOMPARE(panel->frameInterval(), 0);
        panel->setFrameInterval(1);
        QVERIFY(timer->isActive());
        QCOMPARE(panel->frameInterval(), 1);
        QCOMPARE(timer->interval(), 16);
        QCOMPARE(panel->topLineOffset(), 40);
        stepRoll(*panel);
        QCOMPARE(panel->topLineOffset(), 39);
        panel->setActive(false);
        QVERIFY(!timer->isActive());
    }

    void restartsTheRollOnChanges() {
        const QList<std::pair<const char*, std::function<void(CreditsPanel&)>>> changes{
            {"lines", [](CreditsPanel& panel) { panel.setLines({QStringLiteral("X")}); }},
            {"line added", [](CreditsPanel& panel) { panel.addLine(QStringLiteral("X")); }},
            {"background colour", [](CreditsPanel& panel) { panel.setBackgroundColour(green); }},
            {"text colour", [](CreditsPanel& panel) { panel.setTextColour(red); }},
            {"font",
             [](CreditsPanel& panel) { panel.setFont(fontWithLineHeight(lineHeight + 2)); }},
            {"glyph", [](CreditsPanel& panel) { panel.setGlyph(QPixmap(4, 4)); }},
            {"active", [](CreditsPanel& panel) { panel.setActive(true); }},
            {"size", [](CreditsPanel& panel) { panel.resize(panelWidth, panelHeight + 10); }},
        };
        for (const auto& [name, change] : changes) {
            auto panel = makePanel({QStringLiteral("A"), QStringLiteral("B")});
            // Midway through the second line, so a restart shows as a jump back.
            tickUntil(*panel, 1, -2);
            change(*panel);
            QVERIFY2(panel->topLine() == 0 && panel->topLineOffset() == panel->height(), name);
        }
        const QList<std::pair<const char*, std::function<void(CreditsPanel&)>>> keepers{
            {"gradient", [](CreditsPanel& panel) { panel.setUsesGradient(true); }},
            {"gradient start", [](CreditsPanel& panel) { panel.setGradientStart(red); }},
            {"interval", [](CreditsPanel& panel) { panel.setFrameInterval(5); }},
            {"draw glyph", [](CreditsPanel& panel) { panel.setDrawsGlyph(true); }},
            {"alignment", [](CreditsPanel& panel) { panel.setAlignment(Qt::AlignLeft); }},
        };
        for (const auto& [name, change] : keepers) {
            auto panel = makePanel({QStringLiteral("A"), QStringLiteral("B")});
            tickUntil(*panel, 1, -2);
            change(*panel);
            QVERIFY2(panel->topLine() == 1 && panel->topLineOffset() == -2, name);
        }
    }

    // Lines are drawn once and copied into later frames; whatever changes how
    // a line looks shows in the very next frame, not an old copy of it.
    void showsAChangedLookInTheNextFrame() {
        // More than 20 red pixels counts as red text, so a few stray edge pixels are not enough.
        const auto redInk = [](CreditsPanel& panel) {
            const QImage frame = panel.composedFrame().toImage();
            return pixelsLike(frame, 0, panelHeight, isRed) > 20;
        };
        const auto nextFrame = [](CreditsPanel& panel) {
            stepRoll(panel);
            return panel.composedFrame().toImage();
        };
        auto panel = makePanel({QStringLiteral("III"), QStringLiteral("III")});
        // Centred "III" starts more than 50 pixels in. Left alignment must take effect in the very
        // next frame and bring it within 4 pixels of the edge.
        const int centredLeft = inkBounds(frameAt(*panel, 0, 20)).left();
        panel->setAlignment(Qt::AlignLeft);
        const int leftAligned = inkBounds(nextFrame(*panel)).left();
        QVERIFY2(centredLeft > 50 && leftAligned < 4, qPrintable(QString::number(leftAligned)));

        // An all-white gradient gives no red text. Switching the gradient ends to red must colour
        // the very next frame.
        panel->setUsesGradient(true);
        panel->setGradientStart(white);
        panel->setGradientEnd(white);
        nextFrame(*panel);
        QVERIFY(!redInk(*panel));
        panel->setGradientStart(red);
        panel->setGradientEnd(red);
        nextFrame(*panel);
        QVERIFY(redInk(*panel));

        panel->setUsesGradient(false);
        panel->setTextColour(red);
        // The text colour change restarts the roll, so frameAt rolls up again from the bottom.
        frameAt(*panel, 0, 20);
        QVERIFY(redInk(*panel));
        // New lines must be drawn afresh: the first line is now more than twice as wide as the
        // second.
        panel->setLines({QStringLiteral("IIIIIIIIIIII"), QStringLiteral("III")});
        const QImage frame = frameAt(*panel, 0, 20);
        QVERIFY(inkBounds(frame, 20, 20 + lineHeight).width() >
                2 * inkBounds(frame, 20 + lineHeight, 20 + 2 * lineHeight).width());
    }

    void drawsTheProductNameBoldAndBlueAndLeavesNothingBehind() {
        auto panel = makePanel(
            {QStringLiteral("<b><nblue>Tallimo 2.00</n></b>"), QStringLiteral("Tallimo 2.00")});
        const QImage frame = frameAt(*panel, 0, 0);
        QVERIFY(pixelsLike(frame, 0, lineHeight, isBlue) > 20);
        QCOMPARE(pixelsLike(frame, 0, lineHeight, isWhite), 0);
        QCOMPARE(pixelsLike(frame, lineHeight, 2 * lineHeight, isBlue), 0);
        QVERIFY(pixelsLike(frame, lineHeight, 2 * lineHeight, isWhite) > 20);
        const QRect boldName = inkBounds(frame, 0, lineHeight);
        const QRect plainName = inkBounds(frame, lineHeight, 2 * lineHeight);
        QVERIFY(boldName.width() > plainName.width());
        // Both are placed by the width of the plain text: the tags come after.
        QCOMPARE(boldName.left(), plainName.left());
        QVERIFY(qAbs(plainName.center().x() - panelWidth / 2) <= 2);
    }

    void keepsAnUnclosedBoldAcrossFramesUntilRestarted() {
        QStringList lines(12, QString());
        lines[0] = QStringLiteral("WWW");
        lines[11] = QStringLiteral("<b>");
        auto panel = makePanel(lines);
        auto plain = makePanel({QStringLiteral("WWW")});
        const int plainWidth = inkBounds(frameAt(*plain, 0, 0), 0, lineHeight).width();
        QCOMPARE(inkBounds(frameAt(*panel, 0, 0), 0, lineHeight).width(), plainWidth);
        // Once the last line has been read, the first comes round again in bold.
        tickUntil(*panel, 11, -lineHeight);
        stepRoll(*panel);
        QVERIFY(inkBounds(frameAt(*panel, 0, 0), 0, lineHeight).width() > plainWidth);
        // Setting the lines restarts the roll and clears the carried bold.
        panel->setLines(lines);
        QCOMPARE(inkBounds(frameAt(*panel, 0, 0), 0, lineHeight).width(), plainWidth);
    }

    void colourTagStaysOpenOnlyWithoutGradient_data() {
        QTest::addColumn<bool>("gradient");
        QTest::addColumn<bool>("nextLineRed");
        QTest::newRow("plain colours") << false << true;
        QTest::newRow("gradient") << true << false;
    }
    // Without a gradient, the red tag carries into the next line. With one, each row takes its
    // gradient colour, white here. Either way the current colour is left red until setLines
    // restarts and resets it to the text colour.
    void colourTagStaysOpenOnlyWithoutGradient() {
        QFETCH(bool, gradient);
        QFETCH(bool, nextLineRed);
        auto panel = makePanel({QStringLiteral("<nred>WWW"), QStringLiteral("WWW")});
        panel->setUsesGradient(gradient);
        panel->setGradientStart(white);
        panel->setGradientEnd(white);
        const QImage frame = frameAt(*panel, 0, 0);
        QVERIFY(pixelsLike(frame, 0, lineHeight, isRed) > 20);
        QCOMPARE(pixelsLike(frame, lineHeight, 2 * lineHeight, isRed) > 20, nextLineRed);
        QCOMPARE(pixelsLike(frame, lineHeight, 2 * lineHeight, isWhite) > 20, !nextLineRed);
        QCOMPARE(panel->currentTextColour(), red);
        panel->setLines(panel->lines());
        QCOMPARE(panel->currentTextColour(), white);
    }

    void colourRowsByTheGradient() {
        auto panel = makePanel({QStringLiteral("WWW"), QStringLiteral("WWW")});
        panel->setUsesGradient(true);
        panel->setGradientStart(0x00000080);
        panel->setGradientEnd(0x000000FF);
        // Nine rows from red 0x80 step by (0xFF - 0x80) div 9 = 14 each.
        const QImage frame = frameAt(*panel, 0, 0);
        // The reddest pixel in each 13 pixel band gives that row's gradient colour: 0x80 for the
        // first, 0x8E for the second.
        const auto reddest = [&](int top) {
            int most = 0;
            for (int y = top; y < top + lineHeight; ++y) {
                for (int x = 0; x < panelWidth; ++x)
                    most = std::max(most, frame.pixelColor(x, y).red());
            }
            return most;
        };
        QCOMPARE(reddest(0), 0x80);
        QCOMPARE(reddest(lineHeight), 0x80 + 14);
    }

    void measuresADoubledLessThanWithoutIt() {
        // Placement measures the line as if the doubled less-than were absent. Both lines then
        // start at the same centred column, while the drawn "x<<y" reaches further right.
        auto panel = makePanel({QStringLiteral("x<<y"), QStringLiteral("xy")});
        const QImage frame = frameAt(*panel, 0, 0);
        const QRect withLessThan = inkBounds(frame, 0, lineHeight);
        const QRect without = inkBounds(frame, lineHeight, 2 * lineHeight);
        QCOMPARE(withLessThan.left(), without.left());
        QVERIFY(withLessThan.right() > without.right());
    }

    void alignsLines_data() {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("expectedLeft");
        QTest::addColumn<int>("expectedRight");
        // Expected edges use the plain width of "III", since bold tags do not count when a line is
        // placed. Centring halves with integer division, and the checks allow 4 pixels for glyph
        // bearings.
        const int width = QFontMetrics(fontWithLineHeight(lineHeight)).horizontalAdvance("III");
        QTest::newRow("left") << int(Qt::AlignLeft) << 0 << width;
        QTest::newRow("right") << int(Qt::AlignRight) << panelWidth - width << panelWidth;
        QTest::newRow("centre") << int(Qt::AlignHCenter) << panelWidth / 2 - width / 2
                                << panelWidth / 2 - width / 2 + width;
    }
    void alignsLines() {
        QFETCH(int, alignment);
        QFETCH(int, expectedLeft);
        QFETCH(int, expectedRight);
        auto panel = makePanel({QStringLiteral("<b>III</b>")});
        panel->setAlignment(Qt::Alignment(alignment));
        const QRect ink = inkBounds(frameAt(*panel, 0, 0));
        QVERIFY2(ink.left() >= expectedLeft && ink.left() <= expectedLeft + 4,
                 qPrintable(QString::number(ink.left())));
        QVERIFY2(ink.right() < expectedRight + 4 && ink.right() >= expectedRight - 4,
                 qPrintable(QString::number(ink.right())));
    }

    // Tiles repeat every 10 pixels, so (10, 0) and (190, 70) are tile corners and white.
    // Stretching 10 × 10 over 200 × 73 widens the white pixel to about columns 0 to 19 and rows 0
    // to 6: (5, 3) is white and (25, 3) red.
    void drawsTheGlyphBehindTheText_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QPoint>("spot");
        QTest::addColumn<QColor>("colour");
        // The glyph: 10 x 10, red with a white top-left pixel.
        QTest::newRow("tiled corner")
            << int(CreditsPanel::GlyphLayout::Tile) << QPoint(0, 0) << QColor(Qt::white);
        QTest::newRow("tiled second column")
            << int(CreditsPanel::GlyphLayout::Tile) << QPoint(10, 0) << QColor(Qt::white);
        QTest::newRow("tiled last row")
            << int(CreditsPanel::GlyphLayout::Tile) << QPoint(190, 70) << QColor(Qt::white);
        QTest::newRow("tiled inside")
            << int(CreditsPanel::GlyphLayout::Tile) << QPoint(15, 15) << QColor(Qt::red);
        QTest::newRow("stretched corner")
            << int(CreditsPanel::GlyphLayout::Stretch) << QPoint(5, 3) << QColor(Qt::white);
        QTest::newRow("stretched second column")
            << int(CreditsPanel::GlyphLayout::Stretch) << QPoint(25, 3) << QColor(Qt::red);
    }
    void drawsTheGlyphBehindTheText() {
        QFETCH(int, layout);
        QFETCH(QPoint, spot);
        QFETCH(QColor, colour);
        QImage glyph(10, 10, QImage::Format_RGB32);
        glyph.fill(Qt::red);
        glyph.setPixelColor(0, 0, Qt::white);
        // One empty line, so no text ink falls on the sampled pixels.
        auto panel = makePanel({QString()});
        panel->setGlyph(QPixmap::fromImage(glyph));
        panel->setDrawsGlyph(true);
        panel->setGlyphLayout(CreditsPanel::GlyphLayout(layout));
        stepRoll(*panel);
        QCOMPARE(panel->composedFrame().toImage().pixelColor(spot), colour);
    }

    void drawsAGlyphWithoutSizeAsThePlainColour_data() {
        QTest::addColumn<int>("layout");
        QTest::newRow("tiled") << int(CreditsPanel::GlyphLayout::Tile);
        QTest::newRow("stretched") << int(CreditsPanel::GlyphLayout::Stretch);
    }
    void drawsAGlyphWithoutSizeAsThePlainColour() {
        QFETCH(int, layout);
        auto panel = makePanel({QStringLiteral("WWW")});
        // The green background and the glyph restart the roll to offset 73, so the next frame
        // holds no text. The zero-width glyph must then leave plain green, whichever layout is
        // set.
        tickUntil(*panel, 0, 0);
        stepRoll(*panel);
        panel->setBackgroundColour(green);
        panel->setGlyph(QPixmap(0, 10));
        panel->setDrawsGlyph(true);
        panel->setGlyphLayout(CreditsPanel::GlyphLayout(layout));
        stepRoll(*panel);
        const QImage frame = panel->composedFrame().toImage();
        QCOMPARE(pixelsLike(frame, 0, panelHeight,
                            [](QColor colour) { return colour == QColor(0, 128, 0); }),
                 panelWidth * panelHeight);
    }
};

TALLIMO_TEST(CreditsPanelTest)
#include "credits_panel_test.moc"
