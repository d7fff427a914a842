// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/colour_value.h"
#include "tests/support/expect_error.h"
#include "tests/support/test_registry.h"

#include <QTest>

// Reads colours from text as names, $ hex or decimal, and writes them back as a name or as hex.
class ColourValueTest : public QObject {
    Q_OBJECT

private slots:
    void readsNamesAndNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::newRow("name") << "clRed" << qint64(0x000000FF);
        // Name matching ignores case, so clred and CLWHITE are read like clRed and clWhite.
        QTest::newRow("name in lower case") << "clred" << qint64(0x000000FF);
        QTest::newRow("name in upper case") << "CLWHITE" << qint64(0x00FFFFFF);
        QTest::newRow("fixed colour") << "clMoneyGreen" << qint64(0x00C0DCC0);
        // The qint32 cast makes the expected value negative, matching the signed 32-bit result
        // once it is widened to qint64.
        QTest::newRow("element colour") << "clBtnFace" << qint64(qint32(0x8000000F));
        QTest::newRow("last element colour")
            << "clGradientInactiveCaption" << qint64(qint32(0x8000001C));
        QTest::newRow("none") << "clNone" << qint64(0x1FFFFFFF);
        QTest::newRow("default") << "clDefault" << qint64(0x20000000);
        QTest::newRow("hex upper") << "$000000FF" << qint64(0xFF);
        QTest::newRow("hex lower") << "$000000ff" << qint64(0xFF);
        QTest::newRow("hex short") << "$ff00" << qint64(0xFF00);
        // Hex may use all 32 bits, and the value wraps into the signed range, so $FFFFFFFF reads
        // as -1.
        QTest::newRow("hex 32 bits") << "$FFFFFFFF" << qint64(-1);
        QTest::newRow("decimal") << "65280" << qint64(0xFF00);
        QTest::newRow("negative decimal") << "-1" << qint64(-1);
        // Decimal text must fit the signed 32-bit range, from its minimum to its maximum.
        QTest::newRow("smallest") << "-2147483648" << qint64(std::numeric_limits<qint32>::min());
        QTest::newRow("largest") << "2147483647" << qint64(std::numeric_limits<qint32>::max());
    }
    void readsNamesAndNumbers() {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(qint64(colourFromText(text)), value);
    }

    void rejectsWhatIsNoColour_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain word") << "red";
        QTest::newRow("bad hex digit") << "$GG";
        QTest::newRow("empty") << "";
        QTest::newRow("dollar alone") << "$";
        QTest::newRow("forty digits") << QString(40, QLatin1Char('9'));
        // One above the signed maximum is refused in decimal, although $FFFFFFFF is accepted in
        // hex.
        QTest::newRow("beyond 32 bits") << "2147483648";
        QTest::newRow("hex beyond 32 bits") << "$100000000";
        QTest::newRow("sign alone") << "-";
        // Only ASCII digits count as digits.
        QTest::newRow("non-ASCII digit") << QString::fromUtf8("١٢");
    }
    void rejectsWhatIsNoColour() {
        QFETCH(QString, text);
        // The message quotes the text as given, so the empty row expects "'' is not a valid
        // integer value".
        expectError([&] { colourFromText(text); },
                    QStringLiteral("'%1' is not a valid integer value").arg(text));
    }

    // A colour with a fixed name is written by that name. Any other is written as $ with eight
    // upper-case hex digits, and each row must read back to its value.
    void writesFixedNamesElseHex_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("red") << qint64(0xFF) << "clRed";
        QTest::newRow("white") << qint64(0xFFFFFF) << "clWhite";
        QTest::newRow("cream") << qint64(0xF0FBFF) << "clCream";
        QTest::newRow("other") << qint64(0x123456) << "$00123456";
        QTest::newRow("upper-case digits") << qint64(0xABCDEF) << "$00ABCDEF";
        // Element colours are read by name but written by number.
        QTest::newRow("element colours by number") << qint64(qint32(0x8000000F)) << "$8000000F";
    }
    void writesFixedNamesElseHex() {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QCOMPARE(colourToText(ColourValue(value)), text);
        QCOMPARE(qint64(colourFromText(text)), value);
    }

    void convertsToPaintingColours() {
        // The lowest byte is red, the next green and the next blue: $00FF8040 gives red 0x40,
        // green 0x80 and blue 0xFF.
        QCOMPARE(toQColor(colourFromText("$00FF8040")), QColor(0x40, 0x80, 0xFF));
        QCOMPARE(fromQColor(QColor(0x40, 0x80, 0xFF)), ColourValue(0x00FF8040));
        // clNone paints fully transparent.
        QCOMPARE(toQColor(colourFromText("clNone")).alpha(), 0);
    }
};

TALLIMO_TEST(ColourValueTest)
#include "colour_value_test.moc"
