// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/worksheet/worksheet_export.h"
#include "tests/support/test_registry.h"

#include <QColor>
#include <QFile>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

QFont font(const QString& family, int points) {
    QFont chosen(family);
    chosen.setPointSize(points);
    return chosen;
}

const QStringList pageHead{
    "<!DOCTYPE html>",
    "<html>",
    "<head>",
    "<meta charset=\"utf-8\">",
    "<title>Tallimo</title>",
    "<meta name=\"GENERATOR\" content=\"Tallimo 1.01\">",
    "</head>",
    "<body>",
};

// Reads an HTML page as a strict reader would: the bytes must be UTF-8, the
// end tags must close the open ones in order and leave none open. Gives the
// document type, charset, title, font face and colour, the text of each
// line ended by <br>, the lines that a forced page break (in both its CSS
// names) stands before, and the problems found.
const char* const strictReader = R"py(
import json, sys
from html.parser import HTMLParser

VOID = {"br", "meta"}

class StrictReader(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open_tags, self.problems, self.found = [], [], {"lines": []}
        self.line = None

    def handle_decl(self, declaration):
        self.found["doctype"] = declaration

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        if tag == "meta" and "charset" in attributes:
            self.found["charset"] = attributes["charset"]
        if tag == "font":
            self.found["face"] = attributes.get("face")
            self.found["color"] = attributes.get("color")
            self.line = ""
        if tag == "br":
            self.found["lines"].append(self.line)
            self.line = ""
        style = attributes.get("style") or ""
        if "page-break-before: always" in style and "break-before: page" in style:
            self.found.setdefault("breaks", []).append(len(self.found["lines"]))
        if tag not in VOID:
            self.open_tags.append(tag)

    def handle_endtag(self, tag):
        if not self.open_tags or self.open_tags[-1] != tag:
            self.problems.append("</%s> closes %s" % (tag, self.open_tags[-1:]))
        else:
            self.open_tags.pop()

    def handle_data(self, data):
        if self.open_tags[-1:] == ["title"]:
            self.found["title"] = data
        elif self.line is not None:
            self.line += data.replace("\r\n", "")

reader = StrictReader()
try:
    reader.feed(open(sys.argv[1], "rb").read().decode("utf-8"))
    reader.close()
except UnicodeDecodeError as error:
    reader.problems.append(str(error))
if reader.open_tags:
    reader.problems.append("left open: %s" % reader.open_tags)
if reader.line:
    reader.problems.append("text after the last line: %r" % reader.line)
reader.found["problems"] = reader.problems
print(json.dumps(reader.found))
)py";

QJsonObject strictlyParsed(const QString& path) {
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        qFatal("python3 is missing: install python3");
    QProcess process;
    process.start(python, {"-c", strictReader, path});
    process.waitForFinished(60000);
    if (process.exitCode() != 0)
        qFatal("%s", process.readAllStandardError().constData());
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

} // namespace

Q_DECLARE_METATYPE(SaveFormat)

class WorksheetExportTest : public QObject {
    Q_OBJECT

private slots:
    // Checks the exact page for a 10-point face: the head lines, then a font tag naming the face
    // plus a generic family, size "2" and colour "#000000", then each line ending in "<br>" (an
    // empty line is a bare "<br>", and <, & and > are escaped), then "</font></body>" on one line
    // and "</html>" after it.
    void writesThePageInTheStartingFont() {
        const QStringList lines{"1-) 1 + 1 = ?", "a)2  b)4  c)6  d)8", "", "x < y & z > 0"};
        const QStringList page =
            worksheetHtmlLines(lines, font("MS Sans Serif", 10), QColor(Qt::black));
        QCOMPARE(page, (pageHead + QStringList{
                                       "<font face=\"MS Sans Serif, sans-serif\" size=\"2\" "
                                       "color=\"#000000\">",
                                       "1-) 1 + 1 = ?<br>",
                                       "a)2  b)4  c)6  d)8<br>",
                                       "<br>",
                                       "x &lt; y &amp; z &gt; 0<br>",
                                       "</font></body>",
                                       "</html>",
                                   }));
    }

