// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// A catalogue entry is "kind-name-file name": kind "1" is a language pack,
// "2" a background picture; the file name may itself contain "-".

// Field n (1 kind, 2 name, 3 file name) of an entry. Each field takes at
// least its first character, even a "-"; a field the entry lacks is empty.
QString entryField(const QString& entry, int n);

// A file name that stays inside the folder it is put in: not empty, not the
// folder itself, no separator, drive colon, "..", NUL or control character.
bool isSafeFileName(const QString& fileName);

// Whether an entry can be listed, downloaded and installed: a kind and a name
// without "-", a name that names one settings value (no "/" or "\"), and a
// safe file name.
bool isWellFormedEntry(const QString& entry);

// Tells whether the item of this name and file name is installed already.
using InstalledTest = std::function<bool(const QString& name, const QString& fileName)>;

// The catalogue's entries, split on ":", in catalogue order, without the
// malformed ones and those already installed.
QStringList arrangeUpdates(const QString& catalogue, const InstalledTest& isInstalled);
