// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/settings.h"
#include "platform/plugins.h"
#include "platform/program_look.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"
#include "update/update_window.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// Without its downloads plugin the update window still opens, says why it
// cannot download and offers nothing to start; the reason is shown in an
// error box once a run, not at every visit.
class UpdateWithoutDownloadsTest : public QObject {
    Q_OBJECT

private slots:
    void saysWhyItCannotDownload() {
        TemporarySettings settings;
        FakePlatform platform;
        Settings stored;
        seedSettings(stored, QStringLiteral(TALLIMO_DATA_FOLDER));
        setPluginFolders({settings.folder()});
        ProgramLook look;
        const QString reason = QStringLiteral("The plugin tallimo-downloads is not used: it is in "
                                              "none of the folders %1")
                                   .arg(settings.folder());
        for (int visit = 1; visit <= 2; ++visit) {
            UpdateWindow window(
                look, UpdateFolders{settings.folder(), settings.folder(), settings.folder()});
            QCOMPARE(label(window, "stepText")->text(), reason);
            QVERIFY(!button(window, "nextButton")->isEnabled());
            button(window, "cancelButton")->click();
        }
        setPluginFolders({QStringLiteral(TALLIMO_PROGRAM_FOLDER)});
        QCOMPARE(platform.errorBoxes(), QStringList{reason + QLatin1Char('.')});
    }
};

TALLIMO_TEST(UpdateWithoutDownloadsTest)
#include "update_without_downloads_test.moc"
