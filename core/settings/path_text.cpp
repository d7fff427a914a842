// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/path_text.h"

namespace {

// On Windows a drive colon also ends the folder part, so "C:file.txt" has the file name
// "file.txt".
bool isSeparator(QChar character, PathStyle style) {
    if (style == PathStyle::Posix)
        return character == QLatin1Char('/');
    return character == QLatin1Char('\\') || character == QLatin1Char('/') ||
           character == QLatin1Char(':');
}

// The position just after the last separator, 0 when there is none.
qsizetype fileNameStart(const QString& path, PathStyle style) {
    // The scan runs backwards so the last separator wins. For "a/b/c.wav" the last "/" is at index
    // 3, which gives 4.
    for (qsizetype position = path.size(); position > 0; --position) {
        if (isSeparator(path.at(position - 1), style))
            return position;
    }
    return 0;
}

} // namespace

// Only the ASCII letters A-Z are lowered; every other letter keeps its case.
QString shownPath(const QString& path, PathStyle style) {
    if (style == PathStyle::Posix)
        return path;
    QString shown = path;
    for (QChar& character : shown) {
        if (character == QLatin1Char('/'))
            character = QLatin1Char('\\');
        else if (character >= QLatin1Char('A') && character <= QLatin1Char('Z'))
            character = QChar(character.unicode() + ('a' - 'A'));
    }
    return shown;
}

QString fileNamePart(const QString& path, PathStyle style) {
    return path.mid(fileNameStart(path, style));
}

QString folderPart(const QString& path, PathStyle style) {
    const qsizetype start = fileNameStart(path, style);
    // For the Posix path "/x" the only separator is the root, and chopping it would leave an empty
    // folder, so "/" is kept.
    if (start == 1 && style == PathStyle::Posix)
        return path.left(1);
    const QString folder = path.left(start);
    // Only one trailing separator is removed: Windows "C:\x" gives "C:", and "C:x" gives "C:" as
    // it is, because a colon is never chopped.
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder.chopped(1);
    return folder;
}
