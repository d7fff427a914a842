// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/worksheet/worksheet_export.h"

#include "core/settings/stored_names.h"

#include <QColor>
#include <QFileInfo>
#include <QFontDatabase>
#include <array>

namespace {

// One style a font may have and the tags that show it; isSet points at the QFont getter that tells
// whether the font has that style, so one loop can test all four.
struct StyleTag {
    bool (QFont::*isSet)() const;
    QString opening;
    QString closing;
};

// Opened in this order and closed in the reverse one, so the tags nest.
const std::array<StyleTag, 4> styleTags{{
    {&QFont::bold, QStringLiteral("<b>"), QStringLiteral("</b>")},
    {&QFont::italic, QStringLiteral("<i>"), QStringLiteral("</i>")},
    {&QFont::underline, QStringLiteral("<u>"), QStringLiteral("</u>")},
    {&QFont::strikeOut, QStringLiteral("<strike>"), QStringLiteral("</strike>")},
}};

// Both names of the forced break, for browsers old and new.
const QString pageBreak =
    QStringLiteral("<div style=\"page-break-before: always; break-before: page\"></div>");

// The extension a name without one gets for a save filter; the Pdf case leaves the switch and
// takes the final return.
QString extensionOf(SaveFormat format) {
    switch (format) {
    case SaveFormat::Html:
        return QStringLiteral("htm");
    case SaveFormat::Text:
        return QStringLiteral("txt");
    case SaveFormat::Pdf:
        break;
    }
    return QStringLiteral("pdf");
}

// Every line is followed by CR LF, the last one too; the reserved length counts two characters for
// each line's CR LF, so ["ab", ""] needs 6.
QString crLfText(const QStringList& lines) {
    QString text;
    qsizetype length = 0;
    for (const QString& line : lines)
        length += line.size() + 2;
    text.reserve(length);
    for (const QString& line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The fractional point size is rounded before it picks an HTML size, so 10.5 points gives 11 and
// then size 3.
int pointSize(const QFont& font) {
    return qRound(font.pointSizeF());
}

// A browser that lacks the font's face shows the page in a face of its kind.
QString faceList(const QFont& font) {
    // Whether the family is fixed-pitch chooses the generic fallback, so a page in a fixed-pitch
    // face stays fixed-pitch in a browser without it.
    const QString generic = QFontDatabase::isFixedPitch(font.family())
                                ? QStringLiteral("monospace")
                                : QStringLiteral("sans-serif");
    return font.family() + QStringLiteral(", ") + generic;
}

// Opens the font element that wraps the whole body; the face list is escaped because a family name
// may hold quotes or ampersands, and worksheetHtmlLines closes the element in its "</font></body>"
// line.
QString fontLine(const QFont& font, const QColor& colour) {
    return QStringLiteral("<font face=") + quoted(faceList(font).toHtmlEscaped()) +
           QStringLiteral(" size=") + quoted(QString::number(htmlFontSize(pointSize(font)))) +
           QStringLiteral(" color=") + quoted(htmlColour(fromQColor(colour))) + QLatin1Char('>');
}

} // namespace

QStringList textBoxLines(const QString& plainText) {
    if (plainText.isEmpty())
        return {};
    // Splitting "a\nb\n" gives ["a", "b", ""], so the trailing empty entry is dropped to give
    // ["a", "b"]; "a\n\n" keeps one empty line. The empty-text check comes first because splitting
    // "" gives one empty line.
    QStringList lines = plainText.split(QLatin1Char('\n'));
    if (lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

bool savesAsHtml(const QString& path) {
    const QString lowered = path.toLower();
    return lowered.endsWith(QStringLiteral("htm")) || lowered.endsWith(QStringLiteral("html"));
}

SaveTarget saveTarget(const QString& chosenPath, SaveFormat chosenFilter) {
    // Only the file name is looked at, so a dot in a folder name does not count as an extension:
    // "work.d/sheet" with the Pdf filter gives "work.d/sheet.pdf".
    if (!QFileInfo(chosenPath).fileName().contains(QLatin1Char('.')))
        return {chosenPath + QLatin1Char('.') + extensionOf(chosenFilter), chosenFilter};
    // HTML is tested before PDF, and both tests ignore case, so "Sheet.HTM" is saved as HTML.
    if (savesAsHtml(chosenPath))
        return {chosenPath, SaveFormat::Html};
    if (chosenPath.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return {chosenPath, SaveFormat::Pdf};
    return {chosenPath, SaveFormat::Text};
}

// Sizes under 9 points give 1, and sizes above 18 give 6; 12 points gives 3.
int htmlFontSize(int points) {
    if (points < 9)
        return 1;
    if (points <= 10)
        return 2;
    if (points <= 12)
        return 3;
    if (points <= 14)
        return 4;
    if (points <= 18)
        return 5;
    return 6;
}

QString htmlColour(ColourValue colour) {
    const QString hex = QString::number(static_cast<quint32>(colour), 16)
                            .toUpper()
                            .rightJustified(6, QLatin1Char('0'));
    // The digits are reversed in pairs to turn BBGGRR into RRGGBB: 0x0000FF pads to "0000FF" and
    // becomes "#FF0000".
    return QLatin1Char('#') + hex.mid(4, 2) + hex.mid(2, 2) + hex.mid(0, 2);
}

QStringList worksheetHtmlLines(const QStringList& lines, const QFont& font, const QColor& colour,
                               qsizetype newPageLine) {
    QString openingTags;
    QString closingTags;
    // Opening tags are appended and closing ones prepended, so bold and italic give "<b><i>" and
    // "</i></b>".
    for (const StyleTag& tag : styleTags) {
        if ((font.*tag.isSet)()) {
            openingTags += tag.opening;
            closingTags.prepend(tag.closing);
        }
    }

    QStringList page{
        QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta charset=\"utf-8\">"),
        QStringLiteral("<title>Tallimo</title>"),
        QStringLiteral("<meta name=\"GENERATOR\" content=\"%1\">").arg(worksheetGeneratorName()),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        fontLine(font, colour),
    };
    // Room for the lines plus the fixed lines around them.
    page.reserve(lines.size() + 15);
    if (!openingTags.isEmpty())
        page.append(openingTags);
    for (qsizetype index = 0; index < lines.size(); ++index) {
        // The default of -1 never equals an index, so no break is added; the break goes right
        // before the line it starts a page with.
        if (index == newPageLine)
            page.append(pageBreak);
        page.append(lines.at(index).toHtmlEscaped() + QStringLiteral("<br>"));
    }
    if (!closingTags.isEmpty())
        page.append(closingTags);
    page << QStringLiteral("</font></body>") << QStringLiteral("</html>");
    return page;
}

QByteArray fileBytes(const QStringList& lines) {
    // Text files use the system's 8-bit encoding, while htmlFileBytes uses UTF-8 to match the
    // page's charset meta line.
    return crLfText(lines).toLocal8Bit();
}

QByteArray htmlFileBytes(const QStringList& lines) {
    return crLfText(lines).toUtf8();
}
