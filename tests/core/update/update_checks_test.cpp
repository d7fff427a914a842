// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/update_checks.h"
#include "platform/bitmap.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// A language pack of count lines, line N reading "Line N", with the lines
// given replaced.
QByteArray pack(int count, const QMap<int, QByteArray>& replaced = {},
                const QByteArray& lineEnd = "\r\n") {
    QByteArray bytes;
    for (int line = 0; line < count; ++line)
        bytes += replaced.value(line, "Line " + QByteArray::number(line)) + lineEnd;
    return bytes;
}

QByteArray imageBytes(int width, int height, const char* format) {
    // One flat colour is enough: only the header and the format matter to the checks, not what the
    // picture shows.
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Qt's image writer picks the encoder from the format name, so "BMP" and "PNG" give the real
    // file layouts that the checks must tell apart.
    image.save(&buffer, format);
    return bytes;
}

// A bitmap whose header claims a size its few bytes do not hold.
QByteArray bitmapClaiming(qint32 width, qint32 height) {
    // A saved 1 x 1 bitmap gives a well-formed header to patch, while its pixel data stays the
    // size of one pixel.
    QByteArray bytes = imageBytes(1, 1, "BMP");
    // In the BMP layout the info header's width and height are 32-bit little-endian fields at byte
    // offsets 18 and 22.
    qToLittleEndian(width, bytes.data() + 18);
    qToLittleEndian(height, bytes.data() + 22);
    return bytes;
}

} // namespace

// The checks a download passes before it is installed: the bytes come from
// any server, so every rule is tried at its edge.
class UpdateChecksTest : public QObject {
    Q_OBJECT

private slots:
    // An empty problem means the pack is accepted; otherwise the row gives the exact message
    // expected.
    void judgesLanguagePacks_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        const QString notAPack = QStringLiteral("not a language pack: ");
        // The pack that ships with the program must pass its own check.
        QTest::newRow("the program's own English pack")
            << readFile(QStringLiteral(TALLIMO_DATA_FOLDER "/english.lng")) << QString();
        // The messages count against 90 lines, so 90 is the least accepted and more are allowed.
        QTest::newRow("as many lines as English") << pack(90) << QString();
        QTest::newRow("more lines than English") << pack(120) << QString();
        QTest::newRow("line feeds alone") << pack(90, {}, "\n") << QString();
        // Non-ASCII letters in UTF-8 pass, and a tab is not counted among the control characters.
        QTest::newRow("UTF-8 letters and a tab") << pack(90, {{4, "Fran\xc3\xa7"
                                                                  "ais\tt\xc3\xbcrk\xc3\xa7"
                                                                  "e"}})
                                                 << QString();
        // The bytes 0x80, 0x93 and 0x94 are assigned characters in Windows-1252, so they pass;
        // 0x81 below is unassigned and is refused.
        QTest::newRow("Windows-1252 letters") << pack(90, {{4, "Fran\xe7"
                                                               "ais \x80 \x93quoted\x94"}})
                                              << QString();
        // Markup further down the text does not make a web page; only what comes first is looked
        // at.
        QTest::newRow("markup in a later line") << pack(90, {{3, "<b>Yes</b>"}}) << QString();
        // The length limit is inclusive: 500 characters pass and 501 are refused.
        QTest::newRow("a line as long as allowed")
            << pack(90, {{5, QByteArray(500, 'x')}}) << QString();
        QTest::newRow("a line too long") << pack(90, {{5, QByteArray(501, 'x')}})
                                         << notAPack + "line 6 is longer than 500 characters";
        QTest::newRow("one line short") << pack(89) << notAPack + "only 89 of 90 lines";
        QTest::newRow("empty") << QByteArray() << notAPack + "only 0 of 90 lines";
        // The NUL in the eleventh line (key 10) ends the text, but "ten" before it still counts,
        // so 10 + 1 = 11 lines.
        QTest::newRow("a zero byte ends the text")
            << pack(90, {{10, QByteArray("ten\0", 4)}}) << notAPack + "only 11 of 90 lines";
        // Even with 200 lines, a page that opens with a doctype is refused, and the web-page
        // message comes instead of a line count.
        QTest::newRow("web page") << "<!DOCTYPE html>\r\n" + pack(200, {}, "<br>\r\n")
                                  << notAPack + "it looks like a web page";
        // Lines holding only spaces and tabs are skipped before the start of the text is judged.
        QTest::newRow("web page after blank lines")
            << "\r\n \t\r\n  <html>\r\n" + pack(100) << notAPack + "it looks like a web page";
        QTest::newRow("XML") << "<?xml version=\"1.0\"?>\n" + pack(100)
                             << notAPack + "it looks like a web page";
        for (const char control : {'\x01', '\x07', '\x0b', '\x0c', '\x1b', '\x7f'})
            QTest::addRow("control character %d", int(control))
                << pack(90, {{6, QByteArray("Se") + control + "ven"}})
                << notAPack + "a control character in line 7";
        QTest::newRow("unassigned Windows-1252 byte")
            << pack(90, {{8, "Nine\x81"}}) << notAPack + "a control character in line 9";
    }
    void judgesLanguagePacks() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        QCOMPARE(languagePackProblem(bytes), problem);
    }

    // The 8192-pixel limit is inclusive and applies to each side on its own.
    void judgesPictures_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        const QString tooLarge = QStringLiteral("larger than 8192 x 8192 pixels");
        QTest::newRow("bitmap") << imageBytes(8, 8, "BMP") << QString();
        QTest::newRow("as wide as allowed") << imageBytes(8192, 1, "BMP") << QString();
        QTest::newRow("as tall as allowed") << imageBytes(1, 8192, "BMP") << QString();
        QTest::newRow("too wide") << imageBytes(8193, 1, "BMP") << tooLarge;
        QTest::newRow("too tall") << imageBytes(1, 8193, "BMP") << tooLarge;
        // The header claims 9000 x 9000 while the file holds the data of one pixel, and the size
        // is still reported as too large.
        QTest::newRow("header claims a huge picture") << bitmapClaiming(9000, 9000) << tooLarge;
        // A PNG is refused even though it is a readable picture: only bitmaps are accepted.
        QTest::newRow("PNG") << imageBytes(8, 8, "PNG") << "not a bitmap";
        QTest::newRow("web page") << QByteArray("<html>not a picture</html>") << "not a bitmap";
        QTest::newRow("empty") << QByteArray() << "not a bitmap";
    }
    void judgesPictures() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        // pictureProblem takes a path, so the bytes are written into a temporary folder that is
        // removed when the test ends.
        QTemporaryDir folder;
        QCOMPARE(pictureProblem(writeFile(folder.filePath("picture.bmp"), bytes)), problem);
    }

    void refusesAPictureItCannotRead() {
        QTemporaryDir folder;
        // No file was ever written at this path, which gives the read-failure message rather than
        // a format problem.
        QCOMPARE(pictureProblem(folder.filePath("missing.bmp")), QStringLiteral("cannot be read"));
    }
};

TALLIMO_TEST(UpdateChecksTest)
#include "update_checks_test.moc"
