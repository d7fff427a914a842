// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/plugins.h"
#include "plugins/chart_maker.h"
#include "plugins/downloader.h"
#include "plugins/sound_player.h"
#include "tests/support/fake_platform.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QDir>
#include <QTest>

namespace {

// These three values come from macros set by the build: the folder holding the plugins the build
// made, the folder of test plugins kept in subfolders, and the interface id the sound plugin must
// answer to.
const QString programFolder = QStringLiteral(TALLIMO_PROGRAM_FOLDER);
const QString fixtureFolder = QStringLiteral(TALLIMO_FIXTURE_PLUGIN_FOLDER);
const QString soundId = QStringLiteral(TALLIMO_SOUND_PLAYER_ID);

} // namespace

class PluginsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a plugin's file name with the interface id it must declare, so the test below
    // runs once for each plugin the build makes.
    void loadsThePluginsTheBuildMade_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("interfaceId");
        QTest::newRow("sound") << soundPluginName() << soundId;
        QTest::newRow("downloads")
            << downloadsPluginName() << QStringLiteral(TALLIMO_DOWNLOADER_ID);
        QTest::newRow("charts") << chartsPluginName() << QStringLiteral(TALLIMO_CHART_MAKER_ID);
    }

    void loadsThePluginsTheBuildMade() {
        QFETCH(QString, name);
        QFETCH(QString, interfaceId);
        // Only the program folder is searched; if the load fails, the refusal text is printed as
        // the failure message.
        const PluginLoad load = loadPlugin({programFolder}, name, interfaceId);
        QVERIFY2(load.plugin, qPrintable(load.refusal));
        // qt_metacast with the interface id is non-null only when the loaded object implements
        // that interface, so a plugin built for another interface fails here.
        QVERIFY(load.plugin->qt_metacast(interfaceId.toLatin1().constData()));
        QCOMPARE(load.refusal, QString());
    }

    // Each refusal names the file and why; a plugin of another version is
    // refused from what its file says, before any of its code runs.
    void refusesWhatIsNoPluginOfThisVersion_data() {
        // The folder holds one plugin file named as the sound plugin; the reason is a part the
        // refusal must contain, not the whole refusal.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("reason");
        QTest::newRow("other version")
            << fixtureFolder + QStringLiteral("/other_version")
            << QStringLiteral("it was built for org.tallimo.SoundPlayer/0, and this program "
                              "needs org.tallimo.SoundPlayer/1");
        QTest::newRow("throws as it is made") << fixtureFolder + QStringLiteral("/throwing")
                                              << QStringLiteral("it failed as it started");
        // An empty folder stands for a temporary folder that the test fills with a text file
        // carrying the sound plugin's file name.
        QTest::newRow("not a plugin") << QString() << QStringLiteral("it is not a Qt plugin");
    }

    void refusesWhatIsNoPluginOfThisVersion() {
        QFETCH(QString, folder);
        QFETCH(QString, reason);
        TemporarySettings settings;
        if (folder.isEmpty()) {
            folder = settings.folder();
            writeFile(folder + QStringLiteral("/tallimo-sound.so"), "not a plugin");
        }
        // The variable is cleared first so that the check at the end shows it stayed unset through
        // the load, whichever row runs.
        qunsetenv("TALLIMO_FIXTURE_PLUGIN_MADE");
        const PluginLoad load = loadPlugin({folder}, soundPluginName(), soundId);
        QVERIFY(!load.plugin);
        // The expected refusal names the file with native separators, so the slashes written here
        // turn into backslashes on Windows.
        const QString file = QDir::toNativeSeparators(folder + QStringLiteral("/tallimo-sound.so"));
        QVERIFY2(load.refusal.startsWith(QStringLiteral("The plugin %1 is not used: ").arg(file)),
                 qPrintable(load.refusal));
        QVERIFY2(load.refusal.contains(reason), qPrintable(load.refusal));
        QVERIFY(!qEnvironmentVariableIsSet("TALLIMO_FIXTURE_PLUGIN_MADE"));
    }

    // Looking goes on past a folder without the plugin; none with it is a
    // refusal that names the folders.
    void looksInEachFolderInTurn() {
        TemporarySettings settings;
        // The temporary folder is empty, so the plugin can only be found by moving on to the
        // program folder listed second.
        const PluginLoad found =
            loadPlugin({settings.folder(), programFolder}, soundPluginName(), soundId);
        QVERIFY2(found.plugin, qPrintable(found.refusal));
        const PluginLoad missing = loadPlugin({settings.folder()}, soundPluginName(), soundId);
        QVERIFY(!missing.plugin);
        // With a single folder, the list in the refusal is just that folder's path.
        QCOMPARE(missing.refusal,
                 QStringLiteral("The plugin tallimo-sound is not used: it is in none of the "
                                "folders %1")
                     .arg(settings.folder()));
    }

    // The program says once a run why it goes on without a plugin, however
    // often the plugin is asked for, and once more only for another plugin.
    void reportsARefusedPluginOnceARun() {
        TemporarySettings settings;
        FakePlatform platform;
        // The fresh temporary folder has no plugin in it, so asking for the part is refused.
        setPluginFolders({settings.folder()});
        QString refusal;
        QVERIFY(!optionalPart<SoundPlayer>(QStringLiteral("tallimo-refused-once"), &refusal));
        // Asking again, and then refusing the same name by hand, both leave the platform with only
        // the first error box.
        QVERIFY(!optionalPart<SoundPlayer>(QStringLiteral("tallimo-refused-once")));
        refusePlugin(QStringLiteral("tallimo-refused-once"), QStringLiteral("it failed again"));
        // The program folder goes back so the downloads plugin below can really be loaded.
        setPluginFolders({programFolder});
        // The single box holds the first refusal with a full stop added.
        QCOMPARE(platform.errorBoxes(), QStringList{refusal + QLatin1Char('.')});

        QVERIFY(optionalPart<Downloader>(downloadsPluginName()));
        // The plugin loaded a moment ago is marked refused, and the next request returns null with
        // this reason.
        refusePlugin(downloadsPluginName(), QStringLiteral("it failed to download"));
        QVERIFY(!optionalPart<Downloader>(downloadsPluginName(), &refusal));
        QCOMPARE(refusal,
                 QStringLiteral("The plugin tallimo-downloads is not used: it failed to download"));
        // A refusal of a different plugin adds a second box.
        QCOMPARE(platform.errorBoxes().size(), 2);
    }
};

TALLIMO_TEST(PluginsTest)
#include "plugins_test.moc"
