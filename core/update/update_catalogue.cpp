// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/update_catalogue.h"

namespace {

const QChar fieldSeparator = QLatin1Char('-');
const QChar entrySeparator = QLatin1Char(':');

bool containsControlCharacter(const QString& text) {
    for (const QChar character : text) {
        if (character.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

} // namespace

QString entryField(const QString& entry, int n) {
    if (n < 1 || n > 3)
        return QString();
    qsizetype start = 0;
    for (int field = 1; field < n; ++field) {
        const qsizetype separator = entry.indexOf(fieldSeparator, start + 1);
        if (separator < 0)
            return QString();
        start = separator + 1;
    }
    if (n == 3)
        return entry.mid(start);
    const qsizetype end = entry.indexOf(fieldSeparator, start + 1);
    return end < 0 ? entry.mid(start) : entry.mid(start, end - start);
}

bool isSafeFileName(const QString& fileName) {
    return !fileName.isEmpty() && fileName != QLatin1String(".") &&
           !fileName.contains(QLatin1Char('/')) && !fileName.contains(QLatin1Char('\\')) &&
           !fileName.contains(QLatin1String("..")) && !fileName.contains(QLatin1Char(':')) &&
           !containsControlCharacter(fileName);
}

bool isWellFormedEntry(const QString& entry) {
    const QString kind = entry.section(fieldSeparator, 0, 0);
    const QString name = entry.section(fieldSeparator, 1, 1);
    return entry.count(fieldSeparator) >= 2 && !kind.isEmpty() && !name.isEmpty() &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           isSafeFileName(entryField(entry, 3));
}

QStringList arrangeUpdates(const QString& catalogue, const InstalledTest& isInstalled) {
    QStringList offered;
    for (const QString& entry : catalogue.split(entrySeparator)) {
        if (isWellFormedEntry(entry) && !isInstalled(entryField(entry, 2), entryField(entry, 3)))
            offered.append(entry);
    }
    return offered;
}
