// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/worksheet/print_layout.h"

#include <QColor>
#include <QFont>
#include <QStringList>

class QIODevice;
class QPrinter;

// What a worksheet prints: its lines, where its questions and its answer key
// start, and the font and colour the lines are printed in.
struct PrintedText {
    QStringList lines;
    PrintParts parts;
    QFont font;
    QColor colour;
};

// The font the text prints in: the one given, in the windows' face when the
// machine lacks its own, and never below smallestPrintPoints.
QFont printedFont(const QFont& font);

// Prints the text as one job on the printer, laid out with layoutPrintPages
// within printArea in printedFont, the questions in as many columns as fit,
// each page with its footer in a small size. An empty text prints one clean
// page. False when the job could not be started, continued onto a new page or
// finished.
bool printText(QPrinter& printer, const PrintedText& text);

// Writes to the open device the PDF document of the pages printText prints on
// the paper of the default printer, or where there is none on the usual paper
// of the user's country. False when it could not be written.
bool writePdf(QIODevice& device, const PrintedText& text);
