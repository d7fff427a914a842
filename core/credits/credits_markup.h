// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings/colour_value.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <compare>

// The credits' inline markup: "<b>", "<i>", "<u>" switch bold, italic and
// underline on (and off with "</b>" and so on), "<c0000FF>" colours the text
// by $00BBGGRR hexadecimal digits, "<nblue>" by a colour name, "</c>" and
// "</n>" go back to the plain text colour, and "<<" draws one "<".

// What the tags switch; it persists from one line to the next and from one
// frame to the next until a tag changes it or the roll restarts.
struct CreditsStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    ColourValue textColour = 0;

    // Ordered so that a style can be part of a key of sorted containers.
    auto operator<=>(const CreditsStyle&) const = default;
};

// A piece of a line drawn in one style.
struct CreditsSegment {
    QString text;
    CreditsStyle style;
    // A colour tag is in force: the text keeps its tag colour even over a gradient.
    bool colourTagInForce = false;
};

// Reads one line into the segments to draw, left to right, and leaves in
// `style` what the line's tags made of it. Malformed tags never fail: a
// colour tag whose six characters are not all hexadecimal digits (also one
// cut short by the end of the line) keeps the current colour, as an unknown
// colour name does, and is removed up to its ">" (the rest of the line when
// it has none); a "<" or "</" at the end of the line draws nothing.
QList<CreditsSegment> readCreditsLine(const QString& line, CreditsStyle& style,
                                      ColourValue plainColour);

// The text a line is measured by for its alignment: each "<" is removed with
// the character after it and everything up to and including the next ">".
QString stripTags(const QString& line);

// The text colour of gradient row `row` of `steps` rows: each of red, green
// and blue moves from `begin` by an equal whole step per row toward `end`,
// kept to 8 bits. The bytes are taken from the values as they stand, so
// element colours give the bytes of their stored value. `steps` is above 0.
ColourValue gradientColour(ColourValue begin, ColourValue end, int row, int steps);

// Where copies of a glyph of `glyph` size go to cover `area`, row by row from
// its top-left corner. A glyph without width or height covers nothing.
QList<QPoint> tilePositions(const QRect& area, const QSize& glyph);
