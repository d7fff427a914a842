// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/about_window.h"
#include "core/answers/answer_log.h"
#include "core/language/language_lines.h"
#include "core/settings/settings.h"
#include "platform/program_look.h"
#include "platform/program_style.h"
#include "platform/teacher_access.h"
#include "practice/main_window.h"
#include "progress/progress_window.h"
#include "pupils/pupil_list_dialog.h"
#include "pupils/pupil_picker.h"
#include "pupils/pupils_window.h"
#include "settings/settings_window.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/shipped_backgrounds.h"
#include "tests/support/tab_walk.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"
#include "update/update_window.h"
#include "worksheet/worksheet_dialog.h"
#include "worksheet/worksheet_view.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTest>
#include <cmath>
#include <functional>

namespace {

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
    // The maker's address is left out while a question is in view.
    {"question", "firstAnswerButton", [](Fixture&) { return questionScreen(); }},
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
    {"pupil list", "addedList",
     [](Fixture& fixture) {
         return std::make_unique<PupilListDialog>(
             fixture.english, judgePupilList("Eve\nFay\nana\n", fixture.pupils));
     }},
    {"pupil picker", "pupilButton1",
     [](Fixture& fixture) {
         return std::make_unique<PupilPicker>(fixture.english, fixture.pupils, std::nullopt);
     }},
};

bool showActive(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

QList<QWidget*> walkOf(QWidget& window, const WindowUnderTest& under) {
    return tabWalk(*find<QWidget>(window, QLatin1String(under.firstControl)));
}

double luminance(QRgb colour) {
    const auto channel = [](int value) {
        const double share = value / 255.0;
        return share <= 0.04045 ? share / 12.92 : std::pow((share + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

double contrast(QRgb first, QRgb second) {
    const double lighter = std::max(luminance(first), luminance(second));
    const double darker = std::min(luminance(first), luminance(second));
    return (lighter + 0.05) / (darker + 0.05);
}

// The part of the control no sibling in front of it hides, in the
// window's coordinates.
QRegion inView(QWidget& control, QWidget& window) {
    QRegion region(control.geometry());
    const QObjectList& siblings = control.parentWidget()->children();
    for (qsizetype index = siblings.indexOf(&control) + 1; index < siblings.size(); ++index) {
        const auto* sibling = qobject_cast<QWidget*>(siblings[index]);
        if (sibling && sibling->isVisible() && !sibling->isWindow())
            region -= sibling->geometry();
    }
    return region.translated(control.parentWidget()->mapTo(&window, QPoint()));
}

// Where the focus shows: the rectangle round the pixels of `area` in view
// that the focus changed by at least 3:1, when they run round its edge, at
// most three pixels deep, along nine tenths or more of the edge in view
// (a control in front may hide part of it); else an empty one.
QRect focusRing(const QImage& unfocused, const QImage& focused, const QRegion& area) {
    const auto stands = [&](int x, int y) {
        return area.contains(QPoint(x, y)) &&
               contrast(unfocused.pixel(x, y), focused.pixel(x, y)) >= 3;
    };
    QRect changed;
    const QRect bounds = area.boundingRect();
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        for (int x = bounds.left(); x <= bounds.right(); ++x) {
            if (stands(x, y))
                changed |= QRect(x, y, 1, 1);
        }
    }
    if (changed.width() < 4 || changed.height() < 4)
        return {};
    int edge = 0;
    int shown = 0;
    const auto lookAcross = [&](int x, int y, int stepX, int stepY) {
        if (!area.contains(QPoint(x, y)))
            return;
        ++edge;
        for (int depth = 0; depth < focusRingWidth; ++depth) {
            if (stands(x + depth * stepX, y + depth * stepY)) {
                ++shown;
                return;
            }
        }
    };
    for (int x = changed.left(); x <= changed.right(); ++x) {
        lookAcross(x, changed.top(), 0, 1);
        lookAcross(x, changed.bottom(), 0, -1);
    }
    for (int y = changed.top(); y <= changed.bottom(); ++y) {
        lookAcross(changed.left(), y, 1, 0);
        lookAcross(changed.right(), y, -1, 0);
    }
    return shown * 10 >= edge * 9 ? changed : QRect();
}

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
        QVERIFY(showActive(*shown));

        const QList<QWidget*> walk = walkOf(*shown, windows[window]);

        QStringList names;
        for (const QWidget* control : walk)
            names.append(control->objectName());
        const QStringList faults = tabOrderFaults(*shown, walk);
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("Tab goes ") + names.join(QStringLiteral(", ")) +
                            QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
    }
};

// The control Tab reached always shows the focus, with a ring that stands
// out at least 3:1 from the control and what lies round it, on every
// background the practice screen may have.
class FocusRingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        styleBefore = QApplication::style()->name();
        QApplication::setStyle(new ProgramStyle(1, 10000));
    }
    void cleanupTestCase() { QApplication::setStyle(QStyleFactory::create(styleBefore)); }

    void ringsEveryControlTabReaches_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("background");
        for (int index = 0; index < int(std::size(windows)); ++index) {
            QTest::newRow(windows[index].name) << index << QString();
            if (index > 1)
                continue;
            for (const QString& picture : shippedBackgrounds())
                QTest::addRow("%s on %s", windows[index].name,
                              qPrintable(QFileInfo(picture).fileName()))
                    << index << picture;
        }
    }
    void ringsEveryControlTabReaches() {
        QFETCH(int, window);
        QFETCH(QString, background);
        Fixture fixture(background);
        const std::unique_ptr<QWidget> shown = windows[window].open(fixture);
        QVERIFY(showActive(*shown));
        for (QWidget* control : walkOf(*shown, windows[window])) {
            control->clearFocus();
            const QImage unfocused = shown->grab().toImage();
            control->setFocus(Qt::TabFocusReason);
            const QImage focused = shown->grab().toImage();
            const QRect ring = focusRing(unfocused, focused, inView(*control, *shown));
            QVERIFY2(!ring.isEmpty(), qPrintable(control->objectName()));
        }
    }

private:
    QString styleBefore;
};

TALLIMO_TEST(TabOrderTest)
TALLIMO_TEST(FocusRingTest)
#include "tab_order_test.moc"
