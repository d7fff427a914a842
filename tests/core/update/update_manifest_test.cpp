// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error.h"
#include "core/update/update_catalogue.h"
#include "core/update/update_manifest.h"
#include "core/update/update_signature.h"
#include "tests/support/test_registry.h"

#include <QTest>

namespace {

// Every manifest starts with this header line and its line feed, so an empty file list is the
// header alone.
const QByteArray header = QByteArray(manifestHeader) + '\n';
// Sixty-four lower-case hex digits are the shape of a SHA-256 digest; the rows that refuse a list
// only need the shape.
const QByteArray hashOfA = QByteArray(64, 'a');

// The key a school trusts, the same for every case of a test.
const SigningKeyPair& schoolKey() {
    // A function-local static is made once for the whole run, so a signature made in a data
    // function is checked against the same key in its test function.
    static const SigningKeyPair pair = newSigningKeyPair();
    return pair;
}

SignedFile signedFile(const QString& fileName, const QByteArray& bytes, qint64 version = 1) {
    // A listed file is its name, its byte count, the SHA-256 of its bytes and a version, which is
    // 1 unless given.
    return {fileName, bytes.size(), sha256(bytes), version};
}

} // namespace

// The signed list of an update site: how it is read, how its signature is
// checked, and which catalogue entries it lets through.
class UpdateManifestTest : public QObject {
    Q_OBJECT

private slots:
    void readsWhatItWrites() {
        // The first file is named "update2" and holds the 9 bytes "1-A-a.lng". The second file's
        // name has a space and a non-ASCII letter, and its version is 7.
        const QList<SignedFile> files{signedFile("update2", "1-A-a.lng"),
                                      signedFile(QString::fromUtf8("français v2.lng"), "pack", 7)};
        const QByteArray text = manifestText(files);
        // Each line is hash, size, version and name, split by single spaces. The name comes last
        // and is written as UTF-8, which is why it may hold spaces.
        QCOMPARE(text, header + sha256("1-A-a.lng").toHex() + " 9 1 update2\n" +
                           sha256("pack").toHex() + " 4 7 " +
                           QString::fromUtf8("français v2.lng").toUtf8() + '\n');
        QCOMPARE(readUpdateManifest(text).files, files);
        QCOMPARE(readUpdateManifest(header).files, QList<SignedFile>());
        // Lookup by name is exact: "UPDATE2" is not found, although the reader refuses two names
        // that differ only in case.
        QCOMPARE(readUpdateManifest(text).find("update2")->version, qint64(1));
        QVERIFY(!readUpdateManifest(text).find("UPDATE2"));
    }

