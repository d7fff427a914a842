// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/update_catalogue.h"

#include "core/language_lines.h"

#include <QStringList>

namespace {

const QChar fieldSeparator = QLatin1Char('-');
const char entrySeparator = ':';

bool containsControlCharacter(const QString& text) {
    for (const QChar character : text) {
        if (character.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// Windows opens a device for these names, whatever follows the first dot and
// however they are spelt; spaces before the dot do not count.
bool isWindowsDeviceName(const QString& fileName) {
    QString stem = fileName.section(QLatin1Char('.'), 0, 0);
    while (stem.endsWith(QLatin1Char(' ')))
        stem.chop(1);
    stem = stem.toUpper();
    static const QStringList devices{QStringLiteral("CON"), QStringLiteral("PRN"),
                                     QStringLiteral("AUX"), QStringLiteral("NUL")};
    if (devices.contains(stem))
        return true;
    if (stem.size() != 4 ||
        !(stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))))
        return false;
    const QChar number = stem.back();
    return (number >= QLatin1Char('0') && number <= QLatin1Char('9')) || number == u'\u00B9' ||
           number == u'\u00B2' || number == u'\u00B3';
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
    static const QString forbidden = QStringLiteral("/\\:<>\"|?*");
    for (const QChar character : forbidden) {
        if (fileName.contains(character))
            return false;
    }
    return !fileName.isEmpty() && !fileName.contains(QLatin1String("..")) &&
           !fileName.endsWith(QLatin1Char('.')) && !fileName.endsWith(QLatin1Char(' ')) &&
           !containsControlCharacter(fileName) && !isWindowsDeviceName(fileName);
}

bool isWellFormedEntry(const QString& entry) {
    const QString kind = entry.section(fieldSeparator, 0, 0);
    const QString name = entry.section(fieldSeparator, 1, 1);
    return entry.count(fieldSeparator) >= 2 && !kind.isEmpty() && !name.isEmpty() &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           isSafeFileName(entryField(entry, 3));
}

QList<CatalogueEntry> arrangeUpdates(const QByteArray& catalogue,
                                     const InstalledTest& isInstalled) {
    QList<CatalogueEntry> offered;
    for (const QByteArray& bytes : catalogue.split(entrySeparator)) {
        const QString entry = decodeWindows1252(bytes);
        const QString fileName = entryField(entry, 3);
        if (!isWellFormedEntry(entry) || isInstalled(entryField(entry, 2), fileName))
            continue;
        // One character for each byte: the file name's bytes end the entry as
        // its characters do.
        offered.append({entry, bytes.last(fileName.size())});
    }
    return offered;
}
