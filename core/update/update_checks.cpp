// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/update_checks.h"

#include "core/language/language_lines.h"

#include <QStringList>
#include <algorithm>

namespace {

// A server that has no pack to give often answers with a web page instead: an
// error page, a captive portal's login, a "Sorry, nothing here".
bool looksLikeMarkup(const QStringList& lines) {
    // Only the first line that is not blank decides, so blank lines before a page's first tag do
    // not hide it.
    for (const QString& line : lines) {
        const QStringView text = QStringView(line).trimmed();
        if (!text.isEmpty())
            return text.startsWith(QLatin1Char('<'));
    }
    return false;
}

// Tab is allowed; every other character of Unicode category Cc is refused.
bool isControlCharacter(QChar character) {
    return character.category() == QChar::Other_Control && character != QLatin1Char('\t');
}

} // namespace

QString languagePackProblem(QByteArrayView bytes) {
    const QStringList lines = languagePackLines(bytes);
    const QString notAPack = QStringLiteral("not a language pack: ");
    // The checks run in this order, so a web page is named as one even when it is also too short.
    if (looksLikeMarkup(lines))
        return notAPack + QStringLiteral("it looks like a web page");
    if (lines.size() < linesOfAPublishedPack)
        return notAPack +
               QStringLiteral("only %1 of %2 lines").arg(lines.size()).arg(linesOfAPublishedPack);
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString& line = lines.at(index);
        // Reported line numbers count from 1, and on one line length is reported before a control
        // character.
        if (line.size() > longestPackLine)
            return notAPack + QStringLiteral("line %1 is longer than %2 characters")
                                  .arg(index + 1)
                                  .arg(longestPackLine);
        if (std::any_of(line.cbegin(), line.cend(), isControlCharacter))
            return notAPack + QStringLiteral("a control character in line %1").arg(index + 1);
    }
    return QString();
}
