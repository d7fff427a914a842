// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/print_job.h"

#include "core/worksheet/print_layout.h"
#include "platform/window_frame.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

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

    const QFont font = printedFont(text.font);
    const QFontMetricsF metrics(font, &device);
    const QFont smallFont = footerFont(font);
    const QFontMetricsF footerMetrics(smallFont, &device);
    const PrintGeometry geometry = worksheetGeometry(
        area.size(), metrics.height(), metrics.averageCharWidth(), footerMetrics.height());
    const QList<PrintPage> pages = layoutPrintPages(
        text.lines, geometry,
        [&metrics](const QString& line) { return metrics.horizontalAdvance(line); }, text.parts);

    painter.setPen(text.colour);
    for (qsizetype pageIndex = 0; pageIndex < pages.size(); ++pageIndex) {
        if (pageIndex > 0 && !device.newPage())
            return false;
        painter.setFont(font);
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

// The paper a PDF document is written on.
QPageLayout pdfPageLayout(const QPrinter& unsetPrinter) {
    QPageLayout layout = unsetPrinter.pageLayout();
    if (QPrinterInfo::defaultPrinter().isNull())
        layout.setPageSize(QPageSize(usualPaper(QLocale().territory())));
    return layout;
}

} // namespace

QFont printedFont(const QFont& font) {
    QFont printed = font;
    // A face the machine lacks, as the starting one is on most, would print
    // in whatever face stands in for it, whose widths decide how many
    // columns fit: the program's own face prints alike everywhere.
    if (!QFontDatabase::hasFamily(font.family()))
        printed.setFamily(windowFont().family());
    if (printed.pointSizeF() < smallestPrintPoints)
        printed.setPointSizeF(smallestPrintPoints);
    return printed;
}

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
    writer.setPageLayout(pdfPageLayout(unsetPrinter));
    writer.setResolution(unsetPrinter.resolution());
    writer.setCreator(QStringLiteral("Tallimo"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const bool painted = paintPages(painter, writer, writer.resolution(), text);
    return painter.end() && painted;
}
