// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/worksheet/worksheet_export.h"
#include "tests/support/test_registry.h"

#include <QColor>
#include <QFont>
#include <QTest>

namespace {

// Checks the worksheet export helpers on their own, with no window or platform involved.
// worksheetHtmlLines turns the shown lines, a font and a colour into the lines of an HTML page,
// and htmlFontSize and htmlColour supply the size and colour for its font tag. savesAsHtml chooses
// the format from a file name, textBoxLines splits the edit box's text into lines, and fileBytes
// turns those lines into the bytes written to disk. Table-driven cases put rows in a _data slot
// that the slot of the same name reads by column; this helper builds the QFont of a family and
// point size that those calls take.
QFont font(const QString& family, int points) {
    QFont chosen(family);
    chosen.setPointSize(points);
    return chosen;
}

// These six lines open every page, before the font tag; the page tests compare whole pages, so
// each expected list starts with them.
const QStringList pageHead{
    "<html>",
    "<head>",
    "<title>Tallimo</title>",
    "<meta name=\"GENERATOR\" content=\"Tallimo 1.01\">",
    "</head>",
    "<body>",
};

} // namespace

// Each slot runs as one QTest case, and a slot whose name ends in _data feeds rows to the slot of
// the same name without that ending.
class WorksheetExportTest : public QObject {
    Q_OBJECT

private slots:
    void writesThePageInTheStartingFont() {
        // The lines hold '<', '&' and '>' and one empty line; the expected page keeps those
        // characters unescaped and writes the empty line as a lone '<br>'.
        const QStringList lines{"1-) 1 + 1 = ?", "a)2  b)4  c)6  d)8", "", "x < y & z > 0"};
        const QStringList page =
            worksheetHtmlLines(lines, font("MS Sans Serif", 10), QColor(Qt::black));
        // 10 points maps to size 2 and black to #000000; each line gets '<br>' appended, and the
        // closing font tag shares its line with '</body>'.
        QCOMPARE(page, (pageHead + QStringList{
                                       "<font face=\"MS Sans Serif\" size=\"2\" color=\"#000000\">",
                                       "1-) 1 + 1 = ?<br>",
                                       "a)2  b)4  c)6  d)8<br>",
                                       "<br>",
                                       "x < y & z > 0<br>",
                                       "</font></body>",
                                       "</html>",
                                   }));
    }

    void writesAnEmptyPageForNoLines() {
        // Even with no lines the page is complete, with head, font tag and closing lines; 12
        // points gives size 3 and Qt::red gives #FF0000.
        const QStringList page = worksheetHtmlLines({}, font("Serif", 12), QColor(Qt::red));
        QCOMPARE(page, (pageHead + QStringList{"<font face=\"Serif\" size=\"3\" color=\"#FF0000\">",
                                               "</font></body>", "</html>"}));
    }

    void wrapsTheLinesInStyleTags_data() {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("strikeOut");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("closing");
        // The rows cover each style alone and in combinations. The opening tags always come in the
        // order b, i, u, strike, and each row gives the exact closing string expected.
        QTest::newRow("bold") << true << false << false << false << "<b>"
                              << "</b>";
        QTest::newRow("italic") << false << true << false << false << "<i>"
                                << "</i>";
        QTest::newRow("underline") << false << false << true << false << "<u>"
                                   << "</u>";
        QTest::newRow("strike-out") << false << false << false << true << "<strike>"
                                    << "</strike>";
        QTest::newRow("bold italic") << true << true << false << false << "<b><i>"
                                     << "</b></i>";
        QTest::newRow("bold underline") << true << false << true << false << "<b><u>"
                                        << "</b></u>";
        QTest::newRow("bold strike-out") << true << false << false << true << "<b><strike>"
                                         << "</b></strike>";
        QTest::newRow("italic underline") << false << true << true << false << "<i><u>"
                                          << "</i></u>";
        QTest::newRow("italic strike-out") << false << true << false << true << "<i><strike>"
                                           << "</i></strike>";
        QTest::newRow("underline strike-out") << false << false << true << true << "<u><strike>"
                                              << "</u></strike>";
        QTest::newRow("bold italic underline") << true << true << true << false << "<b><i><u>"
                                               << "</b></i></u>";
        QTest::newRow("italic underline strike-out")
            << false << true << true << true << "<i><u><strike>"
            << "</i></u></strike>";
        QTest::newRow("bold underline strike-out")
            << true << false << true << true << "<b><u><strike>"
            << "</b></u></strike>";
        QTest::newRow("bold italic strike-out") << true << true << false << true << "<b><i><strike>"
                                                << "</b></i></strike>";
        QTest::newRow("all four") << true << true << true << true << "<b><i><u><strike>"
                                  << "</b></i></u></strike>";
    }
    void wrapsTheLinesInStyleTags() {
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        QFETCH(bool, strikeOut);
        QFETCH(QString, opening);
        QFETCH(QString, closing);
        QFont styled = font("MS Sans Serif", 10);
        styled.setBold(bold);
        styled.setItalic(italic);
        styled.setUnderline(underline);
        styled.setStrikeOut(strikeOut);
        const QStringList page = worksheetHtmlLines({"a", "b"}, styled, QColor(Qt::black));
        // mid(7) skips the six head lines and the font tag, so the compared part starts at the
        // style tags, then the two lines, the closing tags and the end of the page.
        QCOMPARE(page.mid(7),
                 (QStringList{opening, "a<br>", "b<br>", closing, "</font></body>", "</html>"}));
    }

