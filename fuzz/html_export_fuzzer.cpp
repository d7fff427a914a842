// SPDX-License-Identifier: GPL-3.0-or-later
// The HTML export, fed any text a teacher could type into a worksheet, in
// any font and colour. The saved page is read back by a strict HTML reader.
#include "core/worksheet/worksheet_export.h"
#include "fuzz/fuzz_support.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QMap>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

// The export is one pass over the text; a few hundred kB try everything
// that more could.
constexpr std::size_t largestInput = 256 * 1024;

// The bytes before the text choose the font's style and size, its face and
// the colour.
constexpr std::size_t settingBytes = 5;

// The faces the font may have: the installed ones, and names a font could
// carry that mean something in HTML.
const QStringList& faces() {
    // The list is built on the first call and kept. The three odd names keep it from ever being
    // empty, so the modulo on data[1] below cannot divide by zero. Between them they hold a double
    // quote, an ampersand, angle brackets and an apostrophe, which the face attribute must carry
    // intact.
    static const QStringList installedAndOdd =
        QFontDatabase::families() + QStringList{QStringLiteral("Odd \"Face\""),
                                                QStringLiteral("A & B <Sans>"),
                                                QStringLiteral("Tom's Font")};
    return installedAndOdd;
}

// What a page holds for the checks: its lines of text, the title, and the
// font tag's attributes.
struct ReadPage {
    // The text of each line inside the font element, taken between the line end that follows the
    // markup and its <br>, in page order.
    QStringList lines;
    QString title;
    // The attributes of the single font tag, with character references already resolved.
    QMap<QString, QString> fontAttributes;
    // The names of the start tags met inside the font element, in the order they appear.
    QStringList styleTags;
    // Set by any meta tag whose charset is utf-8, in any letter case.
    bool declaresUtf8 = false;
};

bool isAsciiLetter(QChar character) {
    const char16_t code = character.unicode();
    return (code >= u'a' && code <= u'z') || (code >= u'A' && code <= u'Z');
}

bool isHtmlSpace(QChar character) {
    return character == QLatin1Char(' ') || character == QLatin1Char('\t') ||
           character == QLatin1Char('\n') || character == QLatin1Char('\r') ||
           character == QLatin1Char('\f');
}

// Reads a page as HTML's tokenizer does, but refuses what a page the program
// writes never needs: comments, unquoted attributes, and any "<" or "&" that
// starts no tag or character reference, which a browser might read either
// way. The end tags must close the open elements in order.
class StrictReader {
public:
    explicit StrictReader(const QString& page) : page(page) {}

    // Reads the doctype, then a tag or a run of text at a time until the page ends. The page is
    // refused if an element is still open or the font element never closed.
    std::optional<ReadPage> read() {
        if (!readDoctype())
            return std::nullopt;
        while (position < page.size()) {
            const bool read = page.at(position) == QLatin1Char('<') ? readTag() : readText();
            if (!read)
                return std::nullopt;
        }
        if (!openElements.isEmpty() || inFont)
            return std::nullopt;
        return result;
    }

private:
    bool readDoctype() {
        skipSpaces();
        const QLatin1String doctype("<!DOCTYPE html>");
        // Leading whitespace is skipped and the letter case is ignored, but the spelling must be
        // exact: "<!doctype html>" passes, while "<!DOCTYPE  html>" with two spaces does not.
        if (!QStringView(page).mid(position).startsWith(doctype, Qt::CaseInsensitive))
            return false;
        position += doctype.size();
        return true;
    }

    void skipSpaces() {
        while (position < page.size() && isHtmlSpace(page.at(position)))
            ++position;
    }

    // Reads letters, digits and hyphens, lower-casing them. It returns an empty name when the
    // first character is none of these, and the callers treat that as a failure.
    QString readName() {
        QString name;
        while (position < page.size() &&
               (isAsciiLetter(page.at(position)) || page.at(position).isDigit() ||
                page.at(position) == QLatin1Char('-')))
            name += page.at(position++).toLower();
        return name;
    }

