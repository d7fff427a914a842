// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language/language_lines.h"

#include "core/error.h"

#include <QFile>
#include <QStringDecoder>
#include <array>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; its five unassigned
// bytes map to the C1 controls of the same number.
constexpr std::array<char16_t, 32> windows1252High{{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
}};

QString decodeLanguagePack(QByteArrayView bytes) {
    // Stateless keeps no partial sequence between calls, so hasError judges this buffer alone; any
    // invalid sequence sends the whole pack to Windows-1252, not just the bad bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(bytes);
}

QStringList splitLines(QStringView text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype length = text.size();
    // Traced: "a\n\rb" cuts "a" at the LF, then an empty line at the CR because the next character
    // is not LF, and "b" remains for after the loop.
    for (qsizetype position = 0; position < length; ++position) {
        const QChar character = text[position];
        if (character != QLatin1Char('\r') && character != QLatin1Char('\n'))
            continue;
        lines.append(text.sliced(start, position - start).toString());
        // A CR directly followed by LF is one line end: the LF is skipped so that it does not cut
        // an empty line.
        if (character == QLatin1Char('\r') && position + 1 < length &&
            text[position + 1] == QLatin1Char('\n'))
            ++position;
        start = position + 1;
    }
    // Only text after the last line end makes a final line, so an empty text gives no lines.
    if (start < length)
        lines.append(text.sliced(start).toString());
    return lines;
}

} // namespace

const QStringList& builtInEnglishLines() {
    // Read once, on first use; a missing resource aborts the program, as the English fallback has
    // nothing to fall back on.
    static const QStringList english = [] {
        QFile file(QStringLiteral(":/english.lng"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("the built-in English texts are missing");
        return languagePackLines(file.readAll());
    }();
    return english;
}

QString decodeWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        *out++ = (code >= 0x80 && code < 0xA0) ? QChar(windows1252High[code - 0x80]) : QChar(code);
    }
    return text;
}

QStringList languagePackLines(QByteArrayView bytes) {
    const qsizetype end = bytes.indexOf('\0');
    // Everything from the first zero byte on is dropped before decoding.
    if (end >= 0)
        bytes = bytes.first(end);
    return splitLines(decodeLanguagePack(bytes));
}

void LanguageLines::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TallimoError::cannotOpenFile(path);
    const QByteArray bytes = file.readAll();
    // A read that fails partway also throws, and lines is assigned only after this check, so the
    // old lines stay.
    if (file.error() != QFileDevice::NoError)
        throw TallimoError::cannotOpenFile(path);
    lines = languagePackLines(bytes);
}

void LanguageLines::clear() {
    lines.clear();
}

QString LanguageLines::text(LanguageLine line) const {
    const int number = int(line);
    const bool optional = line > lastRequiredLine;
    if (number >= 0 && number < lines.size() && !(optional && lines.at(number).isEmpty()))
        return lines.at(number);
    const QStringList& english = builtInEnglishLines();
    if (number < 0 || number >= english.size())
        throw TallimoError::listIndexOutOfBounds(number);
    return english.at(number);
}

QString operationCaption(const LanguageLines& lines, Operation operation) {
    return lines.text(operationName(operation)) + QStringLiteral(" (") + operationSign(operation) +
           QLatin1Char(')');
}