    // Anything short of a whole, right list is refused whole, and the
    // message names the line.
    void refusesABrokenList_data() {
        QTest::addColumn<QByteArray>("manifest");
        QTest::addColumn<QString>("named");
        const auto line = [](const QByteArray& fields) { return header + fields + '\n'; };
        QTest::newRow("empty") << QByteArray() << "line 1";
        QTest::newRow("no header") << QByteArray(hashOfA + " 1 1 a.lng\n") << "line 1";
        QTest::newRow("a web page") << QByteArray("<html>Not found</html>\n") << "line 1";
        // The last entry needs its line feed too; without it the entry's line is refused.
        QTest::newRow("no line feed at the end")
            << QByteArray(header + hashOfA + " 1 1 a.lng") << "line 2";
        QTest::newRow("three fields") << line(hashOfA + " 1 a.lng") << "line 2";
        // The hash must be lower-case hex of exactly 64 digits.
        QTest::newRow("upper-case hash") << line(QByteArray(64, 'A') + " 1 1 a.lng") << "line 2";
        QTest::newRow("short hash") << line(QByteArray(63, 'a') + " 1 1 a.lng") << "line 2";
        // A size must be a positive decimal with no sign and no leading zero.
        QTest::newRow("size 0") << line(hashOfA + " 0 1 a.lng") << "line 2";
        QTest::newRow("size with a sign") << line(hashOfA + " +5 1 a.lng") << "line 2";
        QTest::newRow("size with a leading 0") << line(hashOfA + " 05 1 a.lng") << "line 2";
        // 67108865 is one byte more than 64 MiB.
        QTest::newRow("larger than an item") << line(hashOfA + " 67108865 1 a.lng") << "line 2";
        QTest::newRow("version 0") << line(hashOfA + " 5 0 a.lng") << "line 2";
        QTest::newRow("version not a number") << line(hashOfA + " 5 v2 a.lng") << "line 2";
        QTest::newRow("two spaces") << line(hashOfA + "  5 1 a.lng") << "line 2";
        // A carriage return is not stripped, so a list with Windows line ends is refused.
        QTest::newRow("carriage return") << line(hashOfA + " 5 1 a.lng\r") << "line 2";
        // A name cannot lead out of the folder, name a device such as CON, be anything but UTF-8,
        // or be "answers.sqlite".
        QTest::newRow("into a folder") << line(hashOfA + " 5 1 ../a.lng") << "line 2";
        QTest::newRow("device") << line(hashOfA + " 5 1 CON.lng") << "line 2";
        QTest::newRow("not UTF-8") << line(hashOfA + " 5 1 fran\xe7"
                                                     "ais.lng")
                                   << "line 2";
        QTest::newRow("the answer log") << line(hashOfA + " 5 1 answers.sqlite") << "line 2";
        // A name listed twice is refused at its second line. Names are compared without regard to
        // case, so "A.LNG" clashes with "a.lng".
        QTest::newRow("named twice")
            << QByteArray(line(hashOfA + " 5 1 a.lng") + hashOfA + " 6 2 a.lng\n") << "line 3";
        QTest::newRow("named twice in two cases")
            << QByteArray(line(hashOfA + " 5 1 a.lng") + hashOfA + " 6 2 A.LNG\n") << "line 3";
        QByteArray large = header;
        // Each name takes the current byte count, so every name differs and only the size limit
        // can refuse the list. The loop stops once the list is past largestManifest.
        while (large.size() <= largestManifest)
            large += hashOfA + " 5 1 file" + QByteArray::number(large.size()) + ".lng\n";
        QTest::newRow("over 1 MiB") << large << "larger than 1048576 bytes";
    }
    void refusesABrokenList() {
        QFETCH(QByteArray, manifest);
        QFETCH(QString, named);
        try {
            readUpdateManifest(manifest);
            // A broken list must throw; returning normally fails the row.
            QFAIL("the list was read");
        } catch (const TallimoError& error) {
            // On failure the actual message is printed, to show which line it named instead.
            QVERIFY2(error.message().contains(named), qPrintable(error.message()));
        }
    }

