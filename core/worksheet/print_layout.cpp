// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/worksheet/print_layout.h"

#include <algorithm>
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

// Puts printed lines on pages, keeping blocks together where they fit.
class Pager {
public:
    explicit Pager(const PrintGeometry& geometry) : geometry(geometry) {}

    void addBlock(const QList<PrintedRuns>& block) {
        if (!fitsOnPage(block.size()))
            startPage();
        for (const PrintedRuns& runs : block) {
            if (!fitsOnPage(1))
                startPage();
            append(runs);
        }
    }

    // A blank line at the top of a page, or where the page is full, would
    // start the next page blank: it is left out.
    void addBlankLine() {
        if (linesOnPage > 0 && fitsOnPage(1))
            append({});
    }

    // The next line goes on a new page unless the current one is still empty.
    void endPage() {
        if (linesOnPage > 0)
            startPage();
    }

    QList<PrintPage> takePages() { return std::move(pages); }

private:
    // An empty page takes anything: a line taller than the page prints alone.
    bool fitsOnPage(qsizetype lineCount) const {
        return pages.isEmpty() || linesOnPage == 0 ||
               (linesOnPage + lineCount) * geometry.lineHeight <= geometry.pageHeight;
    }

    void startPage() {
        pages.append(PrintPage());
        linesOnPage = 0;
    }

    void append(const PrintedRuns& runs) {
        if (pages.isEmpty())
            startPage();
        pages.last().append({linesOnPage * geometry.lineHeight, runs});
        ++linesOnPage;
    }

    const PrintGeometry& geometry;
    QList<PrintPage> pages;
    int linesOnPage = 0;
};

} // namespace

QList<PrintPage> layoutPrintPages(const QStringList& lines, const PrintGeometry& geometry,
                                  const TextWidth& textWidth, qsizetype newPageLine) {
    LineWrapper wrapper(geometry, textWidth);
    Pager pager(geometry);
    qsizetype index = 0;
    while (index < lines.size()) {
        if (isBlank(lines.at(index))) {
            pager.addBlankLine();
            ++index;
            continue;
        }
        if (index == newPageLine)
            pager.endPage();
        QList<PrintedRuns> block;
        do {
            block += wrapper.wrap(lines.at(index));
            ++index;
        } while (index < lines.size() && !isBlank(lines.at(index)) && index != newPageLine);
        pager.addBlock(block);
    }
    return pager.takePages();
}

QRectF printArea(const QSizeF& paper, const QMarginsF& printerMargins, qreal millimetre) {
    const qreal smallest = smallestMarginMillimetres * millimetre;
    const QMarginsF margins(
        std::max(printerMargins.left(), smallest), std::max(printerMargins.top(), smallest),
        std::max(printerMargins.right(), smallest), std::max(printerMargins.bottom(), smallest));
    return QRectF(QPointF(0, 0), paper).marginsRemoved(margins);
}

QString pageFooter(int number, int count) {
    return QStringLiteral("%1 / %2").arg(number).arg(count);
}
