// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The public half (base64) of the key that signs the project's own update
// site, trusted on every computer. The maintainers replace it with the public
// key printed by "tallimo-sign-site --new-key" for the key they keep; its
// private half is never in the repository.
extern const char projectPublicKey[];

// An Ed25519 key pair, both halves in base64, as the signing tool keeps them.
struct SigningKeyPair {
    QString publicKey;
    QString secretKey;
};

// A fresh key pair.
SigningKeyPair newSigningKeyPair();

// The signature file of these bytes: the Ed25519 signature in base64 and a
// line end. Throws the program's error for a secret key that is not one.
QByteArray signatureFile(QByteArrayView bytes, const QString& secretKey);

// The public keys whose signature is trusted: the project's own, then each
// key of the school's comma list (Update/Trusted Keys) that is a base64
// Ed25519 public key. Anything else in the list trusts nothing.
QList<QByteArray> trustedKeys(const QString& schoolKeys);

// Whether the signature file holds, in base64, a signature of exactly these
// bytes by one of the keys. A signature of another length signs nothing.
bool isSignedByOneOf(QByteArrayView bytes, QByteArrayView signatureFile,
                     const QList<QByteArray>& publicKeys);

// The SHA-256 of the bytes, 32 bytes.
QByteArray sha256(QByteArrayView bytes);
