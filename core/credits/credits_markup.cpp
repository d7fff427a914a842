// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/credits/credits_markup.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

struct CreditsColourName {
    const char* name;
    quint32 value;
};

// The names a "<n...>" tag knows, upper case, in $00BBGGRR notation.
constexpr std::array<CreditsColourName, 18> creditsColourNames{{
    {"RED", 0x0000FF},
    {"GREEN", 0x008000},
    {"AQUA", 0xFFFF00},
    {"BLACK", 0x000000},
    {"BLUE", 0xFF0000},
    {"DDKGRAY", 0x808080},
    {"FUCHSIA", 0xFF00FF},
    {"GRAY", 0x808080},
    {"LIME", 0x00FF00},
    {"LTGRAY", 0xC0C0C0},
    {"MAROON", 0x000080},
    {"NAVY", 0x800000},
    {"OLIVE", 0x008080},
    {"PURPLE", 0x800080},
    {"SILVER", 0xC0C0C0},
    {"TEAL", 0x808000},
    {"WHITE", 0xFFFFFF},
    {"YELLOW", 0x00FFFF},
}};

constexpr int colourDigitCount = 6;

// The name is upper-cased before the search, so "red" and "Red" both match. An unknown name gives
// nullopt and leaves the colour as it was.
std::optional<ColourValue> namedCreditsColour(const QString& name) {
    const QString upperName = name.toUpper();
    for (const CreditsColourName& known : creditsColourNames) {
        if (upperName == QLatin1String(known.name))
            return static_cast<ColourValue>(known.value);
    }
    return std::nullopt;
}

bool isHexadecimalDigit(QChar digit) {
    const char16_t code = digit.toLower().unicode();
    return (code >= u'0' && code <= u'9') || (code >= u'a' && code <= u'f');
}

// Exactly six characters, each checked as a hex digit, must be present. Only then is toUInt
// called, so "<c00FF00>" reads as 0x00FF00.
std::optional<ColourValue> hexadecimalColour(QStringView digits) {
    if (digits.size() != colourDigitCount ||
        !std::all_of(digits.begin(), digits.end(), isHexadecimalDigit))
        return std::nullopt;
    return static_cast<ColourValue>(digits.toUInt(nullptr, 16));
}

// The length of a tag's rest that runs up to and including its ">", or to the
// end of the line when it has none.
qsizetype lengthThroughClose(const QString& text) {
    const qsizetype close = text.indexOf(QLatin1Char('>'));
    return close < 0 ? text.size() : close + 1;
}

// The reader cuts each consumed piece off the front of rest. style is the caller's own object, so
// a tag left open carries over to the next line. Each segment keeps a copy of the style in force
// when it was drawn.
class CreditsLineReader {
public:
    CreditsLineReader(const QString& line, CreditsStyle& style, ColourValue plainColour)
        : rest(line), style(style), plainColour(plainColour) {}

    QList<CreditsSegment> read() {
        while (!rest.isEmpty()) {
            // After "<<" the literal flag sends a directly following '<' to readText once.
            // readText draws nothing before it and clears the flag, so that '<' is then read as a
            // tag.
            if (rest.front() == QLatin1Char('<') && !literal) {
                rest.remove(0, 1);
                readTag();
            } else {
                readText();
            }
        }
        return segments;
    }

private:
    void readText() {
        const qsizetype nextTag = rest.indexOf(QLatin1Char('<'));
        if (nextTag < 0) {
            draw(rest);
            rest.clear();
            return;
        }
        draw(rest.left(nextTag));
        rest.remove(0, nextTag);
        literal = false;
    }

    void readTag() {
        bool closing = false;
        // Any number of slashes makes a closing tag, so "</b>" and "<//b>" are read the same way.
        while (!rest.isEmpty() && rest.front() == QLatin1Char('/')) {
            closing = true;
            rest.remove(0, 1);
        }
        // A line that ends in "<" or "</" ends with nothing more drawn.
        if (rest.isEmpty())
            return;
        switch (rest.front().toLower().unicode()) {
        case u'<':
            rest.remove(0, 1);
            literal = true;
            draw(QStringLiteral("<"));
            return;
        case u'b':
            style.bold = !closing;
            // Two characters are removed, as in "b>". So "<bold>" sets bold and then draws "ld>"
            // as text.
            rest.remove(0, 2);
            return;
        case u'i':
            style.italic = !closing;
            rest.remove(0, 2);
            return;
        case u'u':
            style.underline = !closing;
            rest.remove(0, 2);
            return;
        case u'c':
            closing ? closeColourTag() : openHexadecimalColourTag();
            return;
        case u'n':
            closing ? closeColourTag() : openNamedColourTag();
            return;
        // For an unknown letter only the '<' and any slashes are gone, so "<x>" draws "x>".
        default:
            return;
        }
    }

