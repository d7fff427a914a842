// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The teacher's password is kept only as a salted, slow hash (Argon2id), in
// the form the hash function writes it: "$argon2id$v=19$m=...,t=...,p=1$...".

// The stored form of a password. Throws the program's error for an empty one,
// or when the hash cannot be made (no memory for it).
QString hashTeacherPassword(const QString& password);

enum class PasswordCheck {
    Right,
    Wrong,
    // The stored text is no hash this program wrote: no password opens it.
    Unusable,
};

PasswordCheck checkTeacherPassword(const QString& storedHash, const QString& typed);