    // "&" and a reference a browser reads the same in text and attributes.
    std::optional<QString> readReference() {
        // A reference runs from "&" to the next ";", wherever that is. A "&" with no ";" after it
        // therefore fails. For "&#x41;" the reference is "#x41", the code is 0x41 and the result
        // is "A". Zero, codes past 0x10FFFF and surrogates are refused, as are names other than
        // these four.
        const qsizetype end = page.indexOf(QLatin1Char(';'), position);
        if (end < 0)
            return std::nullopt;
        const QString reference = page.mid(position + 1, end - position - 1);
        position = end + 1;
        static const QMap<QString, QString> named{{QStringLiteral("lt"), QStringLiteral("<")},
                                                  {QStringLiteral("gt"), QStringLiteral(">")},
                                                  {QStringLiteral("amp"), QStringLiteral("&")},
                                                  {QStringLiteral("quot"), QStringLiteral("\"")}};
        if (named.contains(reference))
            return named.value(reference);
        bool isNumber = false;
        const uint code = reference.startsWith(QLatin1String("#x"), Qt::CaseInsensitive)
                              ? reference.mid(2).toUInt(&isNumber, 16)
                          : reference.startsWith(QLatin1Char('#'))
                              ? reference.mid(1).toUInt(&isNumber)
                              : 0;
        if (!isNumber || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        const char32_t character = code;
        return QString::fromUcs4(&character, 1);
    }

    // Where the text goes depends on the state. Inside the font element it builds up the current
    // line, line ends included, for the tag handlers to check. Directly inside title it becomes
    // the title. Anywhere else only whitespace is allowed.
    bool readText() {
        QString text;
        while (position < page.size() && page.at(position) != QLatin1Char('<')) {
            if (page.at(position) == QLatin1Char('&')) {
                const std::optional<QString> character = readReference();
                if (!character)
                    return false;
                text += *character;
            } else {
                text += page.at(position++);
            }
        }
        if (inFont) {
            lineText += text;
            return true;
        }
        // QStringList::endsWith looks only at the innermost open element.
        if (openElements.endsWith(QStringLiteral("title"))) {
            result.title += text;
            return true;
        }
        return std::all_of(text.begin(), text.end(), isHtmlSpace);
    }

    std::optional<QMap<QString, QString>> readAttributes() {
        QMap<QString, QString> attributes;
        while (true) {
            // The start is taken before spaces are skipped, so that the check below can tell
            // whether whitespace separated this attribute from the name or the one before it.
            const qsizetype start = position;
            skipSpaces();
            if (position < page.size() && page.at(position) == QLatin1Char('>')) {
                ++position;
                return attributes;
            }
            // Attributes stand apart from the name and from one another.
            const bool spaced = position > start;
            const QString name = readName();
            // An attribute is refused if it repeats a name, if it has spaces around "=", or if its
            // value is not in double quotes that follow "=" at once.
            if (!spaced || name.isEmpty() || attributes.contains(name) ||
                position + 1 >= page.size() || page.at(position) != QLatin1Char('=') ||
                page.at(position + 1) != QLatin1Char('"'))
                return std::nullopt;
            position += 2;
            QString value;
            while (position < page.size() && page.at(position) != QLatin1Char('"')) {
                if (page.at(position) == QLatin1Char('&')) {
                    const std::optional<QString> character = readReference();
                    if (!character)
                        return std::nullopt;
                    value += *character;
                } else {
                    // A browser reads a zero in a value as the replacement character.
                    value += page.at(position) == QChar(u'\0') ? QChar(QChar::ReplacementCharacter)
                                                               : page.at(position);
                    ++position;
                }
            }
            // A value that reaches the end of the page without its closing quote fails.
            if (position == page.size())
                return std::nullopt;
            ++position;
            attributes.insert(name, value);
        }
    }

    // The reader takes only the listed names. An end tag must close the innermost open element.
    // "</br>" always fails, because br is never pushed onto the open elements.
    bool readTag() {
        ++position;
        const bool isEnd = position < page.size() && page.at(position) == QLatin1Char('/');
        if (isEnd)
            ++position;
        if (position == page.size() || !isAsciiLetter(page.at(position)))
            return false;
        const QString name = readName();
        static const QSet<QString> elements{"html", "head", "meta", "title", "body",
                                            "font", "b",    "i",    "u",     "strike"};
        static const QSet<QString> voidElements{"br", "meta"};
        if (!elements.contains(name) && !voidElements.contains(name))
            return false;
        if (isEnd) {
            skipSpaces();
            if (position == page.size() || page.at(position) != QLatin1Char('>') ||
                openElements.isEmpty() || openElements.last() != name)
                return false;
            ++position;
            openElements.removeLast();
            return endTagInFont(name);
        }
        const std::optional<QMap<QString, QString>> attributes = readAttributes();
        if (!attributes)
            return false;
        if (name == QLatin1String("meta") &&
            attributes->value(QStringLiteral("charset"))
                    .compare(QLatin1String("utf-8"), Qt::CaseInsensitive) == 0)
            result.declaresUtf8 = true;
        // Void elements (br, meta) are never pushed, so they need no end tag.
        if (!voidElements.contains(name))
            openElements.append(name);
        return startTagInFont(name, *attributes);
    }

    // Every line's text follows the line end that ends the line of markup
    // before it, and ends at its <br>.
    bool startTagInFont(const QString& name, const QMap<QString, QString>& attributes) {
        // The font tag has already been pushed, so the open list equal to exactly html, body, font
        // means font sits directly in body and opens once.
        if (name == QLatin1String("font")) {
            if (inFont || openElements != QStringList{"html", "body", "font"})
                return false;
            inFont = true;
            result.fontAttributes = attributes;
            return true;
        }
        // Any tag other than br is allowed outside the font element, but a br there is refused.
        if (!inFont)
            return name != QLatin1String("br");
        if (name == QLatin1String("br")) {
            // With lineText "\r\nab", the line read is "ab". Text that does not start with CR LF
            // breaks the line-per-markup-line layout.
            if (!lineText.startsWith(lineEnd))
                return false;
            result.lines.append(lineText.mid(lineEnd.size()));
            lineText.clear();
            return true;
        }
        // A style tag inside font may follow only an empty run of text or a single CR LF.
        result.styleTags.append(name);
        return endsMarkupLine();
    }

    // Inside font, every end tag, including the end tag of font itself, is held to the same rule,
    // and font's end tag clears inFont first.
    bool endTagInFont(const QString& name) {
        if (!inFont)
            return true;
        if (name == QLatin1String("font"))
            inFont = false;
        return endsMarkupLine();
    }

    // Between tags of markup only the line ends of the file may stand.
    bool endsMarkupLine() {
        // This also discards the text, so text is never counted both as markup spacing and as a
        // line.
        const bool onlyALineEnd = lineText.isEmpty() || lineText == lineEnd;
        lineText.clear();
        return onlyALineEnd;
    }

    const QString lineEnd = QStringLiteral("\r\n");
    // Holds only a reference, so the reader must not outlive the string it was built on.
    const QString& page;
    qsizetype position = 0;
    QStringList openElements;
    bool inFont = false;
    QString lineText;
    ReadPage result;
};

} // namespace

