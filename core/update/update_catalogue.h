// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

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

// Whether an entry can be listed, downloaded and installed: a kind and a name
// without "-", a name that names one settings value (no "/" or "\"), and a
// safe file name.
bool isWellFormedEntry(const QString& entry);

// Tells whether the item of this name and file name is installed already.
using InstalledTest = std::function<bool(const QString& name, const QString& fileName)>;

// An entry on offer: its text, and its file name as the catalogue's own
// bytes, which the item's address is made of, so that the server is asked for
// exactly the name it wrote.
struct CatalogueEntry {
    QString text;
    QByteArray fileNameBytes;
};

// The catalogue's entries, split on ":", in catalogue order, without the
// malformed ones and those already installed. The catalogue is 8-bit text in
// the Windows-1252 code page, like the language packs.
QList<CatalogueEntry> arrangeUpdates(const QByteArray& catalogue, const InstalledTest& isInstalled);
