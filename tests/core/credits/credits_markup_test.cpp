// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/credits/credits_markup.h"
#include "tests/support/test_registry.h"

#include <QTest>

namespace {

// Passed both as the starting style colour and as readCreditsLine's third argument; colourToText
// names it clBlack, which is why plain rows read "[ clBlack]".
constexpr ColourValue plainColour = 0x00000000;

// One segment as "[biu clColour !]text": the style letters that are on, the
// colour, "!" while a colour tag is in force, then the text.
QString describe(const CreditsSegment& segment) {
    // The letters are appended in a fixed order, so bold with italic always reads "bi" whatever
    // order the tags came in.
    QString styles;
    if (segment.style.bold)
        styles += QLatin1Char('b');
    if (segment.style.italic)
        styles += QLatin1Char('i');
    if (segment.style.underline)
        styles += QLatin1Char('u');
    // With no style on, the letters are empty, which leaves the "[ clBlack]" form with a space
    // after the bracket that the expected rows spell out.
    return QStringLiteral("[%1 %2%3]%4")
        .arg(styles, colourToText(segment.style.textColour),
             segment.colourTagInForce ? QStringLiteral(" !") : QString(), segment.text);
}

// Keeps the segments in their order, which the expected lists rely on.
QStringList describeAll(const QList<CreditsSegment>& segments) {
    QStringList described;
    for (const CreditsSegment& segment : segments)
        described.append(describe(segment));
    return described;
}

} // namespace

class CreditsMarkupTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a line, the segments readCreditsLine should return, and the style left in the
    // caller's variable afterwards, written as describe writes it with the colour tag flag
    // cleared.
    void readsLines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("segments");
        QTest::addColumn<QString>("styleAfter");

        QTest::newRow("product name") << "<b><nblue>Tallimo 2.00</n></b>"
                                      << QStringList{"[b clBlue !]Tallimo 2.00"} << "[ clBlack]";
        QTest::newRow("plain") << "  Ilse Marwood" << QStringList{"[ clBlack]  Ilse Marwood"}
                               << "[ clBlack]";
        QTest::newRow("styles switch")
            << "a<b>b<i>c</b>d<u>e</i></u>f"
            << QStringList{"[ clBlack]a",  "[b clBlack]b",  "[bi clBlack]c",
                           "[i clBlack]d", "[iu clBlack]e", "[ clBlack]f"}
            << "[ clBlack]";
        QTest::newRow("letters in either case")
            << "<B>x</B><I>y</i>" << QStringList{"[b clBlack]x", "[i clBlack]y"} << "[ clBlack]";
        // A tag that is never closed stays on in the style passed back, ready for the next line.
        QTest::newRow("unclosed bold stays on")
            << "<b>Programming:" << QStringList{"[b clBlack]Programming:"} << "[b clBlack]";
        // The hex digits are in BBGGRR order, so 0000FF is red and FF0000 blue, and the closing
        // "</c>" puts the plain colour back.
        QTest::newRow("hexadecimal colour")
            << "<c0000FF>red</c>plain" << QStringList{"[ clRed !]red", "[ clBlack]plain"}
            << "[ clBlack]";
        QTest::newRow("hexadecimal colour lower case")
            << "<Cff0000>x" << QStringList{"[ clBlue !]x"} << "[ clBlue]";
        // A colour with no name is written by colourToText as "$" and eight hex digits.
        QTest::newRow("hexadecimal colour in BBGGRR order")
            << "<c123456>x" << QStringList{"[ $00123456 !]x"} << "[ $00123456]";
        QTest::newRow("named colour any case")
            << "<nTeal>a</n>b" << QStringList{"[ clTeal !]a", "[ clBlack]b"} << "[ clBlack]";
        QTest::newRow("open colour tag stays")
            << "<nred>a" << QStringList{"[ clRed !]a"} << "[ clRed]";
        // An unknown name leaves the colour as it was, yet the tag still counts as in force, as
        // the "!" shows.
        QTest::newRow("unknown colour name keeps colour but counts as a tag")
            << "a<nmauve>b" << QStringList{"[ clBlack]a", "[ clBlack !]b"} << "[ clBlack]";
        QTest::newRow("empty colour name")
            << "<n>b" << QStringList{"[ clBlack !]b"} << "[ clBlack]";
        // A tag cut off by the line's end produces nothing: its letters are not drawn and the
        // colour does not change.
        QTest::newRow("colour name without end")
            << "a<nblue" << QStringList{"[ clBlack]a"} << "[ clBlack]";
        // An unknown tag letter drops only the "<"; the letter and the ">" are drawn as text.
        QTest::newRow("unknown letter loses its <")
            << "<x>y" << QStringList{"[ clBlack]x>y"} << "[ clBlack]";
        QTest::newRow("unknown closing letter")
            << "</x>y" << QStringList{"[ clBlack]x>y"} << "[ clBlack]";
        // "<<" draws a single "<" as its own segment, and the "b>" after it is text, not a tag.
        QTest::newRow("doubled < draws one")
            << "a<<b>c" << QStringList{"[ clBlack]a", "[ clBlack]<", "[ clBlack]b>c"}
            << "[ clBlack]";
        // With three "<", the first two make the literal one and the third opens the bold tag.
        QTest::newRow("tag right after a doubled <")
            << "<<<b>x" << QStringList{"[ clBlack]<", "[b clBlack]x"} << "[b clBlack]";
        QTest::newRow("line ends in <") << "a<" << QStringList{"[ clBlack]a"} << "[ clBlack]";
        QTest::newRow("line ends in </") << "a</" << QStringList{"[ clBlack]a"} << "[ clBlack]";
        // A line that holds only markup yields no segments at all, not one empty segment.
        QTest::newRow("only <") << "<" << QStringList{} << "[ clBlack]";
        // A malformed hex value, whether it has bad digits, a leading sign or fewer than six
        // digits, keeps the current colour but still counts as a colour tag.
        QTest::newRow("bad hexadecimal digits")
            << "<cZZ00FF>text" << QStringList{"[ clBlack !]text"} << "[ clBlack]";
        QTest::newRow("hexadecimal value with a sign")
            << "<c+0000F>text" << QStringList{"[ clBlack !]text"} << "[ clBlack]";
        QTest::newRow("too few digits before the >")
            << "<cFF>text" << QStringList{"[ clBlack !]text"} << "[ clBlack]";
        QTest::newRow("too few digits before the end")
            << "ab<cFF" << QStringList{"[ clBlack]ab"} << "[ clBlack]";
        QTest::newRow("bad colour tag keeps an earlier colour")
            << "<nred>a<cXYZ>b" << QStringList{"[ clRed !]a", "[ clRed !]b"} << "[ clRed]";
    }
    // style is passed by reference and updated by readCreditsLine, so the second comparison reads
    // what the line left behind.
    void readsLines() {
        QFETCH(QString, line);
        QFETCH(QStringList, segments);
        QFETCH(QString, styleAfter);
        CreditsStyle style;
        style.textColour = plainColour;
        QCOMPARE(describeAll(readCreditsLine(line, style, plainColour)), segments);
        // The flag is passed as false because colourTagInForce belongs to segments, not to the
        // style carried between lines.
        QCOMPARE(describe({QString(), style, false}), styleAfter);
    }

    // Reads three lines through one style variable, the way consecutive credits lines share it.
    void styleCarriesOverToLaterLines() {
        CreditsStyle style;
        style.textColour = plainColour;
        readCreditsLine(QStringLiteral("<b><i><u><ngreen>Support:"), style, plainColour);
        const QList<CreditsSegment> next =
            readCreditsLine(QStringLiteral("  Mira"), style, plainColour);
        // The colour stays, but the colour tag is in force only on its own line.
        QCOMPARE(describeAll(next), QStringList{"[biu clGreen]  Mira"});
        // Closing tags on a line with no text still change the style, even though no segment comes
        // out.
        readCreditsLine(QStringLiteral("</b></i></u></n>"), style, plainColour);
        // After every closing tag the style matches a fresh one: no style letters and the plain
        // colour.
        QCOMPARE(style, (CreditsStyle{false, false, false, plainColour}));
    }

    // stripTags treats a stray "<" differently from readCreditsLine: the text from a "<" up to the
    // next ">" is removed, even when the letter is unknown or is another "<".
    void stripsTags_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("stripped");
        QTest::newRow("no tags") << "  Ilse Marwood"
                                 << "  Ilse Marwood";
        QTest::newRow("product name") << "<b><nblue>Tallimo 2.00</n></b>"
                                      << "Tallimo 2.00";
        QTest::newRow("colour") << "<c0000FF>red</c>"
                                << "red";
        QTest::newRow("doubled < before a >") << "a<<b>c"
                                              << "ac";
        QTest::newRow("doubled < without >") << "x<<y"
                                             << "xy";
        QTest::newRow("unknown letter") << "<x>y"
                                        << "y";
        QTest::newRow("ends in <") << "a<"
                                   << "a";
        QTest::newRow("ends in </") << "a</"
                                    << "a";
        // With no later ">", only the "<" and the one character after it go, so "a<nblue" keeps
        // "blue" and "x<<y" becomes "xy".
        QTest::newRow("tag without >") << "a<nblue"
                                       << "ablue";
        // A second "<" inside a tag does not start a new one; everything up to the first ">" goes.
        QTest::newRow("< inside a tag") << "a<b<i>c"
                                        << "ac";
    }
    void stripsTags() {
        QFETCH(QString, line);
        QFETCH(QString, stripped);
        QCOMPARE(stripTags(line), stripped);
    }

    // Each row steps from begin towards end; a row's colour is begin plus row times each byte's
    // own truncated step.
    void stepsGradientByRow_data() {
        QTest::addColumn<ColourValue>("begin");
        QTest::addColumn<ColourValue>("end");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("steps");
        QTest::addColumn<ColourValue>("colour");
        // Red and green step by (0xFF - 0x71) div 9 = 15, blue by (0x80 - 0xFF) div 9 = -14.
        QTest::newRow("row 0 is the begin colour")
            << 0x00FF7171 << 0x0080FFFF << 0 << 9 << 0x00FF7171;
        // Row 1 adds 15 to red and green and -14 to blue: 0x71 + 15 = 0x80 and 0xFF - 14 = 0xF1,
        // giving 0x00F18080.
        QTest::newRow("row 1") << 0x00FF7171 << 0x0080FFFF << 1 << 9 << 0x00F18080;
        // Truncated steps leave row 9 short: 0x71 + 9 × 15 = 0xF8 and 0xFF - 9 × 14 = 0x81, not
        // the end's 0xFF and 0x80.
        QTest::newRow("row 9 falls short of the end")
            << 0x00FF7171 << 0x0080FFFF << 9 << 9 << 0x0081F8F8;
        // Each byte wraps modulo 256 on its own: red 0x71 + 255 × 15 = 3938 leaves 0x62, and blue
        // 255 - 255 × 14 = -3315 leaves 0x0D.
        QTest::newRow("bytes wrap beyond the end")
            << 0x00FF7171 << 0x0080FFFF << 255 << 9 << 0x000D6262;
        // A negative row steps the other way and wraps too: 0x71 - 15 = 0x62 and 0xFF + 14 = 269
        // leaves 0x0D, the same colour as row 255.
        QTest::newRow("row -1 steps back and wraps")
            << 0x00FF7171 << 0x0080FFFF << -1 << 9 << 0x000D6262;
        QTest::newRow("equal colours stay") << 0x00000000 << 0x00000000 << 7 << 9 << 0x00000000;
        // A difference of 8 over 9 steps truncates to a step of 0, so every row keeps the begin
        // colour.
        QTest::newRow("steps smaller than one row vanish")
            << 0x00000000 << 0x00000008 << 3 << 9 << 0x00000000;
        // Only the low three bytes are stepped as they are stored, red going 0x0F + 2 × 3 = 0x15,
        // while the top byte of the result is zero.
        QTest::newRow("element colour uses its stored bytes")
            << static_cast<ColourValue>(0x8000000F) << 0x0000001F << 2 << 5 << 0x00000015;
    }
    void stepsGradientByRow() {
        QFETCH(ColourValue, begin);
        QFETCH(ColourValue, end);
        QFETCH(int, row);
        QFETCH(int, steps);
        QFETCH(ColourValue, colour);
        QCOMPARE(gradientColour(begin, end, row, steps), colour);
    }

    // Positions are listed row by row, left to right, starting at the area's top-left corner and
    // stepping by the glyph size.
    void tilesArea_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("glyph");
        QTest::addColumn<QList<QPoint>>("positions");
        QTest::newRow("exact fit") << QRect(0, 0, 20, 10) << QSize(10, 5)
                                   << QList<QPoint>{{0, 0}, {10, 0}, {0, 5}, {10, 5}};
        // Tiles that only partly fit are still placed: 25 wide with 10-wide glyphs needs x 0, 10
        // and 20, and 6 high with 5-high glyphs needs y 0 and 5.
        QTest::newRow("partial tiles at the edges")
            << QRect(0, 0, 25, 6) << QSize(10, 5)
            << QList<QPoint>{{0, 0}, {10, 0}, {20, 0}, {0, 5}, {10, 5}, {20, 5}};
        // A glyph larger than the area still gets one tile, at the area's corner.
        QTest::newRow("from the area's corner")
            << QRect(3, 4, 5, 5) << QSize(8, 8) << QList<QPoint>{{3, 4}};
        // A glyph with zero width or height, or an empty area, yields no positions.
        QTest::newRow("no width") << QRect(0, 0, 20, 10) << QSize(0, 5) << QList<QPoint>{};
        QTest::newRow("no height") << QRect(0, 0, 20, 10) << QSize(5, 0) << QList<QPoint>{};
        QTest::newRow("empty area") << QRect(0, 0, 0, 0) << QSize(5, 5) << QList<QPoint>{};
    }
    void tilesArea() {
        QFETCH(QRect, area);
        QFETCH(QSize, glyph);
        QFETCH(QList<QPoint>, positions);
        QCOMPARE(tilePositions(area, glyph), positions);
    }
};

TALLIMO_TEST(CreditsMarkupTest)
#include "credits_markup_test.moc"
