// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/colour_value.h"

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>

// The lines a text box shows: a text that ends with a line break has no
// extra empty last line, and an empty text has no lines at all.
QStringList textBoxLines(const QString& plainText);

// Whether a chosen file name is saved as an HTML page: its name ends in
// "htm" or "html" in any case; everything else is saved as plain text.
bool savesAsHtml(const QString& path);

// The HTML font size (1..6) of a font size in points.
int htmlFontSize(int points);

// "#RRGGBB" of a colour held as 0x00BBGGRR.
QString htmlColour(ColourValue colour);

// The lines of the HTML page that shows the worksheet's lines in the font and
// colour; the lines go in unescaped, so markup typed into them stays markup.
QStringList worksheetHtmlLines(const QStringList& lines, const QFont& font, const QColor& colour);

// The bytes of a saved file: every line, the last one too, followed by CR LF,
// in the system's 8-bit encoding.
QByteArray fileBytes(const QStringList& lines);
