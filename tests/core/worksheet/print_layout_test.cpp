// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/worksheet/print_layout.h"
#include "tests/support/test_registry.h"

#include <QMarginsF>
#include <QTest>

namespace {

// Every character is 10 wide, so positions read as character counts times 10.
qreal fixedWidth(const QString& text) {
    return 10.0 * text.size();
}

// A page of ten characters and three lines, tab stops every four characters.
const PrintGeometry smallPage{100, 30, 10, 40};

// "page/y:x|text,x|text" for every printed line.
QStringList describe(const QList<PrintPage>& pages) {
    QStringList described;
    for (qsizetype page = 0; page < pages.size(); ++page) {
        for (const PrintLine& line : pages.at(page)) {
            QStringList runs;
            for (const PrintRun& run : line.runs)
                runs.append(QStringLiteral("%1|%2").arg(run.x).arg(run.text));
            described.append(QStringLiteral("%1/%2:%3")
                                 .arg(page + 1)
                                 .arg(line.y)
                                 .arg(runs.join(QLatin1Char(','))));
        }
    }
    return described;
}

} // namespace

class PrintLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void laysLinesOutOnPages_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("no lines, no pages") << QStringList() << QStringList();
        QTest::newRow("only blank lines, no pages") << QStringList{"", " \t", ""} << QStringList();
        QTest::newRow("blank lines before the first are left out")
            << QStringList{"", "  ", "a"} << QStringList{"1/0:0|a"};
        QTest::newRow("lines follow each other")
            << QStringList{"ab", "cd"} << QStringList{"1/0:0|ab", "1/10:0|cd"};
        QTest::newRow("an empty line keeps its place")
            << QStringList{"a", "", "b"} << QStringList{"1/0:0|a", "1/10:", "1/20:0|b"};
        QTest::newRow("a line that fills the width exactly")
            << QStringList{"abcdefghij"} << QStringList{"1/0:0|abcdefghij"};
        QTest::newRow("the fourth line starts a page")
            << QStringList{"1", "2", "3", "4"}
            << QStringList{"1/0:0|1", "1/10:0|2", "1/20:0|3", "2/0:0|4"};
        QTest::newRow("wraps after the last space that fits")
            << QStringList{"aaaa bbbb cccc"} << QStringList{"1/0:0|aaaa bbbb ", "1/10:0|cccc"};
        QTest::newRow("wraps before a word that does not fit")
            << QStringList{"ab cdefghijkl"} << QStringList{"1/0:0|ab ", "1/10:0|cdefghijkl"};
        QTest::newRow("cuts a word longer than the line")
            << QStringList{"abcdefghijklmnopqrstuvwxy"}
            << QStringList{"1/0:0|abcdefghij", "1/10:0|klmnopqrst", "1/20:0|uvwxy"};
        QTest::newRow("a wrapped line goes on over the page end")
            << QStringList{"1", "2", "abcdefghijklm", "3"}
            << QStringList{"1/0:0|1", "1/10:0|2", "1/20:0|abcdefghij", "2/0:0|klm", "2/10:0|3"};
        QTest::newRow("a tab moves to the next stop")
            << QStringList{"ab\tcd"} << QStringList{"1/0:0|ab,40|cd"};
        QTest::newRow("a tab at a stop moves to the one after")
            << QStringList{"abcd\tx"} << QStringList{"1/0:0|abcd,80|x"};
        QTest::newRow("a leading tab") << QStringList{"\tx"} << QStringList{"1/0:40|x"};
        QTest::newRow("two tabs") << QStringList{"a\t\tb"} << QStringList{"1/0:0|a,80|b"};
        QTest::newRow("a tab beyond the edge starts a line")
            << QStringList{"abcdefghi\tx"} << QStringList{"1/0:0|abcdefghi", "1/10:0|x"};
        QTest::newRow("a tab past the edge at the end prints no empty line")
            << QStringList{"1", "2", "abcdefghi\t\t"}
            << QStringList{"1/0:0|1", "1/10:0|2", "1/20:0|abcdefghi"};
        QTest::newRow("text after a tab wraps")
            << QStringList{"ab\tcdefghijk"} << QStringList{"1/0:0|ab,40|cdefgh", "1/10:0|ijk"};
        QTest::newRow("text after a tab wraps at its space")
            << QStringList{"ab\tcd efgh ij"} << QStringList{"1/0:0|ab,40|cd ", "1/10:0|efgh ij"};
        QTest::newRow("a block that just fits stays on the page")
            << QStringList{"1", "", "2"} << QStringList{"1/0:0|1", "1/10:", "1/20:0|2"};
        QTest::newRow("a block that does not fit starts the next page")
            << QStringList{"1", "", "2a", "2b"}
            << QStringList{"1/0:0|1", "1/10:", "2/0:0|2a", "2/10:0|2b"};
        QTest::newRow("a wrapped line counts in its block")
            << QStringList{"1", "", "abcdefghijklm"}
            << QStringList{"1/0:0|1", "1/10:", "2/0:0|abcdefghij", "2/10:0|klm"};
        QTest::newRow("a block longer than a page starts one and goes on")
            << QStringList{"1", "", "a", "b", "c", "d"}
            << QStringList{"1/0:0|1", "1/10:", "2/0:0|a", "2/10:0|b", "2/20:0|c", "3/0:0|d"};
        QTest::newRow("no page starts with a blank line")
            << QStringList{"1a", "1b", "1c", "", "", "2a", "2b"}
            << QStringList{"1/0:0|1a", "1/10:0|1b", "1/20:0|1c", "2/0:0|2a", "2/10:0|2b"};
        QTest::newRow("a line of spaces and tabs is blank")
            << QStringList{"1a", "1b", "1c", " \t ", "2"}
            << QStringList{"1/0:0|1a", "1/10:0|1b", "1/20:0|1c", "2/0:0|2"};
        QTest::newRow("questions of two lines and a blank one")
            << QStringList{"1-) q", "a)1", "", "2-) q", "a)2", "", "3-) q", "a)3"}
            << QStringList{"1/0:0|1-) q", "1/10:0|a)1", "1/20:",       "2/0:0|2-) q",
                           "2/10:0|a)2",  "2/20:",      "3/0:0|3-) q", "3/10:0|a)3"};
    }
    void laysLinesOutOnPages() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, printed);
        QCOMPARE(describe(layoutPrintPages(lines, smallPage, fixedWidth)), printed);
    }

    // The answer key's heading, given by its line number, starts a page.
    void startsAPageAtTheGivenLine_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("newPageLine");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("after a blank line")
            << QStringList{"1", "", "key"} << 2 << QStringList{"1/0:0|1", "1/10:", "2/0:0|key"};
        QTest::newRow("inside a block")
            << QStringList{"1", "key", "2"} << 1 << QStringList{"1/0:0|1", "2/0:0|key", "2/10:0|2"};
        QTest::newRow("the first line, on the first page")
            << QStringList{"key", "1"} << 0 << QStringList{"1/0:0|key", "1/10:0|1"};
        QTest::newRow("where a page starts anyway")
            << QStringList{"1", "2", "3", "key"} << 3
            << QStringList{"1/0:0|1", "1/10:0|2", "1/20:0|3", "2/0:0|key"};
        QTest::newRow("a blank line starts none")
            << QStringList{"1", "", "2"} << 1 << QStringList{"1/0:0|1", "1/10:", "1/20:0|2"};
        QTest::newRow("beyond the lines") << QStringList{"1"} << 5 << QStringList{"1/0:0|1"};
    }
    void startsAPageAtTheGivenLine() {
        QFETCH(QStringList, lines);
        QFETCH(int, newPageLine);
        QFETCH(QStringList, printed);
        QCOMPARE(describe(layoutPrintPages(lines, smallPage, fixedWidth, newPageLine)), printed);
    }

    void keepsTheMarginsFromThePaperEdge_data() {
        QTest::addColumn<QSizeF>("paper");
        QTest::addColumn<QMarginsF>("printerMargins");
        QTest::addColumn<qreal>("millimetre");
        QTest::addColumn<QRectF>("area");
        QTest::newRow("narrower printer margins")
            << QSizeF(210, 297) << QMarginsF(3.5, 3.5, 3.5, 3.5) << 1.0 << QRectF(15, 15, 180, 267);
        QTest::newRow("no printer margins")
            << QSizeF(210, 297) << QMarginsF() << 1.0 << QRectF(15, 15, 180, 267);
        QTest::newRow("wider printer margins are kept")
            << QSizeF(210, 297) << QMarginsF(20, 25, 16, 30) << 1.0 << QRectF(20, 25, 174, 242);
        QTest::newRow("each side on its own")
            << QSizeF(210, 297) << QMarginsF(0, 40, 15, 5) << 1.0 << QRectF(15, 40, 180, 242);
        QTest::newRow("in printer dots") << QSizeF(2100, 2970) << QMarginsF(35, 35, 35, 35) << 10.0
                                         << QRectF(150, 150, 1800, 2670);
    }
    void keepsTheMarginsFromThePaperEdge() {
        QFETCH(QSizeF, paper);
        QFETCH(QMarginsF, printerMargins);
        QFETCH(qreal, millimetre);
        QFETCH(QRectF, area);
        QCOMPARE(printArea(paper, printerMargins, millimetre), area);
    }

    // A font larger than the page still prints every character: one to a
    // line and one line to a page, rather than none or forever.
    void printsWhatCannotFitOneByOne() {
        const PrintGeometry tinyPage{5, 5, 10, 40};
        QCOMPARE(describe(layoutPrintPages({"ab", "c"}, tinyPage, fixedWidth)),
                 (QStringList{"1/0:0|a", "2/0:0|b", "3/0:0|c"}));
    }

    // Text need not widen as it lengthens: here a "#" takes the width of the
    // spaces before it, as a character of another script can change their
    // font. The longest prefix that fits reaches past the "#", but the line
    // is cut where what is printed fits.
    void cutsWhereThePrintedPieceFits() {
        const auto hashNarrowsSpaces = [](const QString& text) {
            const qsizetype spaces = text.count(QLatin1Char(' '));
            return (text.contains(QLatin1Char('#')) ? 0.0 : 10.0 * spaces) +
                   10.0 * (text.size() - spaces);
        };
        QCOMPARE(describe(layoutPrintPages({"aaaa       b#cccccc"}, smallPage, hashNarrowsSpaces)),
                 (QStringList{"1/0:0|aaaa      ", "1/10:0| b#cccccc"}));
    }

    void keepsCharacterPairsWhole() {
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
        const PrintGeometry twoUnits{20, 100, 10, 40};
        QCOMPARE(
            describe(layoutPrintPages({QStringLiteral("a") + face + face}, twoUnits, fixedWidth)),
            (QStringList{"1/0:0|a", "1/10:0|" + face, "1/20:0|" + face}));
    }
};

TALLIMO_TEST(PrintLayoutTest)
#include "print_layout_test.moc"
