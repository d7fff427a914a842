// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/update_signature.h"

#include "core/error.h"

#include <sodium.h>

// Made when signed lists came in; its private half was not kept, so nothing
// signed by it exists until the maintainers put their own key here.
const char projectPublicKey[] = "xMspHnKpxGbjCYbsBOv/abng27O20oTUJCTLfqLSBLI=";

namespace {

// sodium_init returns 0 on its first success and 1 when the library is already started, so only a
// negative result is an error. Every function below that calls into the library starts it first,
// so they can be called in any order.
void startSodium() {
    if (sodium_init() < 0)
        throw TallimoError(QStringLiteral("The signature library cannot start"));
}

// Base64 that decodes to exactly `size` bytes, or nothing.
QByteArray decodedKey(QByteArrayView text, qsizetype size) {
    // Trimming lets through the line end that signatureFile appends and the spaces around a
    // comma-listed key. AbortOnBase64DecodingErrors makes any character outside base64 fail the
    // decode instead of being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toByteArray(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // A decode of the wrong length gives the empty array that callers take as no key; for example,
    // a 64-byte signature read as a 32-byte public key.
    if (!decoded || decoded.decoded.size() != size)
        return QByteArray();
    return decoded.decoded;
}

const auto* bytesOf(QByteArrayView bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

} // namespace

SigningKeyPair newSigningKeyPair() {
    startSodium();
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(publicKey, secretKey);
    SigningKeyPair pair{
        QString::fromLatin1(
            QByteArray(reinterpret_cast<const char*>(publicKey), sizeof publicKey).toBase64()),
        QString::fromLatin1(
            QByteArray(reinterpret_cast<const char*>(secretKey), sizeof secretKey).toBase64())};
    // Wipes the raw secret from the stack once its base64 copy is made; the returned pair still
    // holds that copy.
    sodium_memzero(secretKey, sizeof secretKey);
    return pair;
}

QByteArray signatureFile(QByteArrayView bytes, const QString& secretKey) {
    startSodium();
    const QByteArray secret = decodedKey(secretKey.toLatin1(), crypto_sign_SECRETKEYBYTES);
    if (secret.isEmpty())
        throw TallimoError(QStringLiteral("The key file holds no secret signing key"));
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, bytesOf(bytes), std::size_t(bytes.size()),
                         bytesOf(secret));
    // decodedKey trims the trailing line feed again, so this output verifies through
    // isSignedByOneOf unchanged.
    return QByteArray(reinterpret_cast<const char*>(signature), sizeof signature).toBase64() + '\n';
}

QList<QByteArray> trustedKeys(const QString& schoolKeys) {
    QList<QByteArray> keys{decodedKey(projectPublicKey, crypto_sign_PUBLICKEYBYTES)};
    // Doubled or trailing commas give empty entries, which are skipped; an entry that is not a
    // 32-byte base64 key is dropped without any error.
    for (const QString& text : schoolKeys.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QByteArray key = decodedKey(text.toLatin1(), crypto_sign_PUBLICKEYBYTES);
        if (!key.isEmpty())
            keys.append(key);
    }
    return keys;
}

bool isSignedByOneOf(QByteArrayView bytes, QByteArrayView signatureFile,
                     const QList<QByteArray>& publicKeys) {
    startSodium();
    const QByteArray signature = decodedKey(signatureFile, crypto_sign_BYTES);
    if (signature.isEmpty())
        return false;
    // Tries each key in order and stops at the first that verifies; an empty key list verifies
    // nothing.
    for (const QByteArray& key : publicKeys) {
        if (crypto_sign_verify_detached(bytesOf(signature), bytesOf(bytes),
                                        std::size_t(bytes.size()), bytesOf(key)) == 0)
            return true;
    }
    return false;
}

QByteArray sha256(QByteArrayView bytes) {
    startSodium();
    unsigned char hash[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(hash, bytesOf(bytes), std::size_t(bytes.size()));
    return QByteArray(reinterpret_cast<const char*>(hash), sizeof hash);
}
