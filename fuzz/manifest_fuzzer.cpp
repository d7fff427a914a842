// SPDX-License-Identifier: GPL-3.0-or-later
// The signed list of an update site, fed any bytes as a site could send them
// (the signature is checked first, but a school's own key may sign anything).
#include "core/error.h"
#include "core/update/update_catalogue.h"
#include "core/update/update_checks.h"
#include "core/update/update_manifest.h"
#include "fuzz/fuzz_support.h"

#include <QSet>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    UpdateManifest manifest;
    try {
        manifest = readUpdateManifest(bytes);
    } catch (const TallimoError& error) {
        require(!error.message().isEmpty(), "a refused list says why");
        return 0;
    }
    require(qint64(size) <= largestManifest, "a list over 1 MiB is refused");
    QSet<QString> names;
    for (const SignedFile& file : manifest.files) {
        require(isSafeFileName(file.fileName) && !isProgramOwnFile(file.fileName),
                "every file name is one an update may have");
        require(file.size >= 1 && file.size <= largestItem, "every size is one an item may have");
        require(file.version >= 1, "every version is from 1");
        require(file.sha256.size() == 32, "every hash is a SHA-256");
        require(manifest.find(file.fileName) == &file, "each file is found by its name");
        names.insert(file.fileName.toCaseFolded());
    }
    require(names.size() == manifest.files.size(), "no file is named twice, in any case");
    // The form is strict: what is read is written back byte for byte, so one
    // signed list means one list of files.
    require(manifestText(manifest.files) == bytes, "the list reads back to its bytes");
    return 0;
}
