// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/worksheet/print_layout.h"

#include <algorithm>
#include <cmath>

namespace {

class PageLayout {
public:
    PageLayout(const PrintGeometry& geometry, const TextWidth& textWidth)
        : geometry(geometry), textWidth(textWidth) {}

    void addLine(const QString& line) {
        const QStringList tabbedParts = line.split(QLatin1Char('\t'));
        for (qsizetype part = 0; part < tabbedParts.size(); ++part) {
            if (part > 0)
                advanceToTabStop();
            place(tabbedParts.at(part));
        }
        finishLine();
    }

    QList<PrintPage> takePages() { return std::move(pages); }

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
        const qreal available = geometry.pageWidth - x;
        auto fits = [&](qsizetype length) { return textWidth(text.left(length)) <= available; };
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

    void finishLine() {
        const bool fitsOnPage = (linesOnPage + 1) * geometry.lineHeight <= geometry.pageHeight;
        if (pages.isEmpty() || (linesOnPage > 0 && !fitsOnPage)) {
            pages.append(PrintPage());
            linesOnPage = 0;
        }
        pages.last().append({linesOnPage * geometry.lineHeight, std::move(runs)});
        runs.clear();
        ++linesOnPage;
        x = 0;
    }

    const PrintGeometry& geometry;
    const TextWidth& textWidth;
    QList<PrintPage> pages;
    QList<PrintRun> runs;
    qreal x = 0;
    int linesOnPage = 0;
};

} // namespace

QList<PrintPage> layoutPrintPages(const QStringList& lines, const PrintGeometry& geometry,
                                  const TextWidth& textWidth) {
    PageLayout layout(geometry, textWidth);
    for (const QString& line : lines)
        layout.addLine(line);
    return layout.takePages();
}
