// SPDX-License-Identifier: GPL-3.0-or-later
// The update catalogue and the entry check, fed any bytes as an update site
// could send them.
#include "core/language/language_lines.h"
#include "core/settings/settings.h"
#include "core/update/update_catalogue.h"
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// The update window refuses a larger catalogue before it is read.
constexpr std::size_t largestInput = 4 * 1024 * 1024;

bool isAsciiLetterOrDigit(QChar character) {
    const char16_t code = character.unicode();
    return (code >= u'a' && code <= u'z') || (code >= u'A' && code <= u'Z') ||
           (code >= u'0' && code <= u'9');
}

bool isControl(QChar character) {
    const char16_t code = character.unicode();
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// The names Windows opens a device for, with any extension, in any case:
// the part before the first dot, less the spaces at its end, is one of them.
bool isReservedOnWindows(const QString& fileName) {
    QString stem = fileName.section(QLatin1Char('.'), 0, 0);
    while (stem.endsWith(QLatin1Char(' ')))
        stem.chop(1);
    QString upper;
    for (const QChar character : stem) {
        const char16_t code = character.unicode();
        upper += (code >= u'a' && code <= u'z') ? QChar(code - u'a' + u'A') : character;
    }
    if (upper == QLatin1String("CON") || upper == QLatin1String("PRN") ||
        upper == QLatin1String("AUX") || upper == QLatin1String("NUL"))
        return true;
    if (upper.size() != 4 ||
        !(upper.startsWith(QLatin1String("COM")) || upper.startsWith(QLatin1String("LPT"))))
        return false;
    const char16_t number = upper.back().unicode();
    return (number >= u'0' && number <= u'9') || number == u'\u00B9' || number == u'\u00B2' ||
           number == u'\u00B3';
}

// A file name that may be written into the download and program folders on
// every desktop, by the rules the update site is told.
bool staysInItsFolder(const QString& fileName) {
    if (fileName.isEmpty() || fileName == QLatin1String(".") ||
        fileName.contains(QLatin1String("..")) || fileName.endsWith(QLatin1Char('.')) ||
        fileName.endsWith(QLatin1Char(' ')) || isReservedOnWindows(fileName))
        return false;
    for (const QChar character : fileName) {
        if (isControl(character) || QStringLiteral("/\\:<>\"|?*").contains(character))
            return false;
    }
    return true;
}

// A name of letters, digits and single dots inside it: nothing any rule
// refuses, unless it names a device.
bool isPlainFileName(const QString& fileName) {
    if (fileName.isEmpty() || fileName.startsWith(QLatin1Char('.')) ||
        fileName.endsWith(QLatin1Char('.')) || fileName.contains(QLatin1String("..")) ||
        isReservedOnWindows(fileName))
        return false;
    for (const QChar character : fileName) {
        if (!isAsciiLetterOrDigit(character) && character != QLatin1Char('.'))
            return false;
    }
    return true;
}

// "kind-name-file" with a kind of letters and digits, a name of letters,
// digits and spaces that is not a fixed setting's key, and a plain file name
// that is not one of the program's own: an entry every site may offer.
bool isPlainEntry(const QString& entry) {
    const QStringList fields = entry.split(QLatin1Char('-'));
    if (fields.size() != 3 || fields.at(0).isEmpty() || fields.at(1).isEmpty() ||
        !isPlainFileName(fields.at(2)) || isProgramOwnFile(fields.at(2)) ||
        isUpdateSettingKey(fields.at(1)))
        return false;
    for (const QChar character : fields.at(0) + fields.at(1)) {
        if (!isAsciiLetterOrDigit(character) && character != QLatin1Char(' '))
            return false;
    }
    return !fields.at(0).contains(QLatin1Char(' '));
}

// One character for each byte: ASCII and the Latin-1 bytes as themselves,
// the others as some character past ASCII.
bool decodesAs(QByteArrayView bytes, const QString& text) {
    if (bytes.size() != text.size())
        return false;
    for (qsizetype index = 0; index < bytes.size(); ++index) {
        const auto byte = static_cast<unsigned char>(bytes[index]);
        const char16_t code = text.at(index).unicode();
        const bool sameByte = byte < 0x80 || byte >= 0xA0;
        if ((sameByte && code != byte) || (!sameByte && code < 0x80))
            return false;
    }
    return true;
}

// The kind an entry of this kind field offers.
UpdateKind expectedKind(const QString& kindField) {
    if (kindField == QLatin1String("1"))
        return UpdateKind::LanguagePack;
    if (kindField == QLatin1String("2"))
        return UpdateKind::Background;
    return UpdateKind::Unknown;
}

// Whether an entry as written is one the check passes and reads as this
// offered entry's kind, name and file name. A malformed entry may read as
// the same name and file name as a well-formed one after it, so only a
// well-formed one can be the entry offered: an offered entry that matches
// none fails the order check below.
bool isWrittenAs(const QString& written, const CatalogueEntry& entry) {
    return isWellFormedEntry(written) && expectedKind(entryField(written, 1)) == entry.kind &&
           entryField(written, 2) == entry.name && entryField(written, 3) == entry.fileName;
}

// The catalogue's entries as its bytes hold them, split on ":".
QList<QByteArrayView> entryBytes(QByteArrayView catalogue) {
    QList<QByteArrayView> entries;
    qsizetype start = 0;
    for (qsizetype index = 0; index <= catalogue.size(); ++index) {
        if (index == catalogue.size() || catalogue[index] == ':') {
            entries.append(catalogue.sliced(start, index - start));
            start = index + 1;
        }
    }
    return entries;
}

void checkOfferedEntries(const QByteArray& catalogue, const QList<CatalogueEntry>& offered) {
    const QList<QByteArrayView> entries = entryBytes(catalogue);
    QList<bool> isOffered(entries.size(), false);
    qsizetype next = 0;
    for (const CatalogueEntry& entry : offered) {
        while (next < entries.size() && !isWrittenAs(decodeWindows1252(entries.at(next)), entry))
            ++next;
        require(next < entries.size(),
                "entries are offered in catalogue order, as written, each passing the entry check");
        isOffered[next] = true;
        const QByteArrayView written = entries.at(next++);
        const QString text = decodeWindows1252(written);

        const QString kind = entryField(text, 1);
        const QString& name = entry.name;
        const QString& fileName = entry.fileName;
        require(kind + QLatin1Char('-') + name + QLatin1Char('-') + fileName == text,
                "kind, name and file name rebuild the entry");
        require(!kind.isEmpty() && !name.isEmpty() && !kind.contains(QLatin1Char('-')) &&
                    !name.contains(QLatin1Char('-')),
                "an offered entry has a kind and a name without a dash");
        require(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')),
                "an offered entry's name holds no folder separator");
        require(staysInItsFolder(fileName), "an offered entry's file name stays in its folder");
        require(written.endsWith(entry.fileNameBytes) && decodesAs(entry.fileNameBytes, fileName),
                "the file name's bytes are the end of the entry as written");
    }
    for (qsizetype index = 0; index < entries.size(); ++index) {
        require(isOffered.at(index) || !isPlainEntry(decodeWindows1252(entries.at(index))),
                "a plain entry is offered");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > largestInput)
        return 0;
    const QByteArray catalogue(reinterpret_cast<const char*>(data), qsizetype(size));

    const QString asOneName = decodeWindows1252(catalogue);
    require(!isSafeFileName(asOneName) || staysInItsFolder(asOneName),
            "a safe file name stays in its folder");
    require(!isPlainFileName(asOneName) || isSafeFileName(asOneName), "a plain file name is safe");

    const QList<CatalogueEntry> offered =
        arrangeUpdates(catalogue, [](const QString&, const QString&) { return false; });
    checkOfferedEntries(catalogue, offered);

    // Leaving out what is installed keeps the rest as it was, and only the
    // entries that pass the check are looked up, in catalogue order.
    QList<CatalogueEntry> expected;
    QStringList expectedLookUps;
    for (const CatalogueEntry& entry : offered) {
        expectedLookUps << entry.name << entry.fileName;
        if (entry.name.size() % 2 == 0)
            expected.append(entry);
    }
    QStringList lookUps;
    const QList<CatalogueEntry> notInstalled =
        arrangeUpdates(catalogue, [&lookUps](const QString& name, const QString& fileName) {
            lookUps << name << fileName;
            return name.size() % 2 != 0;
        });
    require(lookUps == expectedLookUps, "each offered entry is looked up once, in order");
    require(notInstalled.size() == expected.size() &&
                std::equal(notInstalled.begin(), notInstalled.end(), expected.begin(),
                           [](const CatalogueEntry& left, const CatalogueEntry& right) {
                               return left.kind == right.kind && left.name == right.name &&
                                      left.fileName == right.fileName &&
                                      left.fileNameBytes == right.fileNameBytes;
                           }),
            "installed items are left out and the others keep their order");
    return 0;
}
