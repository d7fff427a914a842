// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/print_job.h"

#include "core/worksheet/print_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace {

constexpr int charactersPerTab = 8;

} // namespace

bool printText(QPrinter& printer, const QStringList& lines, const QFont& font,
               const QColor& colour) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setFont(font);
    painter.setPen(colour);

    const QFontMetricsF metrics(font, &printer);
    const QRectF printableArea = printer.pageLayout().paintRectPixels(printer.resolution());
    const PrintGeometry geometry{printableArea.width(), printableArea.height(), metrics.height(),
                                 charactersPerTab * metrics.averageCharWidth()};
    const QList<PrintPage> pages =
        layoutPrintPages(lines, geometry, [&metrics](const QString& text) {
            return metrics.horizontalAdvance(text);
        });

    for (qsizetype pageIndex = 0; pageIndex < pages.size(); ++pageIndex) {
        if (pageIndex > 0 && !printer.newPage()) {
            painter.end();
            return false;
        }
        for (const PrintLine& line : pages.at(pageIndex)) {
            for (const PrintRun& run : line.runs)
                painter.drawText(QPointF(run.x, line.y + metrics.ascent()), run.text);
        }
    }
    return painter.end() && printer.printerState() != QPrinter::Error;
}
