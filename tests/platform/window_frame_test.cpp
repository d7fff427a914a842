// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_frame.h"
#include "tests/support/font_set.h"
#include "tests/support/test_registry.h"

#include <QFontInfo>
#include <QRawFont>
#include <QResource>
#include <QTest>

class WindowFrameTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { expectFontSetFamilies(); }

    // The windows draw with the faces the program carries, never with the
    // machine's own of the same name nor a face made up from another style.
    void drawsWithTheShippedFaces_data() {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("face");
        QTest::newRow("regular") << false << ":/fonts/LiberationSans-Regular.ttf";
        QTest::newRow("bold") << true << ":/fonts/LiberationSans-Bold.ttf";
    }
    void drawsWithTheShippedFaces() {
        QFETCH(bool, bold);
        QFETCH(QString, face);
        QFont font = windowFont();
        font.setBold(bold);
        QCOMPARE(font.pointSize(), 8);
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(font).bold(), bold);

        const QRawFont shipped(QResource(face).uncompressedData(), 12);
        QVERIFY(shipped.isValid());
        // The header holds the face's revision, dates and checksum.
        QCOMPARE(QRawFont::fromFont(font).fontTable("head"), shipped.fontTable("head"));
    }
};

TALLIMO_TEST(WindowFrameTest)
#include "window_frame_test.moc"