    // With no lines the font tag is closed right after it is opened; 12 points gives size "3", and
    // red is written in upper-case hex as "#FF0000".
    void writesAnEmptyPageForNoLines() {
        const QStringList page = worksheetHtmlLines({}, font("Serif", 12), QColor(Qt::red));
        QCOMPARE(page, (pageHead + QStringList{"<font face=\"Serif, sans-serif\" size=\"3\" "
                                               "color=\"#FF0000\">",
                                               "</font></body>", "</html>"}));
    }

    // A browser lacking the face falls back on a face of the same kind.
    void namesAGenericFamilyAfterTheFace_data() {
        // Each row pairs a family with the face attribute expected for it: a fixed-pitch face gets
        // "monospace" and the others get "sans-serif", and quotes in the name become &quot; so the
        // attribute's own quotes still close it.
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("face");
        QTest::newRow("proportional") << "DejaVu Sans"
                                      << "DejaVu Sans, sans-serif";
        QTest::newRow("fixed pitch") << "DejaVu Sans Mono"
                                     << "DejaVu Sans Mono, monospace";
        QTest::newRow("quotes in the name") << "Odd \"Face\""
                                            << "Odd &quot;Face&quot;, sans-serif";
    }
    void namesAGenericFamilyAfterTheFace() {
        QFETCH(QString, family);
        QFETCH(QString, face);
        const QStringList page = worksheetHtmlLines({}, font(family, 12), QColor(Qt::black));
        // The line at index pageHead.size() is the font tag, which comes right after the fixed
        // head lines.
        QCOMPARE(page.at(pageHead.size()),
                 QStringLiteral("<font face=\"%1\" size=\"3\" color=\"#000000\">").arg(face));
    }

    // The saved page read back by a parser that accepts only well-formed
    // UTF-8 with every tag closed in order gives back the lines as typed.
    // The answer key's heading, when given, starts a page when the page is printed.
    void readsBackAsTyped_data() {
        // Columns: the lines as typed; whether all four font styles are switched on; and the index
        // of the line a page break stands before, with -1 for no break.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("styled");
        QTest::addColumn<int>("newPageLine");
        const QStringList questions{"1-) 1 + 1 = ?", "a)2  b)4  c)6  d)8", "", "2-) 9 : 3 = ?"};
        // The four questions take indexes 0 to 3 and the blank line takes 4, so "Answer key" sits
        // at index 5, which is the newPageLine the key rows give.
        const QStringList withKey = questions + QStringList{"", "Answer key", "1) a   2) c"};
        QTest::newRow("questions") << questions << false << -1;
        QTest::newRow("questions in every style") << questions << true << -1;
        QTest::newRow("the key on a page of its own") << withKey << false << 5;
        QTest::newRow("the key on a page of its own, styled") << withKey << true << 5;
        // These rows type markup and entities as plain text; the reader has to get them back
        // unchanged, so the page must escape them, and a typed "</font></body>" must not close any
        // tag early.
        QTest::newRow("typed markup")
            << QStringList{"<b>Tom & Ann</b>", "</font></body>"} << true << -1;
        QTest::newRow("typed entities")
            << QStringList{"&amp; &lt; &#65;", "a \"quote\""} << false << -1;
        // Needs UTF-8 up to four-byte characters (the emoji), and a leading tab has to survive the
        // round trip.
        QTest::newRow("non-ASCII")
            << QStringList{QString::fromUtf8("Öğrenci çarpım ∑ 日本 😀"), "\tend"} << false << -1;
        QTest::newRow("no lines") << QStringList() << true << -1;
    }
    void readsBackAsTyped() {
        QFETCH(QStringList, lines);
        QFETCH(bool, styled);
        QFETCH(int, newPageLine);
        // When styled is true, all four style flags are on, so every wrapping tag is written; the
        // reader reports any tag closed out of order as a problem.
        QFont shown = font("DejaVu Sans", 12);
        shown.setBold(styled);
        shown.setItalic(styled);
        shown.setUnderline(styled);
        shown.setStrikeOut(styled);
        // The temporary folder and the saved file are removed when the test ends; htmlFileBytes
        // ends each line with CRLF, and the reader drops those "\r\n" pairs from the text it
        // collects.
        QTemporaryDir folder;
        const QString path = folder.filePath("sheet.htm");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            htmlFileBytes(worksheetHtmlLines(lines, shown, QColor(Qt::darkBlue), newPageLine)));
        file.close();

