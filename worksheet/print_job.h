// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QColor;
class QFont;
class QPrinter;

// Prints the lines as one text job on the printer, in the font and colour,
// laid out with layoutPrintPages on the printable area. False when the job
// could not be started, continued onto a new page or finished.
bool printText(QPrinter& printer, const QStringList& lines, const QFont& font,
               const QColor& colour);
