// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error.h"
#include "platform/on_demand_parts.h"
#include "platform/sound_after_show.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

class OnDemandPartsTest : public QObject {
    Q_OBJECT

private slots:
    // A folder without the module, or with a file that is not one, is
    // reported with each folder's reason rather than ending the program.
    void reportsAModuleThatCannotBeLoaded() {
        TemporarySettings settings;
        const QString empty = settings.folder() + QStringLiteral("/empty");
        const QString broken = settings.folder() + QStringLiteral("/broken");
        QDir().mkpath(empty);
        QDir().mkpath(broken);
        writeFile(broken + QStringLiteral("/tallimo-parts.so"), "not a module");
        try {
            OnDemandParts::loadModule({empty, broken});
            QFAIL("a missing module was loaded");
        } catch (const TallimoError& error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Cannot load tallimo-parts: ")),
                     qPrintable(error.message()));
            QVERIFY2(error.message().contains(empty), qPrintable(error.message()));
            QVERIFY2(error.message().contains(broken), qPrintable(error.message()));
        }
    }

    // Installed beside the executable or in the library folder the install
    // rules use, relative to the executable's own folder.
    void looksBesideTheExecutableFirst() {
        const QStringList folders = OnDemandParts::moduleFolders();
        QCOMPARE(folders.size(), 2);
        QCOMPARE(folders.first(), QCoreApplication::applicationDirPath());
        QVERIFY(folders.last().endsWith(QStringLiteral("/tallimo")));
    }

    // A sound asked for while a window is on its way to the screen waits for
    // it; only the latest plays, once the window has been exposed.
    void holdsSoundsUntilTheWindowsAreShown() {
        QStringList played;
        SoundAfterShow sounds([&played](const QString& path) { played.append(path); });
        sounds.playWave(QStringLiteral("first.wav"));
        QCOMPARE(played, QStringList{"first.wav"});

        QWidget window;
        window.show();
        QVERIFY(!window.windowHandle()->isExposed());
        sounds.playWave(QStringLiteral("second.wav"));
        sounds.playWave(QStringLiteral("third.wav"));
        QCOMPARE(played, QStringList{"first.wav"});
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        QCOMPARE(played, (QStringList{"first.wav", "third.wav"}));

        sounds.playWave(QStringLiteral("fourth.wav"));
        QCOMPARE(played.last(), QStringLiteral("fourth.wav"));
        QCOMPARE(played.size(), 3);
    }
};

TALLIMO_TEST(OnDemandPartsTest)
#include "on_demand_parts_test.moc"
