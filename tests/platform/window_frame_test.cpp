// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_frame.h"
#include "tests/support/test_registry.h"

#include <QFontDatabase>
#include <QTest>

class WindowFrameTest : public QObject {
    Q_OBJECT

private slots:
    // A face is asked for by name only when the machine has it; otherwise
    // the desktop's own face stands in, found without a substitute search.
    void asksOnlyForInstalledFaces() {
        const QStringList installed = QFontDatabase::families();
        QVERIFY(!installed.isEmpty());
        const QString present = installed.first();
        const QString missing = QStringLiteral("No Such Face Anywhere");
        const QFont desktopFont;

        const QFont second = installedFont({missing, present}, 8);
        QCOMPARE(second.family(), present);
        QCOMPARE(second.pointSize(), 8);
        QCOMPARE(installedFont({present.toUpper()}, 9).family(), present.toUpper());

        const QFont none = installedFont({missing}, 11);
        QCOMPARE(none.family(), desktopFont.family());
        QCOMPARE(none.pointSize(), 11);
        const QFont window = windowFont();
        QVERIFY(installed.contains(window.family(), Qt::CaseInsensitive) ||
                window.family() == desktopFont.family());
        QCOMPARE(window.pointSize(), 8);
    }
};

TALLIMO_TEST(WindowFrameTest)
#include "window_frame_test.moc"
