// SPDX-License-Identifier: GPL-3.0-or-later
// Colour values as the settings file keeps them, fed any text a hand-edited
// file could hold, and any 32-bit value written back.
#include "core/error.h"
#include "core/settings/colour_value.h"
#include "fuzz/fuzz_support.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace {

// A colour text is one short line; longer ones are refused as quickly.
constexpr std::size_t largestInput = 4096;

// The 49 names a colour may be given by.
const QStringList& colourNames() {
    // Built once on the first call and shared by every later call.
    static const QStringList names =
        QStringLiteral("clBlack clMaroon clGreen clOlive clNavy clPurple clTeal clGray "
                       "clSilver clRed clLime clYellow clBlue clFuchsia clAqua clWhite "
                       "clMoneyGreen clSkyBlue clCream clMedGray clScrollBar clBackground "
                       "clActiveCaption clInactiveCaption clMenu clWindow clWindowFrame "
                       "clMenuText clWindowText clCaptionText clActiveBorder clInactiveBorder "
                       "clAppWorkSpace clHighlight clHighlightText clBtnFace clBtnShadow "
                       "clGrayText clBtnText clInactiveCaptionText clBtnHighlight "
                       "cl3DDkShadow cl3DLight clInfoText clInfoBk clGradientActiveCaption "
                       "clGradientInactiveCaption clNone clDefault")
            .split(QLatin1Char(' '));
    return names;
}

// colourFromText throws TallimoError for text it refuses; turning that into nullopt lets a refused
// text be compared with a value.
std::optional<ColourValue> read(const QString& text) {
    try {
        return colourFromText(text);
    } catch (const TallimoError&) {
        return std::nullopt;
    }
}

// Names match without regard to case, so "CLRED" counts as a name just as "clRed" does.
bool isName(const QString& text) {
    return colourNames().contains(text, Qt::CaseInsensitive);
}

// A decimal number, with a sign or not, that fits in 32 bits; its value.
std::optional<ColourValue> decimalValue(const QString& text) {
    // Leading zeros are skipped and at most ten digits are kept, so toLongLong cannot overflow.
    // The range check then keeps "-2147483648" and refuses "2147483648".
    static const QRegularExpression decimal(QStringLiteral("\\A([+-]?)0*([0-9]{1,10})\\z"));
    const QRegularExpressionMatch match = decimal.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 magnitude = match.captured(2).toLongLong();
    const qint64 value = match.captured(1) == QLatin1String("-") ? -magnitude : magnitude;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return ColourValue(value);
}

// "$" and hexadecimal digits worth at most 32 bits; the value they give.
std::optional<ColourValue> hexadecimalValue(const QString& text) {
    // Leading zeros are skipped, and at most eight digits remain, which fit toUInt: "$000000FF"
    // gives 255.
    static const QRegularExpression hexadecimal(QStringLiteral("\\A\\$0*([0-9A-Fa-f]{1,8})\\z"));
    const QRegularExpressionMatch match = hexadecimal.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return ColourValue(match.captured(1).toUInt(nullptr, 16));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > largestInput)
        return 0;

    // The first four bytes, or fewer with the rest left zero, give the value whose round trip is
    // checked; an empty input checks the value zero.
    quint32 bits = 0;
    std::memcpy(&bits, data, std::min(size, sizeof bits));
    const auto colour = ColourValue(bits);
    const QString written = colourToText(colour);
    require(read(written) == colour, "a colour written is read back as the same value");
    static const QRegularExpression storedForm(QStringLiteral("\\A\\$[0-9A-F]{8}\\z"));
    require(storedForm.match(written).hasMatch() || isName(written),
            "a colour is written as a name or as $ and eight hexadecimal digits");

    // The same bytes are also read as UTF-8 text, to check what reading accepts from a hand-edited
    // file.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<ColourValue> value = read(text);
    // Names are checked first, then decimal, then "$" hexadecimal; text that is none of these must
    // be refused.
    if (isName(text)) {
        require(value.has_value() && read(text.toUpper()) == value && read(text.toLower()) == value,
                "a colour name is read in any case");
        // When the value read is written back as a name, it must be the same name in any case; a
        // value written as digits passes.
        require(!isName(colourToText(*value)) ||
                    colourToText(*value).compare(text, Qt::CaseInsensitive) == 0,
                "a named colour is written back by its name");
    } else if (const std::optional<ColourValue> number = decimalValue(text)) {
        require(value == number, "a decimal number is read as its value");
    } else if (const std::optional<ColourValue> number = hexadecimalValue(text)) {
        require(value == number, "$ and hexadecimal digits are read as their value");
    } else {
        require(!value.has_value(), "any other text is not a colour");
    }
    return 0;
}
