// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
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

// The page's printable area and the printer font's measures, in one unit.
struct PrintGeometry {
    qreal pageWidth = 0;
    qreal pageHeight = 0;
    qreal lineHeight = 0;
    // Tab stops lie at the multiples of this width.
    qreal tabWidth = 0;
};

using TextWidth = std::function<qreal(const QString&)>;

// Lays lines of text out on pages: each line starts at the left edge below
// the one before; a line too wide continues on the next printed line (after
// its last space that fits, else at the last character that fits); a page
// ends when the next line would not fit; a tab moves on to the next tab stop.
// No lines give no pages.
QList<PrintPage> layoutPrintPages(const QStringList& lines, const PrintGeometry& geometry,
                                  const TextWidth& textWidth);