// QFont and font metrics need the GUI application, so it starts once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startOffscreenGui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // At least the five setting bytes are required, and the text after them may be empty.
    if (size < settingBytes || size > largestInput)
        return 0;
    const QString face = faces().at(data[1] % faces().size());
    QFont font(face);
    // The low four bits of data[0] pick the styles, and the high four pick the size. For data[0] =
    // 0xA5, bold and underline are set and the size is 1 + 10 * 3 = 31 points. Sizes therefore
    // range from 1 to 46.
    font.setBold(data[0] & 1);
    font.setItalic(data[0] & 2);
    font.setUnderline(data[0] & 4);
    font.setStrikeOut(data[0] & 8);
    font.setPointSize(1 + (data[0] >> 4) * 3);
    // data[2], data[3] and data[4] give the red, green and blue values.
    const QColor colour(data[2], data[3], data[4]);
    const QStringList lines = textBoxLines(QString::fromUtf8(
        reinterpret_cast<const char*>(data + settingBytes), qsizetype(size - settingBytes)));

    const QByteArray bytes = htmlFileBytes(worksheetHtmlLines(lines, font, colour));
    // With a stateless decoder, hasError reports any invalid sequence in the whole byte array.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString page = utf8.decode(bytes);
    require(!utf8.hasError(), "the page is UTF-8");
    const std::optional<ReadPage> read = StrictReader(page).read();
    require(read.has_value(), "the page reads as HTML whose tags nest");
    require(read->declaresUtf8, "the page declares UTF-8");
    require(read->title == QLatin1String("Tallimo"), "the page's title is the program's name");
    // The readback is compared with the very list passed to the export, so the lines must come
    // back exactly as given.
    require(read->lines == lines, "every line of the text reads back as it was typed");

    const QString readFace = read->fontAttributes.value(QStringLiteral("face"));
    // Either kind of fallback is accepted after the family, and the family is compared after
    // escaping has been undone.
    require(readFace == font.family() + QLatin1String(", sans-serif") ||
                readFace == font.family() + QLatin1String(", monospace"),
            "the page names the font's face and a kind of face");
    // The colour must be in upper-case hex. For example, (255, 0, 16) must appear as "#FF0010".
    require(read->fontAttributes.value(QStringLiteral("color")) ==
                QString::asprintf("#%02X%02X%02X", colour.red(), colour.green(), colour.blue()),
            "the page gives the colour");
    // toInt gives 0 for a missing or non-numeric value, and the range check then fails on it.
    const int htmlSize = read->fontAttributes.value(QStringLiteral("size")).toInt();
    require(htmlSize >= 1 && htmlSize <= 6, "the page gives a font size of 1 to 6");
    // The expected order is b, i, u, strike, and styleTags must match it exactly, with no tag
    // repeated or missing.
    QStringList styles;
    if (font.bold())
        styles << QStringLiteral("b");
    if (font.italic())
        styles << QStringLiteral("i");
    if (font.underline())
        styles << QStringLiteral("u");
    if (font.strikeOut())
        styles << QStringLiteral("strike");
    require(read->styleTags == styles, "the page shows the font's style");
    return 0;
}
