// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QLocale>
#include <QMarginsF>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>

// A piece of text printed at a distance from the left edge.
struct PrintRun {
    qreal x = 0;
    QString text;

    bool operator==(const PrintRun&) const = default;
};

// One printed line at a distance from the top of its page; an empty line has no runs.
struct PrintLine {
    qreal y = 0;
    QList<PrintRun> runs;

    bool operator==(const PrintLine&) const = default;
};

using PrintPage = QList<PrintLine>;

// The part of the page the lines are printed in and the printer font's
// measures, in one unit.
struct PrintGeometry {
    qreal pageWidth = 0;
    qreal pageHeight = 0;
    qreal lineHeight = 0;
    // Tab stops lie at the multiples of this width.
    qreal tabWidth = 0;
    // The space kept between two columns side by side.
    qreal columnGap = 0;
    // The space between two blocks, such as two questions, in a column.
    qreal blockGap = 0;
};

// Which lines are laid out how: the lines from firstColumnLine on (the
// questions) run down columns side by side, and the line at newPageLine (the
// answer key's heading), when it is not blank, starts a new page where the
// lines run the page's full width again. -1 for none.
struct PrintParts {
    qsizetype firstColumnLine = -1;
    qsizetype newPageLine = -1;
};

using TextWidth = std::function<qreal(const QString&)>;

// Lays lines of text out on pages: each line starts at the left edge below
// the one before; a line too wide continues on the next printed line (after
// its last space that fits, else at the last character that fits); a tab
// moves on to the next tab stop.
// Blank lines (nothing but spaces and tabs, or nothing at all) part the lines
// into blocks, such as a question's question and choice lines. A block that
// does not fit on the rest of a page starts the next page; one longer than a
// whole page starts a page and goes on over its end. No page starts with a
// blank line: one that would is left out.
// In columns, the blocks fill the first column down, then the next, then the
// next page's; blank lines only part them, by the block gap. A block that does
// not fit on the rest of a column starts the next one; one longer than a whole
// column goes on in the next. As many columns as the widest of their lines
// allows stand across the page (see columnsThatFit), spread over its width.
// No lines, or only blank ones, give no pages.
QList<PrintPage> layoutPrintPages(const QStringList& lines, const PrintGeometry& geometry,
                                  const TextWidth& textWidth, const PrintParts& parts = {});

// How many columns as wide as the widest line fit across the page with the
// gap between each two; always at least one, into which a wider line wraps.
int columnsThatFit(qreal pageWidth, qreal widestLine, qreal gap);

// Worksheets print no smaller than this: a size a child reads with ease.
inline constexpr qreal smallestPrintPoints = 12;

// The paper of a country where no printer says which: Letter where it is
// the usual paper, as the C library's locales have it, A4 everywhere else.
QPageSize::PageSizeId usualPaper(QLocale::Territory territory);

// No text comes nearer to the paper's edge than this, as many printers cannot
// print there and a page needs room to be held and punched.
inline constexpr qreal smallestMarginMillimetres = 15;

// The part of a sheet of the paper's size that holds the text and its footer:
// each side keeps the printer's own margin, or the smallest margin where the
// printer's is narrower. All in one unit, of which a millimetre is given.
QRectF printArea(const QSizeF& paper, const QMarginsF& printerMargins, qreal millimetre);

// How a worksheet's page is laid out, in one unit: the text within the
// print area, less a footer line in the footer's font and one more that keeps
// the two apart; tab stops every eight average characters, three between two
// columns, and half a line between two questions, which keeps them apart and
// leaves room for more of them on a page.
PrintGeometry worksheetGeometry(const QSizeF& area, qreal lineHeight, qreal averageCharWidth,
                                qreal footerLineHeight);

// The footer of a page: its number and the number of pages, "2 / 5", which
// reads the same in every language.
QString pageFooter(int number, int count);
