// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/worksheet/print_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using PrintedRuns = QList<PrintRun>;

bool isBlank(const QString& line) {
    return std::all_of(line.begin(), line.end(), [](QChar character) {
        return character == QLatin1Char(' ') || character == QLatin1Char('\t');
    });
}

// Breaks one line into the printed lines it takes on the page's width.
class LineWrapper {
public:
    LineWrapper(const PrintGeometry& geometry, const TextWidth& textWidth)
        : geometry(geometry), textWidth(textWidth) {}

    QList<PrintedRuns> wrap(const QString& line) {
        const QStringList tabbedParts = line.split(QLatin1Char('\t'));
        for (qsizetype part = 0; part < tabbedParts.size(); ++part) {
            if (part > 0)
                advanceToTabStop();
            place(tabbedParts.at(part));
        }
        finishLine();
        return std::move(printed);
    }

private:
    void advanceToTabStop() {
        x = (std::floor(x / geometry.tabWidth) + 1) * geometry.tabWidth;
        if (x > geometry.pageWidth)
            finishLine();
    }

    void place(const QString& text) {
        if (text.isEmpty())
            return;
        const qreal width = textWidth(text);
        if (x + width <= geometry.pageWidth) {
            appendRun(text, width);
            return;
        }
        QString rest = text;
        while (true) {
            const qsizetype fitting = longestFittingPrefix(rest);
            qsizetype pieceLength = fitting == rest.size() ? fitting : breakPosition(rest, fitting);
            // Text need not widen as it lengthens: a character of another
            // script can change the font of the spaces before it. So a cut
            // short of the longest prefix that fits is measured too, and
            // moved back until its piece fits.
            while (pieceLength > 0 && pieceLength != fitting && !fitsOnLine(rest.left(pieceLength)))
                pieceLength = breakPosition(rest, pieceLength - 1);
            if (pieceLength == 0 && x > 0) {
                finishLine();
                continue;
            }
            if (pieceLength == 0) {
                // A character wider than the page still prints, alone on its line.
                pieceLength = rest.size() > 1 && rest.at(0).isHighSurrogate() ? 2 : 1;
            }
            const QString piece = rest.left(pieceLength);
            rest.remove(0, pieceLength);
            if (rest.isEmpty()) {
                appendRun(piece, textWidth(piece));
                return;
            }
            runs.append({x, piece});
            finishLine();
        }
    }

    void appendRun(const QString& piece, qreal width) {
        runs.append({x, piece});
        x += width;
    }

    // Where a text too wide for the rest of the line is cut: after the last
    // space that fits, else after the last whole character that fits; 0 when
    // nothing fits.
    static qsizetype breakPosition(const QString& text, qsizetype fitting) {
        const qsizetype lastSpace = QStringView(text).left(fitting).lastIndexOf(QLatin1Char(' '));
        if (lastSpace >= 0)
            return lastSpace + 1;
        if (fitting > 0 && text.at(fitting).isLowSurrogate())
            return fitting - 1;
        return fitting;
    }

    // The length of the longest prefix that fits on the rest of the line
    // (the whole text's length when all of it fits). The prefix is widened by
    // doubling, then narrowed by halving, so that a very long line costs only
    // a few measures of about the part that fits.
    qsizetype longestFittingPrefix(const QString& text) const {
        auto fits = [&](qsizetype length) { return fitsOnLine(text.left(length)); };
        qsizetype fitting = 0;
        qsizetype tooLong = 1;
        while (true) {
            const qsizetype length = std::min(tooLong, text.size());
            if (!fits(length)) {
                tooLong = length;
                break;
            }
            fitting = length;
            if (length == text.size())
                return fitting;
            tooLong *= 2;
        }
        while (tooLong - fitting > 1) {
            const qsizetype middle = fitting + (tooLong - fitting) / 2;
            if (fits(middle))
                fitting = middle;
            else
                tooLong = middle;
        }
        return fitting;
    }

    bool fitsOnLine(const QString& text) const { return textWidth(text) <= geometry.pageWidth - x; }

    // A line can end with nothing on it: after a tab that went past the
    // edge, or a tab after which not one character fits. Such a line is not
    // printed: it would show as an empty line, and could start a page.
    void finishLine() {
        if (!runs.isEmpty())
            printed.append(std::move(runs));
        runs.clear();
        x = 0;
    }

