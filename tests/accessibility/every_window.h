// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the program, as the accessibility tests open them.
#pragma once

#include "about/about_window.h"
#include "core/answers/answer_log.h"
#include "core/language/language_lines.h"
#include "core/settings/settings.h"
#include "platform/program_look.h"
#include "platform/teacher_access.h"
#include "practice/main_window.h"
#include "progress/progress_window.h"
#include "pupils/pupil_list_dialog.h"
#include "pupils/pupil_picker.h"
#include "pupils/pupils_window.h"
#include "settings/settings_window.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/test_answer_log.h"
#include "tests/support/test_settings.h"
#include "update/update_window.h"
#include "worksheet/worksheet_dialog.h"
#include "worksheet/worksheet_view.h"

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>

// A first start's settings, a fake desktop, and a class of pupils in a log
// of the test's own for the windows that list them.
struct Fixture {
    explicit Fixture(const QString& background = QString())
        : logPath(settings.folder() + "/answers.sqlite") {
        Settings stored;
        seedSettings(stored, QStringLiteral(TALLIMO_DATA_FOLDER));
        stored.setText(Setting::AnimatedButtons, QStringLiteral("No"));
        if (!background.isEmpty())
            stored.setFilePath(FileSetting::BackgroundImage, background);
        // Nothing here presses Next, but should a window connect, it stays
        // on this machine.
        stored.setText(Setting::UpdateAddress, QStringLiteral("http://127.0.0.1:9/"));
        AnswerLog log(logPath, testFirstPupilName());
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

inline std::unique_ptr<QWidget> questionScreen() {
    auto form = std::make_unique<MainWindow>();
    button(*form, "subtractionButton")->click();
    button(*form, "levelTwoButton")->click();
    return form;
}

struct WindowUnderTest {
    const char* name;
    // Where a keyboard user starts: the control at the top left.
    const char* firstControl;
    // Opens the window over `parent`, the practice screen, or on its own
    // with none; the practice screen itself has none.
    std::function<std::unique_ptr<QWidget>(Fixture&, QWidget* parent)> open;
};

inline const WindowUnderTest windows[] = {
    {"operation menu", "makerLink",
     [](Fixture&, QWidget*) { return std::make_unique<MainWindow>(); }},
    // The maker's address is left out while a question is in view.
    {"question", "firstAnswerButton", [](Fixture&, QWidget*) { return questionScreen(); }},
    {"settings", "titleField",
     [](Fixture& fixture, QWidget* parent) {
         return std::make_unique<SettingsWindow>(fixture.look, fixture.teacher, parent);
     }},
    {"progress", "pupilChoice",
     [](Fixture& fixture, QWidget* parent) {
         return std::make_unique<ProgressWindow>(fixture.english, fixture.logPath, fixture.teacher,
                                                 parent);
     }},
    {"worksheet dialog", "additionLevelOneCount",
     [](Fixture& fixture, QWidget* parent) {
         return std::make_unique<WorksheetDialog>(fixture.english, parent);
     }},
    {"worksheet view", "worksheetText",
     [](Fixture& fixture, QWidget* parent) {
         return std::make_unique<WorksheetView>(
             fixture.english, QStringList{"1) 3 + 4 = ____", "2) 8 - 5 = ____"}, parent);
     }},
    {"about", "okButton",
     [](Fixture& fixture, QWidget* parent) {
         return std::make_unique<AboutWindow>(fixture.english, parent);
     }},
    {"update", "updateList",
     [](Fixture& fixture, QWidget* parent) {
         return std::make_unique<UpdateWindow>(fixture.look, parent);
     }},
    {"pupils", "nameEdit",
     [](Fixture& fixture, QWidget* parent) {
         return std::make_unique<PupilsWindow>(fixture.english, fixture.logPath, fixture.teacher,
                                               parent);
     }},
    {"pupil list", "addedList",
     [](Fixture& fixture, QWidget* parent) {
         return std::make_unique<PupilListDialog>(
             fixture.english, judgePupilList("Eve\nFay\nana\n", fixture.pupils), parent);
     }},
    {"pupil picker", "pupilButton1",
     [](Fixture& fixture, QWidget* parent) {
         return std::make_unique<PupilPicker>(fixture.english, fixture.pupils, std::nullopt,
                                              parent);
     }},
};

inline bool showActive(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}
