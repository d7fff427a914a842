// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error.h"
#include "core/settings/settings.h"
#include "platform/window_size.h"
#include "practice/main_window.h"
#include "tests/support/fake_platform.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QTest>

class WindowSizeTest : public QObject {
    Q_OBJECT

private slots:
    // The stored size sets Qt's scale factor, on top of one the desktop sets;
    // the designed size, or a size that is none of the three, leaves it alone.
    void scalesByTheChosenSize_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QByteArray>("desktopFactor");
        QTest::addColumn<QByteArray>("factor");
        QTest::newRow("none stored") << "" << QByteArray() << QByteArray();
        QTest::newRow("100 %") << "100" << QByteArray() << QByteArray();
        QTest::newRow("150 %") << "150" << QByteArray() << QByteArray("1.5");
        QTest::newRow("200 %") << "200" << QByteArray() << QByteArray("2");
        QTest::newRow("200 % of a desktop's 1.25")
            << "200" << QByteArray("1.25") << QByteArray("2.5");
        QTest::newRow("200 % of a desktop's nonsense")
            << "200" << QByteArray("big") << QByteArray("2");
        QTest::newRow("a size that is none of the three") << "120" << QByteArray() << QByteArray();
    }

    void scalesByTheChosenSize() {
        QFETCH(QString, stored);
        QFETCH(QByteArray, desktopFactor);
        QFETCH(QByteArray, factor);
        TemporarySettings settings;
        Settings().setText(Setting::WindowSize, stored);
        const QByteArray before = qgetenv("QT_SCALE_FACTOR");
        if (desktopFactor.isEmpty())
            qunsetenv("QT_SCALE_FACTOR");
        else
            qputenv("QT_SCALE_FACTOR", desktopFactor);
        scaleWindowsToChosenSize();
        const QByteArray set = qgetenv("QT_SCALE_FACTOR");
        qputenv("QT_SCALE_FACTOR", before);
        QCOMPARE(set, factor.isEmpty() ? desktopFactor : factor);
    }

    // A size that is none of the three is read as 100 % and reported once,
    // as the main window opens, like a colour that does not convert.
    void reportsASizeThatIsNoneOfTheThree() {
        TemporarySettings settings;
        FakePlatform platform;
        Settings stored;
        seedSettings(stored, QStringLiteral(TALLIMO_DATA_FOLDER));
        stored.setText(Setting::WindowSize, QStringLiteral("120"));
        QCOMPARE(stored.windowSizeOrDefault(), 100);
        MainWindow form;
        QCOMPARE(platform.errorBoxes(),
                 QStringList{QStringLiteral("'120' is not a window size of 100, 150 or 200 %; the "
                                            "windows are drawn at 100 %")});
        stored.setWindowSize(150);
        QCOMPARE(stored.text(Setting::WindowSize), QStringLiteral("150"));
        QCOMPARE(stored.windowSize(), 150);
    }
};

TALLIMO_TEST(WindowSizeTest)
#include "window_size_test.moc"
