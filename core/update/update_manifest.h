// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>

// The signed list of an update site, published beside its catalogue: the
// catalogue and every item, each with its size, SHA-256 and a version number
// that grows with every change. Its first line is manifestHeader; then one
// line per file, ended by a line feed:
//
//   <SHA-256, 64 lower-case hex digits> <size> <version> <file name>
//
// The file name runs to the line's end and is UTF-8. The signature file
// holds the Ed25519 signature of the list's bytes in base64.

inline constexpr char manifestHeader[] = "Tallimo update manifest 1";
// The files beside the catalogue "update2".
inline constexpr char manifestName[] = "update2.manifest";
inline constexpr char manifestSignatureName[] = "update2.manifest.sig";
// A larger list is refused before it is read.
inline constexpr qint64 largestManifest = qint64(1024) * 1024;
inline constexpr qint64 largestManifestSignature = 1024;

struct SignedFile {
    QString fileName;
    qint64 size = 0;
    // 32 bytes.
    QByteArray sha256;
    qint64 version = 0;

    bool operator==(const SignedFile&) const = default;
};

struct UpdateManifest {
    QList<SignedFile> files;

    // The file of this name, or nullptr.
    const SignedFile* find(const QString& fileName) const;
};

// The list in its bytes. Throws the program's error, naming the line and
// what is wrong with it, for a list that is not whole and right: a missing
// header, a line without its four fields, a hash, size or version that is
// not one, a size of 0 or over the largest item, a file name that is not
// safe, not UTF-8, or one of the program's own files, or the same file
// named twice.
UpdateManifest readUpdateManifest(QByteArrayView bytes);

// The list's bytes, files in the order given.
QByteArray manifestText(const QList<SignedFile>& files);

// Whether the bytes are the file the list names: its size and its SHA-256.
bool matchesSignedFile(QByteArrayView bytes, const SignedFile& file);

// What is recorded of a signed file once installed: its version and hash.
QString signedInstallRecord(const SignedFile& file);
