// SPDX-License-Identifier: GPL-3.0-or-later
// Language pack decoding and the check an updated pack must pass, fed any
// bytes, as a replaced pack file or an update site could give them.
#include "core/language/language_lines.h"
#include "core/update/update_checks.h"
#include "fuzz/fuzz_support.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// A pack is decoded and split in one pass; the update window takes an item
// of up to 64 MiB, and a few hundred kB try everything that could.
constexpr std::size_t largestInput = 512 * 1024;

// The last line the program shows; lines after it are never asked for.
constexpr LanguageLine lastLineUsed = LanguageLine::KeyHint;

bool isValidUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

// The text of a pack: the bytes before the first zero byte, less the
// byte-order mark that may start UTF-8 text to tell how it is written.
QByteArrayView packText(QByteArrayView bytes) {
    const qsizetype zero = bytes.indexOf('\0');
    const QByteArrayView text = zero < 0 ? bytes : bytes.first(zero);
    const QByteArrayView byteOrderMark("\xEF\xBB\xBF");
    return isValidUtf8(text) && text.startsWith(byteOrderMark) ? text.sliced(byteOrderMark.size())
                                                               : text;
}

// The pieces of a pack's text between line ends (CR, LF or CR LF), without
// an empty piece after a final line end. A line end is the same byte in UTF-8
// and in Windows-1252, and no other character holds it, so the pieces are the
// lines' bytes in either reading.
QList<QByteArrayView> lineBytes(QByteArrayView text) {
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text[index] != '\r' && text[index] != '\n')
            continue;
        lines.append(text.sliced(start, index - start));
        if (text[index] == '\r' && index + 1 < text.size() && text[index + 1] == '\n')
            ++index;
        start = index + 1;
    }
    if (start < text.size())
        lines.append(text.sliced(start));
    return lines;
}

// A line of a pack read as UTF-8, in which a byte-order mark is a character.
QString utf8Line(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QByteArray englishBytes() {
    QFile file(QStringLiteral(":/english.lng"));
    require(file.open(QIODevice::ReadOnly), "the built-in English texts are there");
    return file.readAll();
}

bool isControlOtherThanTab(QChar character) {
    const char16_t code = character.unicode();
    return code != u'\t' && (code < 0x20 || (code >= 0x7F && code <= 0x9F));
}

// Why a pack is not one, by the rules the update site is told: too few lines,
// a control character, a line too long, or a first non-blank line that starts
// as a web page does.
bool breaksAPackRule(const QStringList& lines, qsizetype publishedLineCount) {
    if (lines.size() < publishedLineCount)
        return true;
    for (const QString& line : lines) {
        const QString text = line.trimmed();
        if (!text.isEmpty()) {
            if (text.startsWith(QLatin1Char('<')))
                return true;
            break;
        }
    }
    return std::any_of(lines.begin(), lines.end(), [](const QString& line) {
        return line.size() > longestPackLine ||
               std::any_of(line.begin(), line.end(), isControlOtherThanTab);
    });
}

// A pack the check lets through is installed and loaded as a file: every line
// the program shows comes from it, or from English where a line added since
// is left empty.
void checkLoadedPack(QByteArrayView bytes, const QStringList& lines, const QStringList& english) {
    static const QTemporaryDir folder;
    require(folder.isValid(), "a scratch folder for the pack");
    const QString path = folder.filePath(QStringLiteral("pack.lng"));
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                file.write(bytes.data(), bytes.size()) == bytes.size(),
            "the pack is written to the scratch folder");
    file.close();
    LanguageLines language;
    language.load(path);
    require(language.isComplete(), "an accepted pack is complete");
    for (int number = 0; number <= int(lastLineUsed); ++number) {
        const LanguageLine line = LanguageLine(number);
        const QString& own = lines.at(number);
        const bool fallsBack = line > lastRequiredLine && own.isEmpty();
        require(language.text(line) == (fallsBack ? english.at(number) : own),
                "an accepted pack gives every line the program shows");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > largestInput)
        return 0;
    static const QByteArray englishPack = englishBytes();
    static const QStringList english = languagePackLines(englishPack);
    const QByteArrayView bytes(data, qsizetype(size));
    const QStringList lines = languagePackLines(bytes);

    const QByteArrayView text = packText(bytes);
    const QList<QByteArrayView> pieces = lineBytes(text);
    require(lines.size() == pieces.size(), "the pack has as many lines as it has line ends");
    const bool readAsUtf8 = isValidUtf8(text);
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString& line = lines.at(index);
        require(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')) &&
                    !line.contains(QChar(u'\0')),
                "no line holds a line end or a zero");
        if (readAsUtf8)
            require(line == utf8Line(pieces.at(index)), "UTF-8 lines are read as such");
        else
            require(line.size() == pieces.at(index).size(), "8-bit lines have a character a byte");
    }

    const bool accepted = languagePackProblem(bytes).isEmpty();
    require(accepted != breaksAPackRule(lines, linesOfAPublishedPack),
            "the pack check accepts exactly the packs that keep every rule");
    if (accepted)
        checkLoadedPack(bytes, lines, english);
    return 0;
}
