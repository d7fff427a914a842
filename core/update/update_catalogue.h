// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/update/update_manifest.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// A catalogue entry is "kind-name-file name": kind "1" is a language pack,
// "2" a background picture; the file name may itself contain "-".

// Field n (1 kind, 2 name, 3 file name) of an entry. Each field takes at
// least its first character, even a "-"; a field the entry lacks is empty.
QString entryField(const QString& entry, int n);

// A file name that stays inside the folder it is put in and means the same
// file on every desktop: not empty, not the folder itself, no separator,
// drive colon, "..", control character or other character Windows keeps
// out of file names (< > " | ? *), no trailing dot or space, and not a name
// Windows keeps for a device (CON, PRN, AUX, NUL, COM0-9, LPT0-9, with any
// extension, in any case). The same names are refused on every system, so
// that a catalogue offers the same items everywhere.
bool isSafeFileName(const QString& fileName);

// Whether an update of this file name would take the place of one of the
// program's own files where it is installed: the executable and its plugins
// (tallimo, tallimo-*, bare or as .exe, .so, .dll or .dylib), the answer log
// and the logs set aside beside it (answers*.sqlite*), and the settings file.
// In any case, on every system.
bool isProgramOwnFile(const QString& fileName);

// Whether an entry can be listed, downloaded and installed: a kind and a name
// without "-", a name that names one settings value of its own (no "/" or
// "\", not a fixed setting of section Update), and a safe file name that is
// not one of the program's own.
bool isWellFormedEntry(const QString& entry);

// Tells whether the item of this name and file name is installed already.
using InstalledTest = std::function<bool(const QString& name, const QString& fileName)>;

// What an entry offers, read from its kind. An entry of any other kind is
// listed and downloaded like the others, but never installed.
enum class UpdateKind { LanguagePack, Background, Unknown };

// An entry on offer, read from its fields, with its file name also as the
// catalogue's own bytes, which the item's address is made of, so that the
// server is asked for exactly the name it wrote.
struct CatalogueEntry {
    UpdateKind kind = UpdateKind::Unknown;
    QString name;
    QString fileName;
    QByteArray fileNameBytes;
    // What the site's signed list says of the file; none on a site without one.
    std::optional<SignedFile> signedFile;
    // Installed already, but the signed list has another version of it.
    bool newer = false;
};

// The catalogue's entries, split on ":", in catalogue order, without the
// malformed ones and those already installed. The catalogue is 8-bit text in
// the Windows-1252 code page, like the language packs.
QList<CatalogueEntry> arrangeUpdates(const QByteArray& catalogue, const InstalledTest& isInstalled);

// What was recorded of the signed file installed under this file name, as
// signedInstallRecord writes it; empty when none was.
using SignedInstallLookUp = std::function<QString(const QString& fileName)>;

// The entries on offer from a site with a signed list: the well-formed ones
// the list names, in catalogue order, each with its signed file. An item
// installed with the same version and hash is left out; one installed
// without, or with another, is offered again as newer.
QList<CatalogueEntry> arrangeSignedUpdates(const QByteArray& catalogue,
                                           const UpdateManifest& manifest,
                                           const InstalledTest& isInstalled,
                                           const SignedInstallLookUp& signedInstall);
