// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/colour_value.h"

#include "core/error.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>
#include <limits>
#include <optional>

namespace {

// A colour name and the value it reads as; colourFromText matches the name without regard to case.
struct NamedColour {
    const char* name;
    quint32 value;
};

// The top bit marks an element colour, and the low 24 bits then index elementRoles, so
// elementColour + 5 paints with the palette role at index 5.
constexpr quint32 elementColour = 0x80000000u;

// The twenty fixed colours come first: they are the ones written back by name.
constexpr int fixedColourCount = 20;
// colourFromText searches all 49 entries in order, so every name here reads back as its value.
// colourToText looks only at the first fixedColourCount entries, so the element colours and the
// last two entries are written back as "$" hexadecimal.
constexpr std::array<NamedColour, 49> namedColours{{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clScrollBar", elementColour + 0},
    {"clBackground", elementColour + 1},
    {"clActiveCaption", elementColour + 2},
    {"clInactiveCaption", elementColour + 3},
    {"clMenu", elementColour + 4},
    {"clWindow", elementColour + 5},
    {"clWindowFrame", elementColour + 6},
    {"clMenuText", elementColour + 7},
    {"clWindowText", elementColour + 8},
    {"clCaptionText", elementColour + 9},
    {"clActiveBorder", elementColour + 10},
    {"clInactiveBorder", elementColour + 11},
    {"clAppWorkSpace", elementColour + 12},
    {"clHighlight", elementColour + 13},
    {"clHighlightText", elementColour + 14},
    {"clBtnFace", elementColour + 15},
    {"clBtnShadow", elementColour + 16},
    {"clGrayText", elementColour + 17},
    {"clBtnText", elementColour + 18},
    {"clInactiveCaptionText", elementColour + 19},
    {"clBtnHighlight", elementColour + 20},
    {"cl3DDkShadow", elementColour + 21},
    {"cl3DLight", elementColour + 22},
    {"clInfoText", elementColour + 23},
    {"clInfoBk", elementColour + 24},
    {"clGradientActiveCaption", elementColour + 27},
    {"clGradientInactiveCaption", elementColour + 28},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
}};

// toQColor tests these two values before the element bit: this one paints transparent, and
// defaultColour paints the palette's window colour.
constexpr quint32 noColour = 0x1FFFFFFF;
constexpr quint32 defaultColour = 0x20000000;

// The palette role that stands for each desktop element, by element index.
constexpr std::array<QPalette::ColorRole, 29> elementRoles{{
    QPalette::Mid,
    QPalette::Window,
    QPalette::Highlight,
    QPalette::Midlight,
    QPalette::Window,
    QPalette::Base,
    QPalette::Shadow,
    QPalette::WindowText,
    QPalette::Text,
    QPalette::HighlightedText,
    QPalette::Window,
    QPalette::Window,
    QPalette::Dark,
    QPalette::Highlight,
    QPalette::HighlightedText,
    QPalette::Button,
    QPalette::Dark,
    QPalette::PlaceholderText,
    QPalette::ButtonText,
    QPalette::WindowText,
    QPalette::Light,
    QPalette::Shadow,
    QPalette::Midlight,
    QPalette::ToolTipText,
    QPalette::ToolTipBase,
    QPalette::Link,
    QPalette::Highlight,
    QPalette::Highlight,
    QPalette::Midlight,
}};

// Returns -1 for anything other than 0-9, a-f or A-F, and the caller rejects the whole text on
// that.
int hexadecimalDigit(QChar digit) {
    const char16_t code = digit.unicode();
    if (code >= u'0' && code <= u'9')
        return code - u'0';
    if (code >= u'a' && code <= u'f')
        return code - u'a' + 10;
    if (code >= u'A' && code <= u'F')
        return code - u'A' + 10;
    return -1;
}

std::optional<quint32> parseHexadecimal(QStringView digits) {
    if (digits.isEmpty())
        return std::nullopt;
    // The value is kept in 64 bits so the check below sees it before it is cut to 32. "$1FFFFFFFF"
    // fails at its ninth digit, while leading zeros such as "$000000FF" are accepted.
    quint64 value = 0;
    for (const QChar digit : digits) {
        const int digitValue = hexadecimalDigit(digit);
        if (digitValue < 0)
            return std::nullopt;
        value = value * 16 + static_cast<quint64>(digitValue);
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    // Values from 0x80000000 up keep their bits here and become negative when colourFromText casts
    // them to ColourValue.
    return static_cast<quint32>(value);
}

// A single leading sign is optional; after it come one or more ASCII digits, with no spaces.
std::optional<qint32> parseDecimal(QStringView text) {
    QStringView digits = text;
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative || digits.startsWith(QLatin1Char('+')))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar digit : digits) {
        if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (digit.unicode() - '0');
        // The magnitude may reach 2^31 so that -2147483648 parses; the check after the sign is
        // applied then rejects +2147483648.
        if (value > qint64(1) << 31)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(value);
}

} // namespace

// Names are tried first, so a name wins over any numeric reading. A text that starts with "$" is
// read only as hexadecimal: "$12G" throws and does not fall to the decimal branch. An empty text
// fails both parsers and throws.
ColourValue colourFromText(const QString& text) {
    for (const NamedColour& named : namedColours) {
        if (text.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return static_cast<ColourValue>(named.value);
    }
    if (text.startsWith(QLatin1Char('$'))) {
        if (const auto value = parseHexadecimal(QStringView(text).mid(1)))
            return static_cast<ColourValue>(*value);
    } else if (const auto value = parseDecimal(text)) {
        return *value;
    }
    throw TallimoError::notValidInteger(text);
}

QString colourToText(ColourValue colour) {
    const auto value = static_cast<quint32>(colour);
    for (int index = 0; index < fixedColourCount; ++index) {
        if (namedColours[index].value == value)
            return QLatin1String(namedColours[index].name);
    }
    // Example: 0x00FF8000 gives "$00FF8000", and elementColour + 5 gives "$80000005". Upper-casing
    // the whole string leaves the "$" unchanged.
    return QStringLiteral("$%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

// The special values are checked before the element bit. An element index past the end of
// elementRoles paints black.
QColor toQColor(ColourValue colour) {
    const auto value = static_cast<quint32>(colour);
    if (value == noColour)
        return QColor(Qt::transparent);
    const QPalette palette = QGuiApplication::palette();
    if (value == defaultColour)
        return palette.color(QPalette::Window);
    if (value & elementColour) {
        const quint32 element = value & 0xFFFFFFu;
        if (element < elementRoles.size())
            return palette.color(elementRoles[element]);
        return QColor(Qt::black);
    }
    // A plain colour unpacks as 0x00BBGGRR, so 0x00FF8000 is red 0x00, green 0x80 and blue 0xFF.
    // The high byte is ignored.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Reverses the plain-colour case of toQColor: QColor(255, 128, 0) gives 0x000080FF. Alpha is
// dropped, so a transparent colour comes back as its opaque RGB and never as the no-colour value.
ColourValue fromQColor(const QColor& colour) {
    return static_cast<ColourValue>(static_cast<quint32>(colour.red()) |
                                    static_cast<quint32>(colour.green()) << 8 |
                                    static_cast<quint32>(colour.blue()) << 16);
}
