// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/teacher_password.h"

#include "core/error.h"

#include <QByteArray>
#include <sodium.h>

namespace {

// sodium_init returns 0 on the first start and 1 when the library has already started, so only a
// negative result is a failure; it is called before every hash and check, so neither relies on
// earlier setup.
void startSodium() {
    if (sodium_init() < 0)
        throw TallimoError(QStringLiteral("The password library cannot start"));
}

} // namespace

QString hashTeacherPassword(const QString& password) {
    if (password.isEmpty())
        throw TallimoError(QStringLiteral("A password cannot be empty"));
    startSodium();
    const QByteArray bytes = password.toUtf8();
    char hashed[crypto_pwhash_STRBYTES];
    // The hash function writes a NUL-terminated ASCII text of at most crypto_pwhash_STRBYTES bytes
    // that carries the salt and cost settings, so checking later needs this text alone.
    if (crypto_pwhash_str_alg(hashed, bytes.constData(), std::size_t(bytes.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw TallimoError(QStringLiteral("There is not enough memory to keep the password"));
    return QString::fromLatin1(hashed);
}

PasswordCheck checkTeacherPassword(const QString& storedHash, const QString& typed) {
    startSodium();
    // toLatin1 turns a character outside Latin-1 into "?", so the round-trip comparison below
    // refuses any stored text that does not survive the conversion unchanged.
    const QByteArray stored = storedHash.toLatin1();
    // Only what this program writes is checked: a hand-made or damaged text,
    // or one of too weak a kind, opens nothing.
    if (!stored.startsWith("$argon2id$") || stored.size() >= crypto_pwhash_STRBYTES ||
        QString::fromLatin1(stored) != storedHash ||
        crypto_pwhash_str_needs_rehash(stored.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                       crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return PasswordCheck::Unusable;
    const QByteArray bytes = typed.toUtf8();
    // The verify call returns 0 only when the typed password matches.
    return crypto_pwhash_str_verify(stored.constData(), bytes.constData(),
                                    std::size_t(bytes.size())) == 0
               ? PasswordCheck::Right
               : PasswordCheck::Wrong;
}
