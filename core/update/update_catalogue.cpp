// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/update_catalogue.h"

#include "core/language/language_lines.h"
#include "core/settings/settings.h"
#include "core/settings/settings_store.h"

#include <QStringList>
#include <algorithm>

namespace {

// Fields are split on "-" inside an entry; entries are split on ":" in the raw bytes, before any
// decoding.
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
    // The stem is the text before the first dot: "com1.txt.bak" gives "com1".
    QString stem = fileName.section(QLatin1Char('.'), 0, 0);
    while (stem.endsWith(QLatin1Char(' ')))
        stem.chop(1);
    stem = stem.toUpper();
    static const QStringList devices{QStringLiteral("CON"), QStringLiteral("PRN"),
                                     QStringLiteral("AUX"), QStringLiteral("NUL")};
    if (devices.contains(stem))
        return true;
    // Only a four-letter stem can be a port name, so "COM10" passes here as no device.
    if (stem.size() != 4 ||
        !(stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))))
        return false;
    const QChar number = stem.back();
    // Windows also takes the superscript digits one to three as port numbers, so "LPT²" is refused
    // like "LPT2".
    return (number >= QLatin1Char('0') && number <= QLatin1Char('9')) || number == u'\u00B9' ||
           number == u'\u00B2' || number == u'\u00B3';
}

// Any other kind field, such as "01" or "3", gives Unknown.
UpdateKind kindOf(const QString& kindField) {
    if (kindField == QLatin1String("1"))
        return UpdateKind::LanguagePack;
    if (kindField == QLatin1String("2"))
        return UpdateKind::Background;
    return UpdateKind::Unknown;
}

bool isOneOf(const QString& text, const QStringList& words) {
    return std::any_of(words.cbegin(), words.cend(), [&text](const QString& word) {
        return text.compare(word, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

// Each separator is searched from one past its field's start, so a field keeps its first character
// even when it is "-". Example: "1-English-en-gb.lng" gives "1", "English" and "en-gb.lng", the
// third field running to the end.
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
    // The folder names "." and ".." fail the trailing-dot and ".." tests, and ".." is refused
    // anywhere, so "a..b" is refused too.
    return !fileName.isEmpty() && !fileName.contains(QLatin1String("..")) &&
           !fileName.endsWith(QLatin1Char('.')) && !fileName.endsWith(QLatin1Char(' ')) &&
           !containsControlCharacter(fileName) && !isWindowsDeviceName(fileName);
}

bool isProgramOwnFile(const QString& fileName) {
    // "Tallimo-Fix.DLL" gives stem "tallimo-fix" and extension ".dll", a plugin name;
    // "tallimo.tar.gz" has extension ".tar.gz" and is not one.
    const QString lower = fileName.toLower();
    const QString stem = lower.section(QLatin1Char('.'), 0, 0);
    const QString extension = lower.mid(stem.size());
    static const QStringList programExtensions{QString(), QStringLiteral(".exe"),
                                               QStringLiteral(".so"), QStringLiteral(".dll"),
                                               QStringLiteral(".dylib")};
    const bool programOrPlugin =
        (stem == QLatin1String("tallimo") || stem.startsWith(QLatin1String("tallimo-"))) &&
        programExtensions.contains(extension);
    // "answers.sqlite-wal" counts, since the extension need only start with ".sqlite".
    const bool answerLog =
        stem.startsWith(QLatin1String("answers")) && extension.startsWith(QLatin1String(".sqlite"));
    const QString settingsFile = SettingsStore::application;
    return programOrPlugin || answerLog ||
           isOneOf(fileName,
                   {settingsFile + QStringLiteral(".conf"), settingsFile + QStringLiteral(".ini")});
}

bool isWellFormedEntry(const QString& entry) {
    const QString kind = entry.section(fieldSeparator, 0, 0);
    const QString name = entry.section(fieldSeparator, 1, 1);
    const QString fileName = entryField(entry, 3);
    // Kind and name come from section, which gives an empty field where two separators meet, so an
    // entry whose kind or name would start with "-" is refused; for the entries left, entryField
    // reads the same kind and name.
    return entry.count(fieldSeparator) >= 2 && !kind.isEmpty() && !name.isEmpty() &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !isUpdateSettingKey(name) && isSafeFileName(fileName) && !isProgramOwnFile(fileName);
}

QList<CatalogueEntry> arrangeUpdates(const QByteArray& catalogue,
                                     const InstalledTest& isInstalled) {
    QList<CatalogueEntry> offered;
    // split keeps empty pieces, such as one after a trailing ":", and they fail the well-formed
    // test.
    for (const QByteArray& bytes : catalogue.split(entrySeparator)) {
        const QString entry = decodeWindows1252(bytes);
        if (!isWellFormedEntry(entry))
            continue;
        const QString name = entryField(entry, 2);
        const QString fileName = entryField(entry, 3);
        if (isInstalled(name, fileName))
            continue;
        // One character for each byte: the file name's bytes end the entry as
        // its characters do.
        offered.append({kindOf(entryField(entry, 1)), name, fileName, bytes.last(fileName.size()),
                        std::nullopt, false});
    }
    return offered;
}

QList<CatalogueEntry> arrangeSignedUpdates(const QByteArray& catalogue,
                                           const UpdateManifest& manifest,
                                           const InstalledTest& isInstalled,
                                           const SignedInstallLookUp& signedInstall) {
    QList<CatalogueEntry> offered;
    // The lambda lets every well-formed entry through, installed or not, so that an installed item
    // can be compared with the signed list below.
    for (CatalogueEntry& entry :
         arrangeUpdates(catalogue, [](const QString&, const QString&) { return false; })) {
        // The file name must match the signed list's exactly, case included; an entry the list
        // does not name is left out.
        const SignedFile* signedFile = manifest.find(entry.fileName);
        if (!signedFile)
            continue;
        if (isInstalled(entry.name, entry.fileName)) {
            // The record holds version and hash, so a change in either makes the item newer; an
            // item installed without a record reads empty and never matches.
            if (signedInstall(entry.fileName) == signedInstallRecord(*signedFile))
                continue;
            entry.newer = true;
        }
        entry.signedFile = *signedFile;
        offered.append(std::move(entry));
    }
    return offered;
}
