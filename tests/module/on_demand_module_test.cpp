// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answer_recorder.h"
#include "core/settings.h"
#include "practice/main_window.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/test_settings.h"

#include <QAction>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

// The program as it runs: the worksheet, update and progress windows and
// the answer log come from the module loaded on first use, and they work
// with the program's own platform and settings, not copies of their own.
class OnDemandModuleTest : public QObject {
    Q_OBJECT

private:
    // Seeds the settings from the data folder and turns off animated buttons and sounds; each test
    // calls it after TemporarySettings and before it builds MainWindow.
    static void startQuietly() {
        Settings settings;
        seedSettings(settings, QStringLiteral(TALLIMO_DATA_FOLDER));
        settings.setText(Setting::AnimatedButtons, QStringLiteral("No"));
        settings.setText(Setting::PlaySounds, QStringLiteral("No"));
    }

    // Counts the rows of the answers table in the standard answer log through its own connection,
    // "check", and returns -1 if the log will not open or the query gives no row.
    static qint64 loggedAnswers() {
        qint64 count = -1;
        {
            QSqlDatabase log =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            log.setDatabaseName(standardAnswerLogPath());
            if (log.open()) {
                QSqlQuery query(QStringLiteral("SELECT COUNT(*) FROM answers"), log);
                if (query.next())
                    count = query.value(0).toLongLong();
            }
        }
        // The block above ends the QSqlDatabase and QSqlQuery handles first, because Qt warns when
        // a connection is removed while a handle to it is still alive.
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        return count;
    }

private slots:
    // FakePlatform records each modal window in the order it opens, so the three actions must each
    // open their window, in this order, with no error box.
    void opensTheModulesWindowsThroughTheProgramsPlatform() {
        TemporarySettings settings;
        FakePlatform platform;
        startQuietly();
        MainWindow form;
        for (const char* item : {"makeWorksheetItem", "checkForUpdatesItem", "progressItem"})
            find<QAction>(form, item)->trigger();
        QCOMPARE(platform.callsOf("modal"),
                 (QStringList{"WorksheetDialog", "UpdateWindow", "ProgressWindow"}));
        QVERIFY(platform.errorBoxes().isEmpty());
    }

    // Choosing an operation and a level and then giving one answer must write exactly one row to
    // the answer log.
    void logsAnswersThroughTheModule() {
        TemporarySettings settings;
        FakePlatform platform;
        startQuietly();
        MainWindow form;
        button(form, "additionButton")->click();
        button(form, "levelOneButton")->click();
        button(form, "firstAnswerButton")->click();
        QVERIFY(platform.errorBoxes().isEmpty());
        QCOMPARE(loggedAnswers(), 1);
    }
};

QTEST_MAIN(OnDemandModuleTest)
#include "on_demand_module_test.moc"
