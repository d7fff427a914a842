// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/about_window.h"
#include "core/answers/answer_log.h"
#include "core/language/language_lines.h"
#include "core/settings/settings.h"
#include "platform/program_look.h"
#include "platform/teacher_access.h"
#include "practice/main_window.h"
#include "progress/progress_window.h"
#include "pupils/pupil_picker.h"
#include "pupils/pupils_window.h"
#include "settings/settings_window.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/tab_walk.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"
#include "update/update_window.h"
#include "worksheet/worksheet_dialog.h"
#include "worksheet/worksheet_view.h"

#include <QApplication>
#include <QTest>
#include <functional>

namespace {

// A first start's settings, a fake desktop, and a class of pupils in a log
// of the test's own for the windows that list them.
struct Fixture {
    Fixture() : logPath(settings.folder() + "/answers.sqlite") {
        Settings stored;
        seedSettings(stored, QStringLiteral(TALLIMO_DATA_FOLDER));
        stored.setText(Setting::AnimatedButtons, QStringLiteral("No"));
        // Nothing here presses Next, but should a window connect, it stays
        // on this machine.
        stored.setText(Setting::UpdateAddress, QStringLiteral("http://127.0.0.1:9/"));
        AnswerLog log(logPath);
        for (const QString name : {"Ana", "Ben", "Cleo", "Dev"})
            pupils.append(log.addPupil(name));
    }

    TemporarySettings settings;
    FakePlatform platform;
    TeacherAccess teacher;
    LanguageLines english;
    ProgramLook look;
    QString logPath;
    QList<Pupil> pupils;
};

std::unique_ptr<QWidget> questionScreen() {
    auto form = std::make_unique<MainWindow>();
    button(*form, "subtractionButton")->click();
    button(*form, "levelTwoButton")->click();
    return form;
}

struct WindowUnderTest {
    const char* name;
    // Where a keyboard user starts: the control at the top left.
    const char* firstControl;
    std::function<std::unique_ptr<QWidget>(Fixture&)> open;
};

const WindowUnderTest windows[] = {
    {"operation menu", "makerLink", [](Fixture&) { return std::make_unique<MainWindow>(); }},
    {"question", "makerLink", [](Fixture&) { return questionScreen(); }},
    {"settings", "titleField",
     [](Fixture& fixture) {
         return std::make_unique<SettingsWindow>(fixture.look, fixture.teacher);
     }},
    {"progress", "pupilChoice",
     [](Fixture& fixture) {
         return std::make_unique<ProgressWindow>(fixture.english, fixture.logPath, fixture.teacher);
     }},
    {"worksheet dialog", "additionLevelOneCount",
     [](Fixture& fixture) { return std::make_unique<WorksheetDialog>(fixture.english); }},
    {"worksheet view", "worksheetText",
     [](Fixture& fixture) {
         return std::make_unique<WorksheetView>(fixture.english,
                                                QStringList{"1) 3 + 4 = ____", "2) 8 - 5 = ____"});
     }},
    {"about", "okButton",
     [](Fixture& fixture) { return std::make_unique<AboutWindow>(fixture.english); }},
    {"update", "updateList",
     [](Fixture& fixture) { return std::make_unique<UpdateWindow>(fixture.look); }},
    {"pupils", "nameEdit",
     [](Fixture& fixture) {
         return std::make_unique<PupilsWindow>(fixture.english, fixture.logPath, fixture.teacher);
     }},
    {"pupil picker", "pupilButton1",
     [](Fixture& fixture) {
         return std::make_unique<PupilPicker>(fixture.english, fixture.pupils, std::nullopt);
     }},
};

} // namespace

// A pupil or teacher without a mouse reaches every control of every window
// by Tab, in the order the window reads.
class TabOrderTest : public QObject {
    Q_OBJECT

private slots:
    void followsTheScreenAndReachesEveryControl_data() {
        QTest::addColumn<int>("window");
        for (int index = 0; index < int(std::size(windows)); ++index)
            QTest::newRow(windows[index].name) << index;
    }
    void followsTheScreenAndReachesEveryControl() {
        QFETCH(int, window);
        Fixture fixture;
        const std::unique_ptr<QWidget> shown = windows[window].open(fixture);
        shown->show();
        QApplication::setActiveWindow(shown.get());
        QVERIFY(QTest::qWaitForWindowActive(shown.get()));

        const QList<QWidget*> walk =
            tabWalk(*find<QWidget>(*shown, QLatin1String(windows[window].firstControl)));

        QStringList names;
        for (const QWidget* control : walk)
            names.append(control->objectName());
        const QStringList faults = tabOrderFaults(*shown, walk);
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("Tab goes ") + names.join(QStringLiteral(", ")) +
                            QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
    }
};

TALLIMO_TEST(TabOrderTest)
#include "tab_order_test.moc"
