// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>

class QIODevice;
class QPrinter;

// What a worksheet prints: its lines, the line that starts a page of its own
// (-1 for none), and the font and colour the lines are printed in.
struct PrintedText {
    QStringList lines;
    qsizetype newPageLine = -1;
    QFont font;
    QColor colour;
};

// Prints the text as one job on the printer, laid out with layoutPrintPages
// within printArea, each page with its footer in a small size. An empty text
// prints one clean page. False when the job could not be started, continued
// onto a new page or finished.
bool printText(QPrinter& printer, const PrintedText& text);

// Writes to the open device the PDF document of the pages printText prints on
// a printer that has not been set up. False when it could not be written.
bool writePdf(QIODevice& device, const PrintedText& text);
