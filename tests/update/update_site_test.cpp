// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language/language_lines.h"
#include "core/update/update_catalogue.h"
#include "core/update/update_checks.h"
#include "core/update/update_manifest.h"
#include "core/update/update_signature.h"
#include "platform/bitmap.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <algorithm>

namespace {

// The path ends with a slash, so a catalogue file name appends straight on.
const QString siteFolder = QStringLiteral(TALLIMO_DATA_FOLDER "/../update-server/tallimo/");
const QString developmentKey =
    QStringLiteral(TALLIMO_DATA_FOLDER "/../update-server/development-key.pub");

QStringList packLines(const QString& path) {
    return languagePackLines(readFile(path));
}

// The catalogue file is arranged as the program arranges it; the given callable answers false for
// every pair of names it is handed.
QList<CatalogueEntry> siteEntries() {
    return arrangeUpdates(readFile(siteFolder + QStringLiteral("update2")),
                          [](const QString&, const QString&) { return false; });
}

QList<CatalogueEntry> siteEntriesOfKind(UpdateKind kind) {
    QList<CatalogueEntry> entries = siteEntries();
    // Entries of other kinds are removed in place, keeping the catalogue's order.
    entries.removeIf([kind](const CatalogueEntry& entry) { return entry.kind != kind; });
    return entries;
}

} // namespace

// The ready-to-serve update site: its catalogue and every item it offers.
class UpdateSiteTest : public QObject {
    Q_OBJECT

private slots:
    void offersPacksAndPictures() {
        const QString catalogue = QString::fromLatin1(readFile(siteFolder + "update2"));
        // Entries are separated by ':', so N colons mean N + 1 entries; equality means no entry
        // was dropped as malformed.
        QCOMPARE(siteEntries().size(), catalogue.count(QLatin1Char(':')) + 1);
        const QList<CatalogueEntry> packs = siteEntriesOfKind(UpdateKind::LanguagePack);
        QVERIFY(packs.size() >= 4);
        QVERIFY(siteEntriesOfKind(UpdateKind::Background).size() >= 3);
        QVERIFY(std::any_of(packs.cbegin(), packs.cend(), [](const CatalogueEntry& entry) {
            return entry.name == QString::fromUtf8("Français") &&
                   entry.fileName == QLatin1String("francais.lng");
        }));
    }

    void everyPackIsCompleteAndTranslated() {
        // The program's English pack is the reference: every pack on the site must have exactly
        // its number of lines.
        const QStringList english = packLines(QStringLiteral(TALLIMO_DATA_FOLDER "/english.lng"));
        // The program's English has the lines of later versions too.
        QVERIFY(english.size() >= linesOfAPublishedPack);
        for (const CatalogueEntry& pack : siteEntriesOfKind(UpdateKind::LanguagePack)) {
            const QString path = siteFolder + pack.fileName;
            QCOMPARE(languagePackProblem(readFile(path)), QString());
            const QStringList lines = packLines(path);
            QVERIFY2(lines.size() == english.size(), qPrintable(pack.fileName));
            int sameAsEnglish = 0;
            for (int line = 0; line <= 66; ++line) {
                QVERIFY2(!lines.at(line).isEmpty(),
                         qPrintable(pack.fileName + ' ' + QString::number(line)));
                QVERIFY2(!lines.at(line).contains(QChar::ReplacementCharacter),
                         qPrintable(pack.fileName));
                if (lines.at(line) == english.at(line))
                    ++sameAsEnglish;
            }
            QVERIFY2(sameAsEnglish <= 6, qPrintable(pack.fileName));
            // The same role gets the same wording wherever it appears twice.
            QCOMPARE(lines.at(50), lines.at(18));
            QCOMPARE(lines.at(51), lines.at(19));
        }
        // Spot checks that accented letters in two packs come out as these exact strings.
        QCOMPARE(packLines(siteFolder + "francais.lng").at(12),
                 QString::fromUtf8("À propos de Tallimo"));
        QCOMPARE(packLines(siteFolder + "turkce.lng").at(7), QString::fromUtf8("Bölme"));
    }

    // A file changed without signing the site again fails here: run
    // tallimo-sign-site as the README shows.
    void isSignedByTheDevelopmentKeyFileByFile() {
        const QByteArray manifest = readFile(siteFolder + manifestName);
        // The list must verify against the development key, and each file it names must match its
        // entry as matchesSignedFile checks.
        QVERIFY(isSignedByOneOf(manifest, readFile(siteFolder + manifestSignatureName),
                                trustedKeys(QString::fromLatin1(readFile(developmentKey)))));
        const UpdateManifest signedList = readUpdateManifest(manifest);
        QStringList listed;
        for (const SignedFile& file : signedList.files) {
            listed.append(file.fileName);
            QVERIFY2(matchesSignedFile(readFile(siteFolder + file.fileName), file),
                     qPrintable(file.fileName + ": changed since the site was signed"));
        }
        // The comparison is order-sensitive, so the list must name the files in the order
        // entryList sorts them by name. The list and its signature are left out because the list
        // cannot include itself.
        QStringList served = QDir(siteFolder).entryList(QDir::Files, QDir::Name);
        served.removeAll(manifestName);
        served.removeAll(manifestSignatureName);
        QCOMPARE(listed, served);
        // Trusted only when an admin adds it.
        QVERIFY(!isSignedByOneOf(manifest, readFile(siteFolder + manifestSignatureName),
                                 trustedKeys(QString())));
    }

    void everyPictureIsABitmapThatTiles() {
        for (const CatalogueEntry& background : siteEntriesOfKind(UpdateKind::Background)) {
            QCOMPARE(pictureProblem(siteFolder + background.fileName), QString());
            // The picture is loaded by the program's own loader, so the check sees the pixels a
            // pupil would.
            const QImage picture = loadBitmap(siteFolder + background.fileName).toImage();
            QVERIFY2(picture.width() >= 32 && picture.height() >= 32,
                     qPrintable(background.fileName));
            // Opposite edges meet smoothly: no edge row or column differs
            // from its neighbour across the seam much more than inside.
            const auto difference = [&](int x1, int y1, int x2, int y2) {
                // The difference is the sum of the three channels' absolute differences: 0 for
                // equal colours, up to 765 for black against white.
                const QColor a = picture.pixelColor(x1, y1);
                const QColor b = picture.pixelColor(x2, y2);
                return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                       std::abs(a.blue() - b.blue());
            };
            qint64 acrossSeam = 0;
            qint64 inside = 0;
            const int bottom = picture.height() - 1;
            const int right = picture.width() - 1;
            // The seam pairs the bottom row with the top row and the right column with the left
            // column. The inside pairs the two middle rows and the two middle columns, with one
            // comparison per pixel each.
            for (int x = 0; x <= right; ++x) {
                acrossSeam += difference(x, bottom, x, 0);
                inside += difference(x, bottom / 2, x, bottom / 2 + 1);
            }
            for (int y = 0; y <= bottom; ++y) {
                acrossSeam += difference(right, y, 0, y);
                inside += difference(right / 2, y, right / 2 + 1, y);
            }
            // The seam may be up to three times rougher than the middle, plus 8 per pixel of
            // width; e.g. a picture 64 pixels wide with an inside total of 1000 allows 3000 + 512
            // = 3512.
            QVERIFY2(acrossSeam <= 3 * inside + 8 * picture.width(),
                     qPrintable(background.fileName));
        }
    }
};

// Registers the class with the shared main under its own name.
TALLIMO_TEST(UpdateSiteTest)
#include "update_site_test.moc"