        // HTMLParser hands over the doctype without "<!" and ">", which is why "DOCTYPE html" is
        // expected; Qt::darkBlue is #000080.
        const QJsonObject read = strictlyParsed(path);
        QCOMPARE(read["problems"].toVariant().toStringList(), QStringList());
        QCOMPARE(read["doctype"].toString(), QString("DOCTYPE html"));
        QCOMPARE(read["charset"].toString(), QString("utf-8"));
        QCOMPARE(read["title"].toString(), QString("Tallimo"));
        QCOMPARE(read["face"].toString(), QString("DejaVu Sans, sans-serif"));
        QCOMPARE(read["color"].toString(), QString("#000080"));
        // The reader starts collecting text at the font tag and cuts a line at each <br>, so the
        // style tags add no text and the lines must equal those typed.
        QCOMPARE(read["lines"].toVariant().toStringList(), lines);
        // The reader records how many lines had ended when the element carrying both break styles
        // opened, so 5 means the break comes after the fifth <br>. With no such element "breaks"
        // is missing, and toArray() gives an empty array.
        QCOMPARE(read["breaks"].toArray(),
                 newPageLine < 0 ? QJsonArray() : QJsonArray{newPageLine});
    }

    // The rows cover all 15 non-empty mixes of the four styles; opening tags always come in the
    // order b, i, u, strike, and closing tags come in reverse.
    void wrapsTheLinesInStyleTags_data() {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("strikeOut");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("closing");
        QTest::newRow("bold") << true << false << false << false << "<b>"
                              << "</b>";
        QTest::newRow("italic") << false << true << false << false << "<i>"
                                << "</i>";
        QTest::newRow("underline") << false << false << true << false << "<u>"
                                   << "</u>";
        QTest::newRow("strike-out") << false << false << false << true << "<strike>"
                                    << "</strike>";
        QTest::newRow("bold italic") << true << true << false << false << "<b><i>"
                                     << "</i></b>";
        QTest::newRow("bold underline") << true << false << true << false << "<b><u>"
                                        << "</u></b>";
        QTest::newRow("bold strike-out") << true << false << false << true << "<b><strike>"
                                         << "</strike></b>";
        QTest::newRow("italic underline") << false << true << true << false << "<i><u>"
                                          << "</u></i>";
        QTest::newRow("italic strike-out") << false << true << false << true << "<i><strike>"
                                           << "</strike></i>";
        QTest::newRow("underline strike-out") << false << false << true << true << "<u><strike>"
                                              << "</strike></u>";
        QTest::newRow("bold italic underline") << true << true << true << false << "<b><i><u>"
                                               << "</u></i></b>";
        QTest::newRow("italic underline strike-out")
            << false << true << true << true << "<i><u><strike>"
            << "</strike></u></i>";
        QTest::newRow("bold underline strike-out")
            << true << false << true << true << "<b><u><strike>"
            << "</strike></u></b>";
        QTest::newRow("bold italic strike-out") << true << true << false << true << "<b><i><strike>"
                                                << "</strike></i></b>";
        QTest::newRow("all four") << true << true << true << true << "<b><i><u><strike>"
                                  << "</strike></u></i></b>";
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
        // mid(pageHead.size() + 1) skips the head and the font tag; the opening style tags sit on
        // their own line before the first text line, and the closing ones on their own line before
        // "</font></body>".
        const QStringList page = worksheetHtmlLines({"a", "b"}, styled, QColor(Qt::black));
        QCOMPARE(page.mid(pageHead.size() + 1),
                 (QStringList{opening, "a<br>", "b<br>", closing, "</font></body>", "</html>"}));
    }

    // The table tests both sides of each step: up to 8 points gives 1, up to 10 gives 2, 12 gives
    // 3, 14 gives 4 and 18 gives 5; anything above that gives 6, and 72 is still 6.
    void mapsPointsToHtmlSizes_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("size");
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
            // The row name is built printf-style, for example "9 points".
            QTest::addRow("%d points", points) << points << size;
        }
    }
    void mapsPointsToHtmlSizes() {
        QFETCH(int, points);
        QFETCH(int, size);
        QCOMPARE(htmlFontSize(points), size);
    }

    // The colour is an int in 0xBBGGRR order, and htmlColour swaps the bytes into #RRGGBB:
    // 0x563412 gives #123456, and red is given as 0x0000FF.
    void writesColoursAsHtml_data() {
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("html");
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

    // Only a last extension of htm or html, in any letter case, counts: "sheet.htm.txt" and
    // ".htmx" are not HTML, and neither is a name with no extension.
    void choosesTheFormatByName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("html");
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

    // A name ending in pdf, htm/html or any other extension keeps its name, and that extension
    // picks the format whatever the filter says (.doc and .pdfx give text). With no extension, the
    // filter picks the format and adds its extension (.htm, .txt or .pdf). A dot in a folder name
    // is not an extension.
    void savesInTheFormatOfTheNameOrElseTheFilter_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<SaveFormat>("filter");
        QTest::addColumn<QString>("path");
        QTest::addColumn<SaveFormat>("format");
        QTest::newRow("no extension, HTML filter")
            << "/tmp/sheet" << SaveFormat::Html << "/tmp/sheet.htm" << SaveFormat::Html;
        QTest::newRow("no extension, text filter")
            << "/tmp/sheet" << SaveFormat::Text << "/tmp/sheet.txt" << SaveFormat::Text;
        QTest::newRow("no extension, PDF filter")
            << "/tmp/sheet" << SaveFormat::Pdf << "/tmp/sheet.pdf" << SaveFormat::Pdf;
        QTest::newRow("a dot in the folder only") << "/tmp/my.sheets/sheet" << SaveFormat::Text
                                                  << "/tmp/my.sheets/sheet.txt" << SaveFormat::Text;
        QTest::newRow(".pdf, text filter")
            << "/tmp/sheet.pdf" << SaveFormat::Text << "/tmp/sheet.pdf" << SaveFormat::Pdf;
        QTest::newRow(".PDF, HTML filter")
            << "/tmp/sheet.PDF" << SaveFormat::Html << "/tmp/sheet.PDF" << SaveFormat::Pdf;
        QTest::newRow(".html, PDF filter")
            << "/tmp/sheet.html" << SaveFormat::Pdf << "/tmp/sheet.html" << SaveFormat::Html;
        QTest::newRow(".txt, HTML filter")
            << "/tmp/sheet.txt" << SaveFormat::Html << "/tmp/sheet.txt" << SaveFormat::Text;
        QTest::newRow(".doc, PDF filter")
            << "/tmp/sheet.doc" << SaveFormat::Pdf << "/tmp/sheet.doc" << SaveFormat::Text;
        QTest::newRow(".pdfx, PDF filter")
            << "/tmp/sheet.pdfx" << SaveFormat::Pdf << "/tmp/sheet.pdfx" << SaveFormat::Text;
    }
    void savesInTheFormatOfTheNameOrElseTheFilter() {
        QFETCH(QString, chosen);
        QFETCH(SaveFormat, filter);
        QFETCH(QString, path);
        QFETCH(SaveFormat, format);
        // The expected SaveTarget is in parentheses so that the comma inside its braces does not
        // split the macro's arguments.
        QCOMPARE(saveTarget(chosen, filter), (SaveTarget{path, format}));
    }

    // Splits on "\n" and drops only the empty piece after a final line break: "a\nb\n" gives a, b;
    // "a\n\n" gives a and an empty line; "\n" gives one empty line; "" gives none.
    void splitsTheShownLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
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

    // Both writers give the same bytes: each line in UTF-8 followed by CRLF, the last line
    // included, and no bytes at all for no lines; "Öğ" becomes C3 96 C4 9F.
    void endsEveryLineWithCrLf_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("none") << QStringList() << QByteArray();
        QTest::newRow("last one too") << QStringList{"a", "", "b"} << QByteArray("a\r\n\r\nb\r\n");
        QTest::newRow("non-ASCII")
            << QStringList{QString::fromUtf8("Öğ")} << QByteArray("\xC3\x96\xC4\x9F\r\n");
    }
    void endsEveryLineWithCrLf() {
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, bytes);
        QCOMPARE(fileBytes(lines), bytes);
        QCOMPARE(htmlFileBytes(lines), bytes);
    }
};

TALLIMO_TEST(WorksheetExportTest)
#include "worksheet_export_test.moc"