    const PrintGeometry& geometry;
    const TextWidth& textWidth;
    QList<PrintedRuns> printed;
    PrintedRuns runs;
    qreal x = 0;
};

// Where the columns stand across the page.
struct ColumnPlan {
    int count = 1;
    // From the left edge of one column to that of the next.
    qreal pitch = 0;
};

// Puts printed lines on pages: full-width lines one below the other, keeping
// blocks together where they fit, and blocks in columns side by side.
class Pager {
public:
    Pager(const PrintGeometry& geometry, const ColumnPlan& columns)
        : geometry(geometry), columns(columns) {}

    void addBlock(const QList<PrintedRuns>& block) {
        if (!fits(block.size(), 0))
            startPage();
        for (const PrintedRuns& runs : block) {
            if (!fits(1, 0))
                startPage();
            append(runs);
        }
    }

    // A blank line at the top of a page, or where the page is full, would
    // start the next page blank: it is left out.
    void addBlankLine() {
        if (linesAbove > 0 && fits(1, 0))
            append({});
    }

    // The columns start below what the page holds; a column's first block
    // takes no gap above it.
    void addColumnBlock(const QList<PrintedRuns>& block) {
        if (!inColumns) {
            inColumns = true;
            column = 0;
            columnTop = linesAbove;
        }
        const bool columnHasText = linesAbove > columnTop;
        const int gap = columnHasText ? 1 : 0;
        if (fits(block.size(), gap)) {
            gapsAbove += gap;
        } else {
            if (columnHasText)
                nextColumn();
            // The columns below a heading share its room: a block too tall
            // for one is too tall for all of them.
            if (columnTop > 0 && !fits(block.size(), 0))
                startPage();
        }
        for (const PrintedRuns& runs : block) {
            if (!fits(1, 0))
                nextColumn();
            append(runs);
        }
    }

    // The next line goes on a new page, across its whole width, unless the
    // current page is still empty.
    void endPage() {
        if (!pages.isEmpty() && !pages.constLast().isEmpty())
            startPage();
        inColumns = false;
    }

    QList<PrintPage> takePages() { return std::move(pages); }

private:
    // An empty page or column takes anything: a line taller than the page
    // prints alone.
    bool fits(qsizetype lineCount, int gapCount) const {
        return linesAbove == 0 || (linesAbove + lineCount) * geometry.lineHeight +
                                          (gapsAbove + gapCount) * geometry.blockGap <=
                                      geometry.pageHeight;
    }

    void nextColumn() {
        if (++column == columns.count) {
            startPage();
            return;
        }
        linesAbove = columnTop;
        gapsAbove = 0;
    }

    void startPage() {
        pages.append(PrintPage());
        linesAbove = 0;
        gapsAbove = 0;
        column = 0;
        columnTop = 0;
    }

    // Kept as counts, so that a full-width line lies exactly its number of
    // lines down the page.
    qreal y() const { return linesAbove * geometry.lineHeight + gapsAbove * geometry.blockGap; }

    void append(PrintedRuns runs) {
        if (pages.isEmpty())
            startPage();
        if (inColumns) {
            for (PrintRun& run : runs)
                run.x += column * columns.pitch;
        }
        pages.last().append({y(), std::move(runs)});
        ++linesAbove;
    }

    const PrintGeometry& geometry;
    const ColumnPlan columns;
    QList<PrintPage> pages;
    // The lines and block gaps above the next line in its column.
    qsizetype linesAbove = 0;
    int gapsAbove = 0;
    bool inColumns = false;
    int column = 0;
    // The lines above the columns on this page.
    qsizetype columnTop = 0;
};

// A block of lines between blank ones, or a blank line, which prints nothing.
struct LaidOutPiece {
    QList<PrintedRuns> printed;
    bool blank = false;
    bool inColumns = false;
    bool startsPage = false;
};

