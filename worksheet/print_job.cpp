// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/print_job.h"

#include "core/worksheet/print_layout.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {

constexpr int charactersPerTab = 8;
constexpr int footerPoints = 8;
constexpr qreal millimetresPerInch = 25.4;

QFont footerFont(const QFont& textFont) {
    QFont font(textFont.family());
    font.setPointSize(footerPoints);
    return font;
}

// Paints the text's pages on a device that the painter has begun on; the
// device is a printer or a PDF document of the given resolution.
bool paintPages(QPainter& painter, QPagedPaintDevice& device, int resolution,
                const PrintedText& text) {
    const QPageLayout pageLayout = device.pageLayout();
    // The painter starts at the corner of the printer's margins; the text is
    // placed on the whole sheet.
    painter.translate(-pageLayout.paintRectPixels(resolution).topLeft());
    const QRectF area = printArea(pageLayout.fullRectPixels(resolution).size(),
                                  pageLayout.marginsPixels(resolution).toMarginsF(),
                                  resolution / millimetresPerInch);

    const QFontMetricsF metrics(text.font, &device);
    const QFont smallFont = footerFont(text.font);
    const QFontMetricsF footerMetrics(smallFont, &device);
    // The footer takes the last line of the area, and one more keeps it apart.
    const PrintGeometry geometry{area.width(), area.height() - 2 * footerMetrics.height(),
                                 metrics.height(), charactersPerTab * metrics.averageCharWidth()};
    const QList<PrintPage> pages = layoutPrintPages(
        text.lines, geometry,
        [&metrics](const QString& line) { return metrics.horizontalAdvance(line); },
        text.newPageLine);

    painter.setPen(text.colour);
    for (qsizetype pageIndex = 0; pageIndex < pages.size(); ++pageIndex) {
        if (pageIndex > 0 && !device.newPage())
            return false;
        painter.setFont(text.font);
        for (const PrintLine& line : pages.at(pageIndex)) {
            for (const PrintRun& run : line.runs)
                painter.drawText(area.topLeft() + QPointF(run.x, line.y + metrics.ascent()),
                                 run.text);
        }
        const QString footer = pageFooter(int(pageIndex) + 1, int(pages.size()));
        painter.setFont(smallFont);
        painter.drawText(QPointF(area.center().x() - footerMetrics.horizontalAdvance(footer) / 2,
                                 area.bottom() - footerMetrics.descent()),
                         footer);
    }
    return true;
}

} // namespace

bool printText(QPrinter& printer, const PrintedText& text) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const bool painted = paintPages(painter, printer, printer.resolution(), text);
    return painter.end() && painted && printer.printerState() != QPrinter::Error;
}

bool writePdf(QIODevice& device, const PrintedText& text) {
    const QPrinter unsetPrinter(QPrinter::HighResolution);
    QPdfWriter writer(&device);
    writer.setPageLayout(unsetPrinter.pageLayout());
    writer.setResolution(unsetPrinter.resolution());
    writer.setCreator(QStringLiteral("Tallimo"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const bool painted = paintPages(painter, writer, writer.resolution(), text);
    return painter.end() && painted;
}
