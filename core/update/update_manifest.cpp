// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/update_manifest.h"

#include "core/error.h"
#include "core/update/update_catalogue.h"
#include "core/update/update_checks.h"
#include "core/update/update_signature.h"

#include <QSet>
#include <QStringDecoder>
#include <algorithm>

namespace {

// A SHA-256 is 32 bytes, two hex digits each.
constexpr qsizetype hashHexDigits = 64;

bool isLowerHex(QByteArrayView text) {
    return std::all_of(text.begin(), text.end(), [](char character) {
        return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'f');
    });
}

// A count written in decimal digits only, with no leading zero, from 1 to
// `largest`; 0 when it is not one.
qint64 positiveCount(QByteArrayView text, qint64 largest) {
    // At most 18 digits keeps the number below the largest qint64, so toLongLong cannot overflow;
    // refusing a leading zero gives each count one spelling, "7" and never "007".
    if (text.isEmpty() || text.size() > 18 || text.front() == '0' ||
        !std::all_of(text.begin(), text.end(),
                     [](char character) { return character >= '0' && character <= '9'; }))
        return 0;
    const qint64 count = text.toLongLong();
    return count <= largest ? count : 0;
}

[[noreturn]] void refuseLine(qsizetype lineNumber, const QString& problem) {
    throw TallimoError(QStringLiteral("line %1 of %2: %3")
                           .arg(lineNumber)
                           .arg(QLatin1String(manifestName), problem));
}

// A line is "hash size version name" with single spaces; the name is the rest of the line and may
// itself hold spaces.
SignedFile readLine(QByteArrayView line, qsizetype lineNumber) {
    const qsizetype afterHash = line.indexOf(' ');
    const qsizetype afterSize = afterHash < 0 ? -1 : line.indexOf(' ', afterHash + 1);
    // Two spaces together leave an empty field, which positiveCount refuses.
    const qsizetype afterVersion = afterSize < 0 ? -1 : line.indexOf(' ', afterSize + 1);
    if (afterVersion < 0)
        refuseLine(lineNumber, QStringLiteral("it does not hold a hash, size, version and name"));
    const QByteArrayView hash = line.first(afterHash);
    if (hash.size() != hashHexDigits || !isLowerHex(hash))
        refuseLine(lineNumber, QStringLiteral("the SHA-256 is not 64 lower-case hex digits"));
    SignedFile file;
    file.sha256 = QByteArray::fromHex(hash.toByteArray());
    file.size = positiveCount(line.sliced(afterHash + 1, afterSize - afterHash - 1), largestItem);
    if (file.size == 0)
        refuseLine(
            lineNumber,
            QStringLiteral("the size is not a number of bytes from 1 to %1").arg(largestItem));
    file.version = positiveCount(line.sliced(afterSize + 1, afterVersion - afterSize - 1),
                                 std::numeric_limits<qint64>::max());
    if (file.version == 0)
        refuseLine(lineNumber, QStringLiteral("the version is not a whole number from 1"));
    // A byte order mark is part of the name, as the name is part of the signed
    // bytes.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    file.fileName = utf8(line.sliced(afterVersion + 1));
    // hasError catches bytes that are not UTF-8; the name then passes the same tests as a
    // catalogue entry's file name.
    if (utf8.hasError() || !isSafeFileName(file.fileName) || isProgramOwnFile(file.fileName))
        refuseLine(lineNumber, QStringLiteral("the file name is not one an update may have"));
    return file;
}

} // namespace

// The search is linear, exact and case-sensitive; the pointer lasts only while the list is left
// unchanged.
const SignedFile* UpdateManifest::find(const QString& fileName) const {
    const auto found = std::find_if(files.cbegin(), files.cend(), [&](const SignedFile& file) {
        return file.fileName == fileName;
    });
    return found == files.cend() ? nullptr : &*found;
}

UpdateManifest readUpdateManifest(QByteArrayView bytes) {
    if (bytes.size() > largestManifest)
        throw TallimoError(QStringLiteral("%1 is larger than %2 bytes")
                               .arg(QLatin1String(manifestName))
                               .arg(largestManifest));
    QList<QByteArrayView> lines;
    // Every line, the last one too, must end with "\n"; empty bytes give no lines and fail the
    // header test.
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            refuseLine(lines.size() + 1, QStringLiteral("it does not end with a line feed"));
        lines.append(bytes.sliced(start, end - start));
        start = end + 1;
    }
    if (lines.isEmpty() || lines.first() != QByteArrayView(manifestHeader))
        refuseLine(1, QStringLiteral("it is not \"%1\"").arg(QLatin1String(manifestHeader)));
    UpdateManifest manifest;
    // Windows and macOS see one file where the names differ only in case.
    QSet<QString> names;
    // Each line after the header is a file, and an empty line fails readLine, so blank lines are
    // refused.
    for (qsizetype index = 1; index < lines.size(); ++index) {
        SignedFile file = readLine(lines.at(index), index + 1);
        // Case folding makes "Bg.BMP" and "bg.bmp" one name.
        const QString folded = file.fileName.toCaseFolded();
        if (names.contains(folded))
            refuseLine(index + 1, QStringLiteral("%1 is named twice").arg(file.fileName));
        names.insert(folded);
        manifest.files.append(std::move(file));
    }
    return manifest;
}

// Writes the form readUpdateManifest reads: toHex gives lower-case digits and number gives plain
// decimal.
QByteArray manifestText(const QList<SignedFile>& files) {
    QByteArray text = QByteArray(manifestHeader) + '\n';
    for (const SignedFile& file : files)
        text += file.sha256.toHex() + ' ' + QByteArray::number(file.size) + ' ' +
                QByteArray::number(file.version) + ' ' + file.fileName.toUtf8() + '\n';
    return text;
}

// The size is compared first, and the hash is computed only when the sizes agree.
bool matchesSignedFile(QByteArrayView bytes, const SignedFile& file) {
    return bytes.size() == file.size && sha256(bytes) == file.sha256;
}

// Version 3 gives "3 " followed by 64 hex digits, the text arrangeSignedUpdates compares with an
// install's record.
QString signedInstallRecord(const SignedFile& file) {
    return QString::number(file.version) + QLatin1Char(' ') +
           QString::fromLatin1(file.sha256.toHex());
}