// The pieces of the text, each line wrapped on the page's width, and where
// each goes as the parts say.
QList<LaidOutPiece> piecesOf(const QStringList& lines, LineWrapper& wrapper,
                             const PrintParts& parts) {
    QList<LaidOutPiece> pieces;
    bool columnsEnded = false;
    qsizetype index = 0;
    while (index < lines.size()) {
        LaidOutPiece piece;
        if (isBlank(lines.at(index))) {
            piece.blank = true;
        } else if (index == parts.newPageLine) {
            piece.startsPage = true;
            columnsEnded = true;
        }
        piece.inColumns =
            !columnsEnded && parts.firstColumnLine >= 0 && index >= parts.firstColumnLine;
        if (piece.blank) {
            ++index;
        } else {
            do {
                piece.printed += wrapper.wrap(lines.at(index));
                ++index;
            } while (index < lines.size() && !isBlank(lines.at(index)) &&
                     index != parts.newPageLine && index != parts.firstColumnLine);
        }
        pieces.append(std::move(piece));
    }
    return pieces;
}

// The columns that the widest line in them leaves room for.
ColumnPlan columnPlan(const QList<LaidOutPiece>& pieces, const PrintGeometry& geometry,
                      const TextWidth& textWidth) {
    qreal widest = 0;
    for (const LaidOutPiece& piece : pieces) {
        if (!piece.inColumns)
            continue;
        for (const PrintedRuns& runs : piece.printed)
            widest = std::max(widest, runs.constLast().x + textWidth(runs.constLast().text));
    }
    const int count = columnsThatFit(geometry.pageWidth, widest, geometry.columnGap);
    return {count, (geometry.pageWidth + geometry.columnGap) / count};
}

} // namespace

QList<PrintPage> layoutPrintPages(const QStringList& lines, const PrintGeometry& geometry,
                                  const TextWidth& textWidth, const PrintParts& parts) {
    LineWrapper wrapper(geometry, textWidth);
    const QList<LaidOutPiece> pieces = piecesOf(lines, wrapper, parts);
    Pager pager(geometry, columnPlan(pieces, geometry, textWidth));
    for (const LaidOutPiece& piece : pieces) {
        if (piece.startsPage)
            pager.endPage();
        if (piece.inColumns) {
            if (!piece.blank)
                pager.addColumnBlock(piece.printed);
        } else if (piece.blank) {
            pager.addBlankLine();
        } else {
            pager.addBlock(piece.printed);
        }
    }
    return pager.takePages();
}

int columnsThatFit(qreal pageWidth, qreal widestLine, qreal gap) {
    if (widestLine + gap <= 0)
        return 1;
    return std::max(1, int(std::floor((pageWidth + gap) / (widestLine + gap))));
}

QPageSize::PageSizeId usualPaper(QLocale::Territory territory) {
    static constexpr std::array letterTerritories{
        QLocale::UnitedStates, QLocale::Canada,    QLocale::Mexico,    QLocale::Philippines,
        QLocale::Bolivia,      QLocale::Chile,     QLocale::Colombia,  QLocale::CostaRica,
        QLocale::ElSalvador,   QLocale::Guatemala, QLocale::Nicaragua, QLocale::Panama,
        QLocale::PuertoRico,   QLocale::Venezuela,
    };
    return std::find(letterTerritories.begin(), letterTerritories.end(), territory) !=
                   letterTerritories.end()
               ? QPageSize::Letter
               : QPageSize::A4;
}

QRectF printArea(const QSizeF& paper, const QMarginsF& printerMargins, qreal millimetre) {
    const qreal smallest = smallestMarginMillimetres * millimetre;
    const QMarginsF margins(
        std::max(printerMargins.left(), smallest), std::max(printerMargins.top(), smallest),
        std::max(printerMargins.right(), smallest), std::max(printerMargins.bottom(), smallest));
    return QRectF(QPointF(0, 0), paper).marginsRemoved(margins);
}

PrintGeometry worksheetGeometry(const QSizeF& area, qreal lineHeight, qreal averageCharWidth,
                                qreal footerLineHeight) {
    constexpr int charactersPerTab = 8;
    constexpr int charactersBetweenColumns = 3;
    return {area.width(),
            area.height() - 2 * footerLineHeight,
            lineHeight,
            charactersPerTab * averageCharWidth,
            charactersBetweenColumns * averageCharWidth,
            lineHeight / 2};
}

QString pageFooter(int number, int count) {
    return QStringLiteral("%1 / %2").arg(number).arg(count);
}
