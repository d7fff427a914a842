// SPDX-License-Identifier: GPL-3.0-or-later
// The maintainer's signing tool for an update site folder:
//
//   tallimo-sign-site KEYFILE FOLDER    writes FOLDER/update2.manifest, the
//                                       signed list of every file there, and
//                                       its signature, by the key in KEYFILE
//   tallimo-sign-site --new-key KEYFILE makes a key pair: the secret half goes
//                                       into KEYFILE (a new file, readable by
//                                       its owner only), the public half is
//                                       printed
//
// A file whose bytes are unchanged since the folder's last signed list keeps
// its version; a changed one gets the next, so that the program offers it
// again to those who installed it.
#include "core/error.h"
#include "core/update/update_catalogue.h"
#include "core/update/update_manifest.h"
#include "core/update/update_signature.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

QByteArray readWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TallimoError::cannotOpenFile(path);
    return file.readAll();
}

void writeWhole(QFile& file, const QByteArray& bytes) {
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw TallimoError::cannotCreateFile(file.fileName(), file.errorString());
}

void writeWhole(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw TallimoError::cannotCreateFile(path, file.errorString());
    writeWhole(file, bytes);
}

void makeKeyPair(const QString& keyFile) {
    const SigningKeyPair pair = newSigningKeyPair();
    QFile file(keyFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw TallimoError::cannotCreateFile(keyFile, QStringLiteral("it exists already, or ") +
                                                          file.errorString());
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    writeWhole(file, pair.secretKey.toLatin1() + '\n');
    QTextStream(stdout) << pair.publicKey << '\n';
}

// The list the folder was last signed with, for its versions; none when there
// is none or it cannot be read.
UpdateManifest previousManifest(const QDir& folder) {
    const QString path = folder.filePath(QLatin1String(manifestName));
    if (!QFileInfo::exists(path))
        return {};
    try {
        return readUpdateManifest(readWhole(path));
    } catch (const TallimoError& error) {
        QTextStream(stderr) << error.message() << ": every version starts again at 1\n";
        return {};
    }
}

void signSite(const QString& keyFile, const QString& folderPath) {
    const QString secretKey = QString::fromLatin1(readWhole(keyFile)).trimmed();
    const QDir folder(folderPath);
    if (!folder.exists())
        throw TallimoError::cannotOpenFile(folderPath);
    const UpdateManifest previous = previousManifest(folder);
    QList<SignedFile> files;
    QTextStream out(stdout);
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        if (name == QLatin1String(manifestName) || name == QLatin1String(manifestSignatureName))
            continue;
        if (!isSafeFileName(name) || isProgramOwnFile(name))
            throw TallimoError(name + QStringLiteral(": not a name an update may have"));
        const QByteArray bytes = readWhole(folder.filePath(name));
        SignedFile file{name, bytes.size(), sha256(bytes), 1};
        const SignedFile* before = previous.find(name);
        if (before)
            file.version = before->sha256 == file.sha256 ? before->version : before->version + 1;
        out << name << ": version " << file.version
            << (before && before->version != file.version ? " (changed)" : "") << '\n';
        files.append(file);
    }
    const QByteArray manifest = manifestText(files);
    // Read back as the program reads it, so a list it would refuse is never
    // published.
    readUpdateManifest(manifest);
    const QByteArray signature = signatureFile(manifest, secretKey);
    writeWhole(folder.filePath(QLatin1String(manifestName)), manifest);
    writeWhole(folder.filePath(QLatin1String(manifestSignatureName)), signature);
}

int usage() {
    QTextStream(stderr) << "usage: tallimo-sign-site KEYFILE FOLDER\n"
                           "       tallimo-sign-site --new-key KEYFILE\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3)
        return usage();
    const QString first = QString::fromLocal8Bit(argv[1]);
    const QString second = QString::fromLocal8Bit(argv[2]);
    try {
        if (first == QLatin1String("--new-key"))
            makeKeyPair(second);
        else
            signSite(first, second);
    } catch (const TallimoError& error) {
        QTextStream(stderr) << error.message() << '\n';
        return 1;
    }
    return 0;
}