    void checksSignaturesAgainstTheTrustedKeys_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<bool>("trusted");
        const SigningKeyPair stranger = newSigningKeyPair();
        const QByteArray manifest = manifestText({signedFile("update2", "1-A-a.lng")});
        // The signature is made once for the manifest with the school key and reused by the rows
        // that change only one thing.
        const QByteArray signature = signatureFile(manifest, schoolKey().secretKey);
        QTest::newRow("by the school's key") << manifest << signature << true;
        // The signature file's ending line feed can be left off, and the signature still checks.
        QTest::newRow("without its line feed") << manifest << signature.trimmed() << true;
        // A single added byte in the signed text makes the signature fail.
        QTest::newRow("other bytes") << QByteArray(manifest + "\n") << signature << false;
        QTest::newRow("by a key not trusted")
            << manifest << signatureFile(manifest, stranger.secretKey) << false;
        // Removing or adding a decoded byte changes the signature's length, and both are refused.
        QTest::newRow("one byte short")
            << manifest << QByteArray::fromBase64(signature).chopped(1).toBase64() << false;
        QTest::newRow("one byte more")
            << manifest << QByteArray(QByteArray::fromBase64(signature) + 'x').toBase64() << false;
        // An invalid base64 character makes the signature untrusted rather than an error.
        QTest::newRow("not base64") << manifest << QByteArray("!" + signature.mid(1)) << false;
        QTest::newRow("empty") << manifest << QByteArray() << false;
    }
    void checksSignaturesAgainstTheTrustedKeys() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, signature);
        QFETCH(bool, trusted);
        // The school's key after an admin's typing slip.
        const QList<QByteArray> keys = trustedKeys("not a key," + schoolKey().publicKey);
        QCOMPARE(isSignedByOneOf(bytes, signature, keys), trusted);
    }

    void trustsTheProjectKeyAndTheSchoolsValidKeys() {
        const SigningKeyPair school = newSigningKeyPair();
        const QList<QByteArray> keys = trustedKeys(
            QStringLiteral("not a key, %1 ,,%2").arg(school.publicKey, school.secretKey));
        QCOMPARE(keys.size(), 2);
        // The project's key always comes first, decoded from base64 to its 32 raw bytes.
        QCOMPARE(keys.at(0), QByteArray::fromBase64(projectPublicKey));
        QCOMPARE(keys.at(0).size(), 32);
        QCOMPARE(keys.at(1), QByteArray::fromBase64(school.publicKey.toLatin1()));
        // With no school keys set, only the project key is trusted.
        QCOMPARE(trustedKeys(QString()).size(), 1);
    }

    void matchesFilesBySizeAndHash() {
        const SignedFile file = signedFile("a.lng", "pack one");
        // Both size and hash must match: a trailing space changes the size, and "pack two" changes
        // the hash at the same size.
        QVERIFY(matchesSignedFile("pack one", file));
        QVERIFY(!matchesSignedFile("pack two", file));
        QVERIFY(!matchesSignedFile("pack one ", file));
        QVERIFY(!matchesSignedFile("", file));
    }

    void offersWhatTheSignedListNames_data() {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QStringList>("recorded");
        QTest::addColumn<QStringList>("offered");
        const QStringList none;
        // Each offered entry reads as name, a bar, the file name, and " newer" when that flag is
        // set.
        QTest::newRow("nothing installed") << none << none << QStringList{"A|a.lng", "B|b.bmp"};
        QTest::newRow("installed as signed")
            << QStringList{"a.lng"} << QStringList{"a.lng"} << QStringList{"B|b.bmp"};
        // A file that is installed but has no install record is offered again and marked newer.
        QTest::newRow("installed before the site was signed")
            << QStringList{"a.lng"} << none << QStringList{"A|a.lng newer", "B|b.bmp"};
        // A record with no installed file behind it does not hold the file back.
        QTest::newRow("recorded but its file is gone")
            << none << QStringList{"a.lng"} << QStringList{"A|a.lng", "B|b.bmp"};
    }
    void offersWhatTheSignedListNames() {
        QFETCH(QStringList, installed);
        QFETCH(QStringList, recorded);
        QFETCH(QStringList, offered);
        // c.lng is on the catalogue but not in the list; the list's d.lng is
        // not on the catalogue.
        const UpdateManifest manifest{
            {signedFile("a.lng", "pack A", 3), signedFile("b.bmp", "B"), signedFile("d.lng", "D")}};
        const QList<CatalogueEntry> entries = arrangeSignedUpdates(
            "1-A-a.lng:2-B-b.bmp:1-C-c.lng", manifest,
            [&](const QString&, const QString& fileName) { return installed.contains(fileName); },
            [&](const QString& fileName) {
                // The record is made from the manifest's own entry, so it matches exactly what is
                // listed.
                return recorded.contains(fileName) ? signedInstallRecord(*manifest.find(fileName))
                                                   : QString();
            });
        QStringList described;
        for (const CatalogueEntry& entry : entries) {
            QVERIFY(entry.signedFile);
            // Each offered entry carries the listed file itself, which installation can then check
            // bytes against.
            QCOMPARE(*entry.signedFile, *manifest.find(entry.fileName));
            described.append(entry.name + '|' + entry.fileName + (entry.newer ? " newer" : ""));
        }
        QCOMPARE(described, offered);
    }

    // A corrected file has another hash; a re-signed one another version.
    void offersAChangedFileAgain_data() {
        QTest::addColumn<SignedFile>("listed");
        QTest::addColumn<bool>("offered");
        const SignedFile installed = signedFile("a.lng", "pack A", 3);
        QTest::newRow("same") << installed << false;
        QTest::newRow("corrected") << signedFile("a.lng", "pack A, corrected", 4) << true;
        QTest::newRow("same bytes, another version") << signedFile("a.lng", "pack A", 4) << true;
        QTest::newRow("other bytes, same version") << signedFile("a.lng", "pack B", 3) << true;
    }
    void offersAChangedFileAgain() {
        QFETCH(SignedFile, listed);
        QFETCH(bool, offered);
        // The record is of "pack A" at version 3, and it is compared with the listed entry of each
        // row.
        const QString record = signedInstallRecord(signedFile("a.lng", "pack A", 3));
        const QList<CatalogueEntry> entries = arrangeSignedUpdates(
            "1-A-a.lng", UpdateManifest{{listed}},
            [](const QString&, const QString&) { return true; },
            [&](const QString&) { return record; });
        QCOMPARE(entries.size(), offered ? 1 : 0);
    }
};

TALLIMO_TEST(UpdateManifestTest)
#include "update_manifest_test.moc"
