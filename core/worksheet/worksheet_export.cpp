// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/worksheet/worksheet_export.h"

#include <QColor>
#include <array>

namespace {

struct StyleTag {
    bool (QFont::*isSet)() const;
    QString opening;
    QString closing;
};

// The closing tags follow the same order as the opening ones.
const std::array<StyleTag, 4> styleTags{{
    {&QFont::bold, QStringLiteral("<b>"), QStringLiteral("</b>")},
    {&QFont::italic, QStringLiteral("<i>"), QStringLiteral("</i>")},
    {&QFont::underline, QStringLiteral("<u>"), QStringLiteral("</u>")},
    {&QFont::strikeOut, QStringLiteral("<strike>"), QStringLiteral("</strike>")},
}};

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

int pointSize(const QFont& font) {
    return qRound(font.pointSizeF());
}

QString fontLine(const QFont& font, const QColor& colour) {
    return QStringLiteral("<font face=") + quoted(font.family()) + QStringLiteral(" size=") +
           quoted(QString::number(htmlFontSize(pointSize(font)))) + QStringLiteral(" color=") +
           quoted(htmlColour(fromQColor(colour))) + QLatin1Char('>');
}

} // namespace

QStringList textBoxLines(const QString& plainText) {
    if (plainText.isEmpty())
        return {};
    QStringList lines = plainText.split(QLatin1Char('\n'));
    if (lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

bool savesAsHtml(const QString& path) {
    const QString lowered = path.toLower();
    return lowered.endsWith(QStringLiteral("htm")) || lowered.endsWith(QStringLiteral("html"));
}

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
    return QLatin1Char('#') + hex.mid(4, 2) + hex.mid(2, 2) + hex.mid(0, 2);
}

QStringList worksheetHtmlLines(const QStringList& lines, const QFont& font, const QColor& colour) {
    QString openingTags;
    QString closingTags;
    for (const StyleTag& tag : styleTags) {
        if ((font.*tag.isSet)()) {
            openingTags += tag.opening;
            closingTags += tag.closing;
        }
    }

    QStringList page{
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>Tallimo</title>"),
        QStringLiteral("<meta name=\"GENERATOR\" content=\"Tallimo 1.01\">"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        fontLine(font, colour),
    };
    page.reserve(lines.size() + 12);
    if (!openingTags.isEmpty())
        page.append(openingTags);
    for (const QString& line : lines)
        page.append(line + QStringLiteral("<br>"));
    if (!closingTags.isEmpty())
        page.append(closingTags);
    page << QStringLiteral("</font></body>") << QStringLiteral("</html>");
    return page;
}

QByteArray fileBytes(const QStringList& lines) {
    QString text;
    qsizetype length = 0;
    for (const QString& line : lines)
        length += line.size() + 2;
    text.reserve(length);
    for (const QString& line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text.toLocal8Bit();
}
