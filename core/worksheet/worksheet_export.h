// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings/colour_value.h"

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>

// The lines a text box shows: a text that ends with a line break has no
// extra empty last line, and an empty text has no lines at all.
QStringList textBoxLines(const QString& plainText);

// The formats a worksheet is saved in.
enum class SaveFormat { Html, Text, Pdf };

// Whether a chosen file name is saved as an HTML page: its name ends in
// "htm" or "html" in any case.
bool savesAsHtml(const QString& path);

// The path a worksheet is saved at and its format. A name with an extension
// decides the format: "htm" or "html" at its end gives an HTML page, ".pdf" a
// PDF document, anything else plain text. A name without one takes the
// format of the filter chosen in the save dialog, and that format's
// extension is added to it.
struct SaveTarget {
    QString path;
    SaveFormat format;

    bool operator==(const SaveTarget&) const = default;
};
SaveTarget saveTarget(const QString& chosenPath, SaveFormat chosenFilter);

// The HTML font size (1..6) of a font size in points.
int htmlFontSize(int points);

// "#RRGGBB" of a colour held as 0x00BBGGRR.
QString htmlColour(ColourValue colour);

// The lines of the HTML page that shows the worksheet's lines in the font and
// colour, declared as UTF-8. The lines are escaped, so what was typed shows
// as typed; the font's face is followed by the generic family of its kind.
// The line at newPageLine (the answer key's heading) starts a new page when
// the page is printed.
QStringList worksheetHtmlLines(const QStringList& lines, const QFont& font, const QColor& colour,
                               qsizetype newPageLine = -1);

// The bytes of a saved text file: every line, the last one too, followed by
// CR LF, in the system's 8-bit encoding.
QByteArray fileBytes(const QStringList& lines);

// The bytes of a saved HTML page: every line followed by CR LF, in UTF-8 as
// the page declares.
QByteArray htmlFileBytes(const QStringList& lines);
