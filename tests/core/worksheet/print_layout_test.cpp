// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/worksheet/print_layout.h"
#include "tests/support/test_registry.h"

#include <QHash>
#include <QMarginsF>
#include <QRegularExpression>
#include <QTest>

namespace {

// Every character is 10 wide, so positions read as character counts times 10.
qreal fixedWidth(const QString& text) {
    // For example "ab" is 20 wide, and "abcdefghij" is exactly the 100 of a small page.
    return 10.0 * text.size();
}

// A page of ten characters and three lines, tab stops every four characters.
const PrintGeometry smallPage{100, 30, 10, 40};

// "page/y:x|text,x|text" for every printed line.
QStringList describe(const QList<PrintPage>& pages) {
    // Pages are numbered from 1. A line with no runs, such as a blank one, reads "page/y:" with
    // nothing after the colon.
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

// Ten characters wide and six lines tall, with a column gap of one character
// and a block gap of half a line: two columns of four characters fit.
const PrintGeometry columnsPage{100, 60, 10, 40, 10, 5};

// A question of two lines, four characters at its widest, as a block.
QStringList question(int number) {
    // Both lines are at most four characters, so its 40 width allows two columns on columnsPage.
    return {QStringLiteral("%1-)a").arg(number), QStringLiteral("bb")};
}

// Questions one to count, an empty line between each two.
QStringList questions(int count) {
    QStringList lines;
    for (int number = 1; number <= count; ++number) {
        if (number > 1)
            lines.append(QString());
        lines += question(number);
    }
    return lines;
}

// The program's own face at 12 pt, in points: Liberation Sans, which has
// Arial's widths. Letters that worksheets use little are taken as digits.
qreal programFaceWidth(const QString& text) {
    // Widths are in ems for this face; any character not listed takes 0.556, the width of a digit.
    static const QHash<QChar, qreal> narrower{
        {u' ', 0.278}, {u')', 0.333}, {u'-', 0.333}, {u':', 0.278},
        {u'c', 0.5},   {u'x', 0.5},   {u'+', 0.584}, {u'=', 0.584},
    };
    qreal ems = 0;
    for (const QChar character : text)
        ems += narrower.value(character, 0.556);
    // For example "47" gives 2 x 0.556 x 12 = 13.344 points.
    return 12 * ems;
}

// The same face's line heights and average character at 12 pt and, for the
// footer, at 8 pt, in points.
constexpr qreal programFaceLine = 13.41;
constexpr qreal programFaceAverageCharacter = 6.96;
constexpr qreal programFaceFooterLine = 8.94;

// A whole worksheet as the program makes it: title, name line, questions
// with the given choices, and the answer key.
QStringList worksheetOf(int questionCount, const QString& choices) {
    // The title, name line and their two blanks take indexes 0 to 3, so questions start at index
    // 4, which fillsARealPage passes as the first column line.
    QStringList lines{"Worksheet: Multiply (x) level 2", "", "Name: ____________   Date: ________",
                      ""};
    for (int number = 1; number <= questionCount; ++number) {
        if (number > 1)
            lines.append(QString());
        lines << QStringLiteral("%1-) 47 x 9 = ?").arg(number) << choices;
    }
    // The key lines begin "1)" without a dash, so placedQuestions does not take them for
    // questions.
    return lines + QStringList{"", "Answer key", "1) a   2) d   3) c   4) b   5) a"};
}

// A question line printed: its number and where it landed.
struct PlacedQuestion {
    int number = 0;
    qsizetype page = 0;
    PrintRun run;
    qreal y = 0;
};

QList<PlacedQuestion> placedQuestions(const QList<PrintPage>& pages) {
    // Only runs that begin with digits, "-)" and a space match, which picks out question lines and
    // skips the title and the answer key.
    static const QRegularExpression questionLine(QStringLiteral("^([0-9]+)-\\) "));
    QList<PlacedQuestion> placed;
    for (qsizetype page = 0; page < pages.size(); ++page) {
        for (const PrintLine& line : pages.at(page)) {
            for (const PrintRun& run : line.runs) {
                const QRegularExpressionMatch match = questionLine.match(run.text);
                if (match.hasMatch())
                    placed.append({match.captured(1).toInt(), page, run, line.y});
            }
        }
    }
    return placed;
}

} // namespace

class PrintLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void laysLinesOutOnPages_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("no lines, no pages") << QStringList() << QStringList();
        // Lines of spaces and tabs count as blank, and a layout with no text makes no page at all.
        QTest::newRow("only blank lines, no pages") << QStringList{"", " \t", ""} << QStringList();
        QTest::newRow("blank lines before the first are left out")
            << QStringList{"", "  ", "a"} << QStringList{"1/0:0|a"};
        QTest::newRow("lines follow each other")
            << QStringList{"ab", "cd"} << QStringList{"1/0:0|ab", "1/10:0|cd"};
        // A blank line between text keeps its line height and prints no run.
        QTest::newRow("an empty line keeps its place")
            << QStringList{"a", "", "b"} << QStringList{"1/0:0|a", "1/10:", "1/20:0|b"};
        // A line exactly as wide as the page fits, so the test is at most the width, not less than
        // it.
        QTest::newRow("a line that fills the width exactly")
            << QStringList{"abcdefghij"} << QStringList{"1/0:0|abcdefghij"};
        QTest::newRow("the fourth line starts a page")
            << QStringList{"1", "2", "3", "4"}
            << QStringList{"1/0:0|1", "1/10:0|2", "1/20:0|3", "2/0:0|4"};
        // The first ten characters fit, and the break falls after the last space among them; the
        // space stays at the end of the first run.
        QTest::newRow("wraps after the last space that fits")
            << QStringList{"aaaa bbbb cccc"} << QStringList{"1/0:0|aaaa bbbb ", "1/10:0|cccc"};
        // "ab cdefghij" would fit, but the line breaks at the space rather than inside a word. The
        // next line then holds exactly ten characters.
        QTest::newRow("wraps before a word that does not fit")
            << QStringList{"ab cdefghijkl"} << QStringList{"1/0:0|ab ", "1/10:0|cdefghijkl"};
        // With no space to break at, the word is cut at exactly the page width, ten characters at
        // a time.
        QTest::newRow("cuts a word longer than the line")
            << QStringList{"abcdefghijklmnopqrstuvwxy"}
            << QStringList{"1/0:0|abcdefghij", "1/10:0|klmnopqrst", "1/20:0|uvwxy"};
        QTest::newRow("a wrapped line goes on over the page end")
            << QStringList{"1", "2", "abcdefghijklm", "3"}
            << QStringList{"1/0:0|1", "1/10:0|2", "1/20:0|abcdefghij", "2/0:0|klm", "2/10:0|3"};
        // "ab" ends at 20, and the next stop is 40, where a new run starts.
        QTest::newRow("a tab moves to the next stop")
            << QStringList{"ab\tcd"} << QStringList{"1/0:0|ab,40|cd"};
        // "abcd" ends exactly on stop 40, so the tab goes on to 80.
        QTest::newRow("a tab at a stop moves to the one after")
            << QStringList{"abcd\tx"} << QStringList{"1/0:0|abcd,80|x"};
        QTest::newRow("a leading tab") << QStringList{"\tx"} << QStringList{"1/0:40|x"};
        QTest::newRow("two tabs") << QStringList{"a\t\tb"} << QStringList{"1/0:0|a,80|b"};
        // "abcdefghi" ends at 90, and the next stop at 120 lies past the width 100, so the text
        // after the tab starts a new line at x 0.
        QTest::newRow("a tab beyond the edge starts a line")
            << QStringList{"abcdefghi\tx"} << QStringList{"1/0:0|abcdefghi", "1/10:0|x"};
        // Tabs that leave nothing to print after them add no line, which would otherwise spill
        // onto a second page here.
        QTest::newRow("a tab past the edge at the end prints no empty line")
            << QStringList{"1", "2", "abcdefghi\t\t"}
            << QStringList{"1/0:0|1", "1/10:0|2", "1/20:0|abcdefghi"};
        // From 40 only six characters fit before 100, and the rest wraps to x 0 of the next line.
        QTest::newRow("text after a tab wraps")
            << QStringList{"ab\tcdefghijk"} << QStringList{"1/0:0|ab,40|cdefgh", "1/10:0|ijk"};
        // "cd efg" would reach 100, but the break goes after the space, leaving "cd " after the
        // tab.
        QTest::newRow("text after a tab wraps at its space")
            << QStringList{"ab\tcd efgh ij"} << QStringList{"1/0:0|ab,40|cd ", "1/10:0|efgh ij"};
        // A block is a run of non-blank lines. Here block "2" fits on the page's third line and
        // stays.
        QTest::newRow("a block that just fits stays on the page")
            << QStringList{"1", "", "2"} << QStringList{"1/0:0|1", "1/10:", "1/20:0|2"};
        // "2a" would fit at y 20 but "2b" would not, so the whole block moves. The blank line
        // before it stays on page 1.
        QTest::newRow("a block that does not fit starts the next page")
            << QStringList{"1", "", "2a", "2b"}
            << QStringList{"1/0:0|1", "1/10:", "2/0:0|2a", "2/10:0|2b"};
        // The wrapped line needs two rows, and only one is left, so its block moves to page 2.
        QTest::newRow("a wrapped line counts in its block")
            << QStringList{"1", "", "abcdefghijklm"}
            << QStringList{"1/0:0|1", "1/10:", "2/0:0|abcdefghij", "2/10:0|klm"};
        // A four-line block can never fit three lines, so it starts a fresh page and runs on over
        // the break.
        QTest::newRow("a block longer than a page starts one and goes on")
            << QStringList{"1", "", "a", "b", "c", "d"}
            << QStringList{"1/0:0|1", "1/10:", "2/0:0|a", "2/10:0|b", "2/20:0|c", "3/0:0|d"};
        // Both blank lines fall where page 2 would start, and they are dropped rather than printed
        // at its top.
        QTest::newRow("no page starts with a blank line")
            << QStringList{"1a", "1b", "1c", "", "", "2a", "2b"}
            << QStringList{"1/0:0|1a", "1/10:0|1b", "1/20:0|1c", "2/0:0|2a", "2/10:0|2b"};
        QTest::newRow("a line of spaces and tabs is blank")
            << QStringList{"1a", "1b", "1c", " \t ", "2"}
            << QStringList{"1/0:0|1a", "1/10:0|1b", "1/20:0|1c", "2/0:0|2"};
        // Each question with its blank fills a page of three lines exactly. The next two-line
        // block cannot start at y 30, so every question begins a page.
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
        // The given line starts a page even in the middle of a block, and the block's next line
        // follows it there.
        QTest::newRow("inside a block")
            << QStringList{"1", "key", "2"} << 1 << QStringList{"1/0:0|1", "2/0:0|key", "2/10:0|2"};
        QTest::newRow("the first line, on the first page")
            << QStringList{"key", "1"} << 0 << QStringList{"1/0:0|key", "1/10:0|1"};
        // When the given line starts a page anyway, only that one page is begun.
        QTest::newRow("where a page starts anyway")
            << QStringList{"1", "2", "3", "key"} << 3
            << QStringList{"1/0:0|1", "1/10:0|2", "1/20:0|3", "2/0:0|key"};
        // Index 1 is the blank line, and a blank line cannot start a page.
        QTest::newRow("a blank line starts none")
            << QStringList{"1", "", "2"} << 1 << QStringList{"1/0:0|1", "1/10:", "1/20:0|2"};
        // An index past the last line is ignored.
        QTest::newRow("beyond the lines") << QStringList{"1"} << 5 << QStringList{"1/0:0|1"};
    }
    void startsAPageAtTheGivenLine() {
        QFETCH(QStringList, lines);
        QFETCH(int, newPageLine);
        QFETCH(QStringList, printed);
        QCOMPARE(describe(layoutPrintPages(lines, smallPage, fixedWidth, {-1, newPageLine})),
                 printed);
    }

    // The questions run down the columns, the heading above them and the
    // answer key after them across the page.
    void laysQuestionsOutInColumns_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("firstColumnLine");
        QTest::addColumn<int>("newPageLine");
        QTest::addColumn<QStringList>("printed");
        // Question 2 starts at 25: question 1 ends at 20, plus the block gap of 5, and blank lines
        // are not printed. Question 3 would end at 60 on a six-line page, so it starts the column
        // at x 55, and question 5 goes to page 2.
        QTest::newRow("down a column, then the next, then the next page")
            << questions(5) << 0 << -1
            << QStringList{"1/0:0|1-)a", "1/10:0|bb",    "1/25:0|2-)a", "1/35:0|bb",  "1/0:55|3-)a",
                           "1/10:55|bb", "1/25:55|4-)a", "1/35:55|bb",  "2/0:0|5-)a", "2/10:0|bb"};
        // Lines before index 2 print across the page, and the columns start below them at y 20.
        // Question 2 would end at 65 in column one, so it goes to x 55 at y 20. On page 2 the
        // columns start at the top.
        QTest::newRow("a heading across the page, the columns below it")
            << QStringList{"Title line", ""} + questions(3) << 2 << -1
            << QStringList{"1/0:0|Title line", "1/10:",      "1/20:0|1-)a", "1/30:0|bb",
                           "1/20:55|2-)a",     "1/30:55|bb", "2/0:0|3-)a",  "2/10:0|bb"};
        // Index 6 is "Key". The blank line at index 5 before it is not printed, and the key lines
        // run across the page.
        QTest::newRow("the key on a page of its own, across it")
            << questions(2) + QStringList{"", "Key", "1)a 2)b"} << 0 << 6
            << QStringList{"1/0:0|1-)a", "1/10:0|bb", "1/25:0|2-)a",
                           "1/35:0|bb",  "2/0:0|Key", "2/10:0|1)a 2)b"};
        // The widest column line is 90, and 90 + 10 + 90 > 100, so every question stays in a
        // single column at x 0.
        QTest::newRow("a line too wide for two columns leaves one")
            << QStringList{"1-)abcdef", "bb", ""} + question(2) + QStringList{""} + question(3) << 0
            << -1 << QStringList{"1/0:0|1-)abcdef", "1/10:0|bb",  "1/25:0|2-)a",
                                 "1/35:0|bb",       "2/0:0|3-)a", "2/10:0|bb"};
        // A run of several blank lines still makes one block gap of 5.
        QTest::newRow("blank lines only part the questions")
            << question(1) + QStringList{"", " ", ""} + question(2) << 0 << -1
            << QStringList{"1/0:0|1-)a", "1/10:0|bb", "1/25:0|2-)a", "1/35:0|bb"};
        // Rows 0 to 50 fill the column, so "g" continues at the top of the next column.
        QTest::newRow("a block taller than a column goes on in the next")
            << QStringList{"1-)a", "b", "c", "d", "e", "f", "g"} << 0 << -1
            << QStringList{"1/0:0|1-)a", "1/10:0|b", "1/20:0|c", "1/30:0|d",
                           "1/40:0|e",   "1/50:0|f", "1/0:55|g"};
        // Lines before index 5 are heading, so their blank line prints at y 40. That leaves one
        // row, too few for the two-line question.
        QTest::newRow("a question without room below the heading starts a page")
            << QStringList{"h1", "h2", "h3", "h4", ""} + question(1) << 5 << -1
            << QStringList{"1/0:0|h1", "1/10:0|h2",  "1/20:0|h3", "1/30:0|h4",
                           "1/40:",    "2/0:0|1-)a", "2/10:0|bb"};
        // With -1 no columns are used: the blank line prints as a full row and there is no block
        // gap.
        QTest::newRow("no columns asked for")
            << questions(2) << -1 << -1
            << QStringList{"1/0:0|1-)a", "1/10:0|bb", "1/20:", "1/30:0|2-)a", "1/40:0|bb"};
    }
    void laysQuestionsOutInColumns() {
        QFETCH(QStringList, lines);
        QFETCH(int, firstColumnLine);
        QFETCH(int, newPageLine);
        QFETCH(QStringList, printed);
        QCOMPARE(describe(layoutPrintPages(lines, columnsPage, fixedWidth,
                                           {firstColumnLine, newPageLine})),
                 printed);
    }

    void countsTheColumnsThatFit_data() {
        QTest::addColumn<qreal>("pageWidth");
        QTest::addColumn<qreal>("widestLine");
        QTest::addColumn<qreal>("gap");
        QTest::addColumn<int>("columns");
        // Two columns need 2 x 45 + 10 = 100, exactly the width. At 45.1 they need 100.2, and only
        // one fits.
        QTest::newRow("two with the gap between, exactly") << 100.0 << 45.0 << 10.0 << 2;
        QTest::newRow("a hair too wide for two") << 100.0 << 45.1 << 10.0 << 1;
        // Three columns need 3 x 30 + 2 x 5 = 100, and four would need 135.
        QTest::newRow("no gap after the last column") << 100.0 << 30.0 << 5.0 << 3;
        QTest::newRow("wider than the page") << 100.0 << 250.0 << 10.0 << 1;
        // The count is never below one, even when the line is wider than the page or there is
        // nothing to measure.
        QTest::newRow("nothing to measure") << 100.0 << 0.0 << 0.0 << 1;
    }
    void countsTheColumnsThatFit() {
        QFETCH(qreal, pageWidth);
        QFETCH(qreal, widestLine);
        QFETCH(qreal, gap);
        QFETCH(int, columns);
        QCOMPARE(columnsThatFit(pageWidth, widestLine, gap), columns);
    }

    // A worksheet at 12 pt in the program's face on a real sheet: its
    // questions in columns that fit the width, down one column and then the
    // next, and the answer key on a page of its own. Two- and three-digit
    // choices leave room for three columns; four-digit ones (level-3
    // multiplications) for two.
    void fillsARealPage_data() {
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::addColumn<QString>("choices");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("leastOnAPage");
        const QString threeDigits = QStringLiteral("a)423  b)378  c)432  d)387");
        const QString fourDigits = QStringLiteral("a)4233  b)3782  c)4321  d)3871");
        QTest::newRow("A4") << QPageSize::A4 << threeDigits << 3 << 40;
        QTest::newRow("Letter") << QPageSize::Letter << threeDigits << 3 << 40;
        QTest::newRow("A4, four digits") << QPageSize::A4 << fourDigits << 2 << 40;
        QTest::newRow("Letter, four digits") << QPageSize::Letter << fourDigits << 2 << 38;
    }
    void fillsARealPage() {
        QFETCH(QPageSize::PageSizeId, paper);
        QFETCH(QString, choices);
        QFETCH(int, columns);
        QFETCH(int, leastOnAPage);
        // 150 questions fill several pages, so the full pages can be checked as well as the last
        // one.
        const int questionCount = 150;
        const QStringList lines = worksheetOf(questionCount, choices);
        // With a millimetre of 72 / 25.4 points and no printer margins, the area is the paper in
        // points less the smallest margins that printArea keeps.
        const QRectF area =
            printArea(QPageSize(paper).size(QPageSize::Point), QMarginsF(), 72 / 25.4);
        const PrintGeometry geometry = worksheetGeometry(
            area.size(), programFaceLine, programFaceAverageCharacter, programFaceFooterLine);
        const qsizetype keyLine = lines.indexOf("Answer key");
        const QList<PrintPage> pages =
            layoutPrintPages(lines, geometry, programFaceWidth, {4, keyLine});

        const QList<PlacedQuestion> placed = placedQuestions(pages);
        QCOMPARE(placed.size(), questionCount);
        // The page of the last question, plus one, is how many pages hold questions, since pages
        // are zero-based.
        const qsizetype questionPages = placed.constLast().page + 1;
        QList<QList<qreal>> columnsOfPage(questionPages);
        QList<int> questionsOnPage(questionPages);
        for (qsizetype index = 0; index < placed.size(); ++index) {
            const PlacedQuestion& question = placed.at(index);
            QCOMPARE(question.number, index + 1);
            // The distinct x positions of question runs on a page are the columns that page uses.
            if (!columnsOfPage[question.page].contains(question.run.x))
                columnsOfPage[question.page].append(question.run.x);
            ++questionsOnPage[question.page];
            // Next to the question before it on the same page, each question lies either in a
            // column further right or lower in the same column.
            if (index > 0 && placed.at(index - 1).page == question.page) {
                const PlacedQuestion& before = placed.at(index - 1);
                QVERIFY2(before.run.x < question.run.x ||
                             (before.run.x == question.run.x && before.y < question.y),
                         "down a column, then the next");
            }
        }
        // The last question page is left out because it may be only partly filled.
        for (qsizetype page = 0; page + 1 < questionPages; ++page) {
            QCOMPARE(columnsOfPage.at(page).size(), columns);
            QVERIFY2(questionsOnPage.at(page) >= leastOnAPage,
                     qPrintable(QString::number(questionsOnPage.at(page))));
        }
        // The choices line is the widest line of a question, so it sets how far apart the columns
        // must be.
        const qreal columnWidth = programFaceWidth(choices);
        for (const PrintPage& page : pages) {
            for (const PrintLine& line : page) {
                for (const PrintRun& run : line.runs) {
                    // No run may pass the right edge and no line may pass the bottom, whatever the
                    // paper and digit count.
                    QVERIFY(run.x + programFaceWidth(run.text) <= geometry.pageWidth);
                    QVERIFY(line.y + geometry.lineHeight <= geometry.pageHeight);
                }
            }
        }
        const QList<qreal>& firstColumns = columnsOfPage.constFirst();
        for (qsizetype column = 1; column < firstColumns.size(); ++column)
            QVERIFY(firstColumns.at(column - 1) + columnWidth + geometry.columnGap <=
                    firstColumns.at(column));
        // The key page comes right after the last question page, and it begins with the heading at
        // x 0 and y 0.
        const PrintPage& keyPage = pages.at(questionPages);
        QCOMPARE(keyPage.constFirst(), (PrintLine{0, {{0, "Answer key"}}}));
    }

    void picksTheUsualPaper_data() {
        QTest::addColumn<QLocale::Territory>("territory");
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::newRow("United States") << QLocale::UnitedStates << QPageSize::Letter;
        QTest::newRow("Canada") << QLocale::Canada << QPageSize::Letter;
        QTest::newRow("Mexico") << QLocale::Mexico << QPageSize::Letter;
        QTest::newRow("United Kingdom") << QLocale::UnitedKingdom << QPageSize::A4;
        QTest::newRow("Germany") << QLocale::Germany << QPageSize::A4;
        QTest::newRow("Australia") << QLocale::Australia << QPageSize::A4;
        // Letter is used only for the territories listed above; any other, or none, gets A4.
        QTest::newRow("no territory") << QLocale::AnyTerritory << QPageSize::A4;
    }
    void picksTheUsualPaper() {
        QFETCH(QLocale::Territory, territory);
        QFETCH(QPageSize::PageSizeId, paper);
        QCOMPARE(usualPaper(territory), paper);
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
        // Page width and height are 5, below one character and one line of 10. Each character
        // still prints, alone on its own page.
        const PrintGeometry tinyPage{5, 5, 10, 40};
        QCOMPARE(describe(layoutPrintPages({"ab", "c"}, tinyPage, fixedWidth)),
                 (QStringList{"1/0:0|a", "2/0:0|b", "3/0:0|c"}));
    }

    // Text need not widen as it lengthens: here a "#" takes the width of the
    // spaces before it, as a character of another script can change their
    // font. The longest prefix that fits reaches past the "#", but the line
    // is cut where what is printed fits.
    void cutsWhereThePrintedPieceFits() {
        // Spaces are 10 wide unless the text holds a "#", in which case they take no width.
        const auto hashNarrowsSpaces = [](const QString& text) {
            const qsizetype spaces = text.count(QLatin1Char(' '));
            return (text.contains(QLatin1Char('#')) ? 0.0 : 10.0 * spaces) +
                   10.0 * (text.size() - spaces);
        };
        // The longest fitting prefix runs to the fourth "c", and its last space comes after seven
        // spaces. Measured alone, that piece has no "#" and is 110 wide, so the cut falls one
        // space earlier, at 100. The second line, holding the "#", measures 80.
        QCOMPARE(describe(layoutPrintPages({"aaaa       b#cccccc"}, smallPage, hashNarrowsSpaces)),
                 (QStringList{"1/0:0|aaaa      ", "1/10:0| b#cccccc"}));
    }

    void keepsCharacterPairsWhole() {
        // The emoji is one character outside the 16-bit range, so QString holds it as two code
        // units and fixedWidth gives it 20.
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
        const PrintGeometry twoUnits{20, 100, 10, 40};
        // "a" plus the emoji would be 30 on a 20-wide page. The pair moves whole to the next line
        // instead of being split after "a" plus half of it.
        QCOMPARE(
            describe(layoutPrintPages({QStringLiteral("a") + face + face}, twoUnits, fixedWidth)),
            (QStringList{"1/0:0|a", "1/10:0|" + face, "1/20:0|" + face}));
    }
};

TALLIMO_TEST(PrintLayoutTest)
#include "print_layout_test.moc"