    // Closing either kind of colour tag returns to plainColour, not to the colour set before the
    // tag.
    void closeColourTag() {
        style.textColour = plainColour;
        colourTagInForce = false;
        rest.remove(0, 2);
    }

    void openHexadecimalColourTag() {
        colourTagInForce = true;
        // The digits start after the tag letter. A valid tag loses its letter, six digits and one
        // more character, eight in all. An invalid one is dropped through its '>' and keeps the
        // old colour, yet still counts as in force.
        if (const auto colour = hexadecimalColour(QStringView(rest).mid(1, colourDigitCount))) {
            style.textColour = *colour;
            rest.remove(0, 1 + colourDigitCount + 1);
        } else {
            rest.remove(0, lengthThroughClose(rest));
        }
    }

    void openNamedColourTag() {
        colourTagInForce = true;
        const qsizetype close = rest.indexOf(QLatin1Char('>'));
        // "<nRed>" gives "Red". With no '>' the name is empty, matches nothing, and the rest of
        // the line is dropped.
        const QString name = close < 0 ? QString() : rest.mid(1, close - 1);
        if (const auto colour = namedCreditsColour(name))
            style.textColour = *colour;
        rest.remove(0, lengthThroughClose(rest));
    }

    void draw(const QString& text) {
        if (!text.isEmpty())
            segments.append({text, style, colourTagInForce});
    }

    QString rest;
    CreditsStyle& style;
    const ColourValue plainColour;
    bool colourTagInForce = false;
    bool literal = false;
    QList<CreditsSegment> segments;
};

} // namespace

QList<CreditsSegment> readCreditsLine(const QString& line, CreditsStyle& style,
                                      ColourValue plainColour) {
    return CreditsLineReader(line, style, plainColour).read();
}

QString stripTags(const QString& line) {
    QString kept;
    qsizetype position = 0;
    for (qsizetype tag = line.indexOf(QLatin1Char('<')); tag >= 0;
         tag = line.indexOf(QLatin1Char('<'), position)) {
        kept += QStringView(line).mid(position, tag - position);
        // std::min keeps position inside the line when '<' is its last character.
        position = std::min(tag + 2, line.size());
        const qsizetype close = line.indexOf(QLatin1Char('>'), position);
        // Without a '>' only the '<' and the character after it go, so "a<b" becomes "a".
        if (close >= 0)
            position = close + 1;
    }
    return kept + line.mid(position);
}

ColourValue gradientColour(ColourValue begin, ColourValue end, int row, int steps) {
    quint32 colour = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int from = (static_cast<quint32>(begin) >> shift) & 0xFF;
        const int to = (static_cast<quint32>(end) >> shift) & 0xFF;
        // Each of the three low bytes is blended on its own. The per-row step is divided before it
        // is multiplied by row, so going from 0 to 255 in 10 steps gives 25 per row and 250 at row
        // 10.
        const int channel = (from + (to - from) / steps * row) & 0xFF;
        colour |= static_cast<quint32>(channel) << shift;
    }
    return static_cast<ColourValue>(colour);
}

QList<QPoint> tilePositions(const QRect& area, const QSize& glyph) {
    QList<QPoint> positions;
    // An empty glyph gives no positions and so cannot loop forever.
    if (glyph.isEmpty())
        return positions;
    // With an area 100 by 50 and a glyph 30 by 20, x runs 0, 30, 60, 90 and y runs 0, 20, 40,
    // which gives 12 tiles. The last tile in each row and column may reach past the area's edge.
    for (int y = area.top(); y <= area.bottom(); y += glyph.height()) {
        for (int x = area.left(); x <= area.right(); x += glyph.width())
            positions.append(QPoint(x, y));
    }
    return positions;
}
