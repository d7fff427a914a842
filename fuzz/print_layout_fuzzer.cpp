// SPDX-License-Identifier: GPL-3.0-or-later
// The print layout, fed any text a teacher could type into a worksheet, in
// any of the shipped fonts, on pages of many sizes.
#include "core/worksheet/print_layout.h"
#include "core/worksheet/worksheet_export.h"
#include "fuzz/fuzz_support.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace {

// Each line is measured a few times for every printed line it takes, so a
// long text costs much more than a short one and finds nothing more.
constexpr std::size_t largestInput = 8 * 1024;

// The bytes before the text choose the font, the page and the tab stops.
constexpr std::size_t settingBytes = 5;

const std::array<QString, 3> families{QStringLiteral("DejaVu Sans"),
                                      QStringLiteral("DejaVu Sans Mono"),
                                      QStringLiteral("DejaVu Serif")};

// Widths add up in floating point in a different order than they are
// compared, so a run may reach past the page by a rounding error.
bool fitsWithin(qreal end, qreal limit) {
    return end <= limit + 1e-9 * std::max<qreal>(1, limit);
}

bool isBlank(const QString& line) {
    return std::all_of(line.begin(), line.end(), [](QChar character) {
        return character == QLatin1Char(' ') || character == QLatin1Char('\t');
    });
}

// One character, or the two halves of one: what is printed alone on its line
// when even it is wider than the page.
bool isOneCharacter(const QString& text) {
    return text.size() == 1 ||
           (text.size() == 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate());
}

struct Layout {
    PrintGeometry geometry;
    TextWidth textWidth;
};

// The printed lines of one line alone on a page taller than it needs: what
// the line takes wherever it lands.
QList<QList<PrintRun>> printedLinesOf(const QString& line, const Layout& layout) {
    PrintGeometry tallPage = layout.geometry;
    tallPage.pageHeight = 1e15;
    QList<QList<PrintRun>> printed;
    for (const PrintPage& page : layoutPrintPages({line}, tallPage, layout.textWidth)) {
        for (const PrintLine& printedLine : page)
            printed.append(printedLine.runs);
    }
    return printed;
}

// A line keeps all its text but its tabs, every run lies within the page,
// but a character wider than the page, which is printed alone, and no
// printed line is left empty.
void checkWrappedLine(const QString& line, const QList<QList<PrintRun>>& printed,
                      const Layout& layout) {
    QString printedText;
    for (const QList<PrintRun>& runs : printed) {
        require(!runs.isEmpty(), "a line with text prints no empty line");
        qreal end = 0;
        for (const PrintRun& run : runs) {
            printedText += run.text;
            require(!run.text.isEmpty(), "a run prints some text");
            require(run.x >= 0 && fitsWithin(end, run.x), "runs go from left to right");
            end = run.x + layout.textWidth(run.text);
            require(fitsWithin(end, layout.geometry.pageWidth) ||
                        (run.x == 0 && runs.size() == 1 && isOneCharacter(run.text)),
                    "every run lies within the page, but a lone character wider than it");
        }
    }
    require(printedText == QString(line).remove(QLatin1Char('\t')),
            "a line keeps all its text but its tabs, in order");
}

struct PrintedPlace {
    qsizetype page = 0;
    qsizetype row = 0;
};

void checkLayout(const QStringList& lines, const Layout& layout, qsizetype newPageLine) {
    const PrintGeometry& geometry = layout.geometry;
    const QList<PrintPage> pages =
        layoutPrintPages(lines, geometry, layout.textWidth, {-1, newPageLine});

    // Where each printed line with text landed, in page order.
    QList<PrintedPlace> places;
    QList<QList<PrintRun>> printedRuns;
    for (qsizetype page = 0; page < pages.size(); ++page) {
        require(!pages.at(page).isEmpty() && !pages.at(page).first().runs.isEmpty(),
                "no page is empty or starts with an empty line");
        for (qsizetype row = 0; row < pages.at(page).size(); ++row) {
            const PrintLine& line = pages.at(page).at(row);
            require(line.y == row * geometry.lineHeight, "lines follow one another down the page");
            require(row == 0 || fitsWithin((row + 1) * geometry.lineHeight, geometry.pageHeight),
                    "every line but a page's only one lies within the page");
            if (!line.runs.isEmpty()) {
                places.append({page, row});
                printedRuns.append(line.runs);
            }
        }
    }

    // The lines print as each does on its own, in order, and a block of
    // lines between blank ones stays on one page when it fits on one.
    qsizetype next = 0;
    qsizetype index = 0;
    while (index < lines.size()) {
        if (isBlank(lines.at(index))) {
            ++index;
            continue;
        }
        const bool startsAPage = index == newPageLine;
        const qsizetype blockStart = next;
        do {
            const QList<QList<PrintRun>> printed = printedLinesOf(lines.at(index), layout);
            checkWrappedLine(lines.at(index), printed, layout);
            for (const QList<PrintRun>& runs : printed) {
                require(next < printedRuns.size() && printedRuns.at(next) == runs,
                        "the text prints as each line does on its own, in order");
                ++next;
            }
            ++index;
        } while (index < lines.size() && !isBlank(lines.at(index)) && index != newPageLine);
        const bool fitsOnAPage = (next - blockStart) * geometry.lineHeight <= geometry.pageHeight;
        if (fitsOnAPage)
            require(places.at(blockStart).page == places.at(next - 1).page,
                    "a block that fits on a page is not split");
        if (startsAPage || !fitsOnAPage)
            require(places.at(blockStart).row == 0,
                    "a block longer than a page, or the one at the new page line, starts a page");
    }
    require(next == printedRuns.size(), "nothing prints but the text");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startOffscreenGui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < settingBytes || size > largestInput)
        return 0;
    QFont font(families.at(data[0] % families.size()));
    font.setPointSize(1 + data[0] / families.size() % 48);
    const QFontMetricsF metrics(font);
    const qreal characterWidth = metrics.averageCharWidth();
    QHash<QString, qreal> widths;
    Layout layout{{characterWidth * data[1] / 2,
                   metrics.height() * (data[2] % 16 + qreal(data[2] / 16) / 16), metrics.height(),
                   characterWidth * (1 + data[3] % 16)},
                  [&metrics, &widths](const QString& text) {
                      // The layout and the checks measure the same texts again and
                      // again, and shaping text is most of the work.
                      const auto known = widths.constFind(text);
                      if (known != widths.constEnd())
                          return *known;
                      return *widths.insert(text, metrics.horizontalAdvance(text));
                  }};
    const qsizetype newPageLine = data[4] == 0xFF ? -1 : data[4];
    const QStringList lines = textBoxLines(QString::fromUtf8(
        reinterpret_cast<const char*>(data + settingBytes), qsizetype(size - settingBytes)));
    checkLayout(lines, layout, newPageLine);
    return 0;
}
