// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_frame.h"
#include "tests/support/font_set.h"
#include "tests/support/test_registry.h"

#include <QFontInfo>
#include <QFontMetricsF>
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

    // A caption measures the same on a machine that hints its fonts fully as
    // on one that does not: the letters keep their designed widths.
    void measuresAsDesignedHoweverTheMachineHints() {
        const QString caption = QStringLiteral("Siguiente >>> Gesamtgröße: 49206");
        QFont unhinted = windowFont();
        unhinted.setHintingPreference(QFont::PreferNoHinting);
        QCOMPARE(QFontMetricsF(windowFont()).horizontalAdvance(caption),
                 QFontMetricsF(unhinted).horizontalAdvance(caption));
    }
};

TALLIMO_TEST(WindowFrameTest)
#include "window_frame_test.moc"
