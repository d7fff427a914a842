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

    // With nothing installed and no module beside the test, the parts cannot
    // be had; a later call gives the same reason without looking again, so
    // a file put in the module's place meanwhile is not even tried.
    void remembersThatTheModuleCannotBeLoaded() {
        const QString modulePath =
            QCoreApplication::applicationDirPath() + QStringLiteral("/tallimo-parts.so");
        QVERIFY(!QFile::exists(modulePath));
        OnDemandParts& linked = OnDemandParts::instance();
        OnDemandParts::install(nullptr);
        const auto reason = [] {
            try {
                OnDemandParts::instance();
            } catch (const TallimoError& error) {
                return error.message();
            }
            return QString();
        };
        const QString first = reason();
        writeFile(modulePath, "not a module");
        const QString second = reason();
        QFile::remove(modulePath);
        OnDemandParts::install(&linked);
        QVERIFY2(first.startsWith(QStringLiteral("Cannot load tallimo-parts: ")),
                 qPrintable(first));
        QCOMPARE(second, first);
    }

    // Beside the executable, then in the library folder the install rules
    // use, found from the executable's own folder.
    void looksBesideTheExecutableFirst() {
        const QStringList folders = OnDemandParts::moduleFolders();
        QCOMPARE(folders.size(), 2);
        QCOMPARE(folders.first(), QCoreApplication::applicationDirPath());
        QVERIFY2(folders.last().contains(QStringLiteral("/lib/")) &&
                     folders.last().endsWith(QStringLiteral("/tallimo")),
                 qPrintable(folders.last()));
    }

    // A sound asked for while a window is on its way to the screen waits for
    // it; only the latest plays, once the window has been exposed. From then
    // on sounds play at once, even while a new window is still coming.
    void holdsSoundsUntilTheWindowsAreShown() {
        QStringList played;
        SoundAfterShow sounds([&played](const QString& path) { played.append(path); });
        QWidget window;
        window.show();
        QVERIFY(!window.windowHandle()->isExposed());
        sounds.playWave(QStringLiteral("first.wav"));
        sounds.playWave(QStringLiteral("second.wav"));
        QVERIFY(played.isEmpty());
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        QCOMPARE(played, QStringList{"second.wav"});

        QWidget later;
        later.show();
        QVERIFY(!later.windowHandle()->isExposed());
        sounds.playWave(QStringLiteral("third.wav"));
        QCOMPARE(played, (QStringList{"second.wav", "third.wav"}));
        QVERIFY(QTest::qWaitForWindowExposed(&later));
        QCoreApplication::processEvents();
        QCOMPARE(played.size(), 2);
    }
};

TALLIMO_TEST(OnDemandPartsTest)
#include "on_demand_parts_test.moc"