    void mapsPointsToHtmlSizes_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("size");
        // Both sides of every step are listed (8/9, 10/11, 12/13, 14/15, 18/19 points), so an
        // off-by-one at any boundary fails. Anything from 19 points up stays at 6, as 72 points
        // shows.
        for (const auto& [points, size] : std::initializer_list<std::pair<int, int>>{{1, 1},
                                                                                     {8, 1},
                                                                                     {9, 2},
                                                                                     {10, 2},
                                                                                     {11, 3},
                                                                                     {12, 3},
                                                                                     {13, 4},
                                                                                     {14, 4},
                                                                                     {15, 5},
                                                                                     {18, 5},
                                                                                     {19, 6},
                                                                                     {20, 6},
                                                                                     {72, 6}}) {
            QTest::addRow("%d points", points) << points << size;
        }
    }
    void mapsPointsToHtmlSizes() {
        QFETCH(int, points);
        QFETCH(int, size);
        QCOMPARE(htmlFontSize(points), size);
    }

    void writesColoursAsHtml_data() {
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("html");
        // The integer holds red in its low byte and blue in its high byte, and htmlColour writes
        // the bytes in the opposite order: 0x563412 becomes #123456 and 0x0000FF becomes #FF0000.
        QTest::newRow("red") << 0x0000FF << "#FF0000";
        QTest::newRow("black") << 0x000000 << "#000000";
        QTest::newRow("green") << 0x00FF00 << "#00FF00";
        QTest::newRow("blue") << 0xFF0000 << "#0000FF";
        QTest::newRow("white") << 0xFFFFFF << "#FFFFFF";
        QTest::newRow("mixed") << 0x563412 << "#123456";
    }
    void writesColoursAsHtml() {
        QFETCH(int, colour);
        QFETCH(QString, html);
        QCOMPARE(htmlColour(colour), html);
    }

    void choosesTheFormatByName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("html");
        // The match ignores case and looks only at the last extension. Both .htm and .html count,
        // but sheet.htm.txt and sheet.htmx do not.
        QTest::newRow(".htm") << "/tmp/sheet.htm" << true;
        QTest::newRow(".HTML") << "/tmp/sheet.HTML" << true;
        QTest::newRow(".Htm") << "/tmp/sheet.Htm" << true;
        QTest::newRow(".html") << "/tmp/sheet.html" << true;
        QTest::newRow(".txt") << "/tmp/sheet.txt" << false;
        QTest::newRow(".doc") << "/tmp/sheet.doc" << false;
        QTest::newRow("no extension") << "/tmp/sheet" << false;
        QTest::newRow("htm inside the name") << "/tmp/sheet.htm.txt" << false;
        QTest::newRow(".htmx") << "/tmp/sheet.htmx" << false;
    }
    void choosesTheFormatByName() {
        QFETCH(QString, path);
        QFETCH(bool, html);
        QCOMPARE(savesAsHtml(path), html);
    }

    void splitsTheShownLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // A final line break ends the last line rather than starting a new empty one. So 'a\nb\n'
        // is two lines, 'a\n\n' keeps one empty line, a lone '\n' is one empty line, and empty
        // text gives no lines.
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("one line") << "a" << QStringList{"a"};
        QTest::newRow("line break at the end") << "a\nb\n" << QStringList{"a", "b"};
        QTest::newRow("empty line before the end") << "a\n\n" << QStringList{"a", ""};
        QTest::newRow("only a line break") << "\n" << QStringList{""};
        QTest::newRow("empty lines inside") << "a\n\nb" << QStringList{"a", "", "b"};
    }
    void splitsTheShownLines() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(textBoxLines(text), lines);
    }

    void endsEveryLineWithCrLf_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("bytes");
        // Every line, the last one included, ends in CR LF, so ['a', '', 'b'] gives
        // 'a\r\n\r\nb\r\n' and no lines give no bytes. The non-ASCII row expects the letters
        // written as their UTF-8 bytes.
        QTest::newRow("none") << QStringList() << QByteArray();
        QTest::newRow("last one too") << QStringList{"a", "", "b"} << QByteArray("a\r\n\r\nb\r\n");
        QTest::newRow("non-ASCII")
            << QStringList{QString::fromUtf8("Öğ")} << QByteArray("\xC3\x96\xC4\x9F\r\n");
    }
    void endsEveryLineWithCrLf() {
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, bytes);
        QCOMPARE(fileBytes(lines), bytes);
    }
};

TALLIMO_TEST(WorksheetExportTest)
#include "worksheet_export_test.moc"
