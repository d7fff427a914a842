// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_log.h"
#include "core/settings/settings.h"
#include "core/settings/teacher_password.h"
#include "platform/program_look.h"
#include "platform/shadowed_label.h"
#include "practice/main_window.h"
#include "pupils/pupil_picker.h"
#include "tests/support/expect_error.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/random_sources.h"
#include "tests/support/school_database.h"
#include "tests/support/step_timer.h"
#include "tests/support/test_answer_log.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"
#include "tests/support/write_lock.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Base folder of the shipped files, taken from a build-time macro. The sound paths, the English
// pack and the German pack path are all built from it, so a test that compares a played file or a
// loaded pack against these helpers uses the same folder the window was seeded with.
const QString dataFolder = QStringLiteral(TALLIMO_DATA_FOLDER);

// Opens a fresh Settings for every read and returns the raw text, not a number. The counters are
// therefore compared as text such as "1", and a value the window never rewrote, like a bad colour,
// can be checked exactly as it was stored.
QString stored(Setting setting) {
    return Settings().text(setting);
}

// Writes raw text. Tests use it to plant values no settings window would produce, such as "many",
// "$GG", "0,7" or a lowercase "yes", and then check how the window copes with them.
void store(Setting setting, const QString& value) {
    Settings().setText(setting, value);
}

// The update site's German pack, which has every line.
QString germanPack() {
    // Climbs one folder up from the data folder into the update site's tree. The hint test and the
    // first-pupil test need a complete second pack that differs from English on every line they
    // check.
    return dataFolder + QStringLiteral("/../update-server/tallimo/deutsch.lng");
}

// A fresh store seeded with the shipped default files, as at a first start.
void seedDefaults(const QString& animated) {
    // The seeding Settings lives only inside this function, and the animation switch is written
    // through a second one afterwards. Callers pass exactly "Yes" or "No", and every test calls
    // this before it builds its MainWindow.
    Settings settings;
    seedSettings(settings, dataFolder);
    store(Setting::AnimatedButtons, animated);
}

// Finds a named child timer. The tests drive every animation and cue by stepping these timers by
// hand, so nothing depends on wall-clock time or on an event loop running.
QTimer* timer(MainWindow& form, const char* name) {
    return find<QTimer>(form, name);
}

// Reads the WindowText role of the label's palette. The verdict colours (red for wrong, green for
// right) and the link's pressed and released colours are all checked through this role.
QColor textColour(QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

// A text of the practice screens, which draws its own shadow.
ShadowedLabel* shadowed(QObject& form, const char* name) {
    // Converts the name to QLatin1String before the lookup. It returns the label as its
    // ShadowedLabel type, so the tests can read textSize, shadowOffset and shadowColour, which
    // plain QLabel lacks.
    return find<ShadowedLabel>(form, QLatin1String(name));
}

// Reads the question from the window's exercise model rather than from a label. This lets a test
// compare what is drawn with what the model holds, for example after a right answer rewrites the
// question label.
const Question& shownQuestion(const MainWindow& form) {
    return form.exercise().question();
}

// Walks the four answer buttons in screen order and returns the first one whose caption equality
// with the right answer matches the flag. For "3 + 5 = ?" with choices 2, 8, 4 and 18, true gives
// the second button and false gives the first.
QPushButton* answerButton(MainWindow& form, bool right) {
    for (const char* name :
         {"firstAnswerButton", "secondAnswerButton", "thirdAnswerButton", "fourthAnswerButton"}) {
        QPushButton* candidate = button(form, name);
        if ((candidate->text() == shownQuestion(form).answer) == right)
            return candidate;
    }
    // Reached only when no caption matches the flag. Every test that calls this helper shows a
    // question with both a right and a wrong choice among the captions.
    return nullptr;
}

// The path the fake platform must see in its "playWave" calls. Assertions compare whole strings,
// so the window has to pass exactly this form of the path for a sound to count.
QString soundFile(const QString& name) {
    return programFile(dataFolder, name);
}

// Steps one animation timer tick by tick, playing each cue it requests the
// way the one-shot sound timer would.
void tick(MainWindow& form, const char* animation, int ticks) {
    for (int count = 0; count < ticks; ++count) {
        stepTimer(form, animation);
        // The check runs after every single tick. The sound counts the tests assert, such as six
        // wind.wav plays by the end of the slide-in, only include cues fired here between ticks.
        if (timer(form, "cueTimer")->isActive())
            stepTimer(form, "cueTimer");
    }
}

// The draws of "3 + 5 = ?", whose choices are 2, 8, 4 and 18: the second is
// right; then those of "2 + 2 = ?", a question to go on to.
const QList<int> threePlusFive{2, 4, 1, 0, 0, 1, 1, 8, 8};
// Appended after the first script wherever a test needs a second question. Once both scripts are
// used up, the source's values are empty, which actsOnceOnAHeldKey checks to prove exactly two
// questions were drawn.
const QList<int> twoPlusTwo{1, 1, 0, 0, 0, 2, 2, 4, 4};
// A zero-based index into answerNames, so answerNames[rightChoice] is secondAnswerButton, the
// button showing 8 for "3 + 5 = ?".
constexpr int rightChoice = 1;

// Listed in screen order. Index i belongs to digit key i+1 and letter key 'a'+i as the tests press
// them, so "key 3" and "key c" both reach index 2.
const char* const answerNames[] = {"firstAnswerButton", "secondAnswerButton", "thirdAnswerButton",
                                   "fourthAnswerButton"};

// Shown and active, so that keys go where the focus is, as on a desktop.
bool showActive(MainWindow& form) {
    form.show();
    QApplication::setActiveWindow(&form);
    // Returns false if the window never becomes active. Callers wrap it in QVERIFY, so a test
    // stops before it sends keys that would reach no widget.
    return QTest::qWaitForWindowActive(&form);
}

// Where a key goes: the control with the focus, else the window.
QWidget* keyTarget(MainWindow& form) {
    QWidget* focused = QApplication::focusWidget();
    // Looked up anew before each key, because a key can move the focus. After a right answer, for
    // instance, the next key goes to the Next button.
    return focused ? focused : &form;
}

// A key held down: its first press, the presses and releases the keyboard
// repeats, and its release, each sent where the focus is at that moment.
void hold(MainWindow& form, Qt::Key key, const QString& text) {
    QTest::simulateEvent(keyTarget(form), true, key, Qt::NoModifier, text, false);
    // Three auto-repeat pairs sit between the real press and the real release, each flagged as
    // auto-repeat. The target is re-read for every event, since the first press may already have
    // changed the screen, as holding "1" on the level menu does by opening a question.
    for (int repeat = 0; repeat < 3; ++repeat) {
        QTest::simulateEvent(keyTarget(form), false, key, Qt::NoModifier, text, true);
        QTest::simulateEvent(keyTarget(form), true, key, Qt::NoModifier, text, true);
    }
    QTest::simulateEvent(keyTarget(form), false, key, Qt::NoModifier, text, false);
}

// A double click at a point of the window: each half goes to whatever
// control lies there at that moment, as the pointer's clicks do.
void doubleClickAt(MainWindow& form, QPoint point) {
    // The control under the point is looked up once for the first click and again for the second
    // half. A first click can hide one control and bring another to the same spot, as an operation
    // button does with the level button that replaces it.
    QWidget* first = form.childAt(point);
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, first->mapFrom(&form, point));
    QWidget* second = form.childAt(point);
    QTest::mouseDClick(second, Qt::LeftButton, Qt::NoModifier, second->mapFrom(&form, point));
    QTest::mouseRelease(second, Qt::LeftButton, Qt::NoModifier, second->mapFrom(&form, point));
}

// Counts every pupil's rows from the whole of time up to now, reopening the log each call. Tests
// compare it before and after repeated gestures to prove that nothing was logged twice.
int loggedAnswers() {
    return int(AnswerLog(standardAnswerLogPath(), testFirstPupilName())
                   .answers(Period::AllTime, QDateTime::currentDateTime())
                   .size());
}

// The pupils' names in the log, in the order given, and their numbers.
QList<Pupil> addPupils(const QStringList& names) {
    // Uses one log for all the names and keeps their order. Because the picker lists pupils in
    // that order, key 2 after adding "Ana", "Ben & Bo", "Cem" picks pupils[1].
    AnswerLog log(standardAnswerLogPath(), testFirstPupilName());
    QList<Pupil> added;
    for (const QString& name : names)
        added.append(log.addPupil(name));
    return added;
}

// Returns one pupil's question texts in log order. Comparing this list with the list asked checks
// both that every answer arrived and that they arrived in the order given.
QStringList questionsAnsweredBy(const Pupil& pupil) {
    QStringList questions;
    for (const LoggedAnswer& answer :
         AnswerLog(standardAnswerLogPath(), testFirstPupilName())
             .answers(Period::AllTime, QDateTime::currentDateTime(), pupil.id))
        questions.append(answer.question);
    return questions;
}

// The picker answers with a key, as a child would.
std::function<int(QDialog&)> pickWithKey(Qt::Key key) {
    // Captures the key by value and returns the dialog's result after the key. A digit that picks
    // someone yields an accepted result, while a key that closes the picker without a choice
    // yields whatever the dialog ends with.
    return [key](QDialog& dialog) {
        QTest::keyClick(&dialog, key);
        return dialog.result();
    };
}

// Where the menu opens on every screen: below the Menu button where it
// stands on the operation menu.
QPoint menuPlace(MainWindow& form) {
    // The Menu button stands at (10, 130) on the operation menu, so the menu's place is just below
    // it. The tests expect the menu there on every screen, even where the button is hidden or has
    // moved.
    return form.mapToGlobal(QPoint(10, 130 + button(form, "menuButton")->height()));
}

QString levelHelpShown() {
    // The English level help. startsWithAnyPack expects exactly this text with broken packs too,
    // since the lines a pack lacks are shown in English.
    return QStringLiteral("Pick a level to start:\n\nLevel 1: two one-digit numbers\n"
                          "Level 2: a two-digit and a one-digit number\nLevel 3: two two-digit "
                          "numbers");
}

} // namespace

// Each slot first makes its TemporarySettings, then its FakePlatform, seeds the settings and only
// then builds the window. Start-up errors such as bad colours or packs are asserted right after
// construction, so the seeding must come first.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void runsTheWholeRoadWithoutAnimation() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        MainWindow form;
        // Fires the start's pending cue at once. With animations off, the platform must still have
        // received no call at all.
        stepTimer(form, "cueTimer");
        QCOMPARE(platform.calls, QStringList());
        QCOMPARE(form.windowTitle(), QStringLiteral("Tallimo 2.00"));
        // The window's fixed size. Later positions rely on it: 180 is its horizontal middle, and x
        // 359 is its last pixel column.
        QCOMPARE(form.size(), QSize(360, 165));
        // The four operation buttons form a staircase, 80 pixels apart across and 40 down, ending
        // at the division button at (250, 130).
        const QPoint places[] = {{10, 10}, {90, 50}, {170, 90}, {250, 130}};
        const char* operations[] = {"additionButton", "subtractionButton", "multiplicationButton",
                                    "divisionButton"};
        const QString captions[] = {"Add (+)", "Subtract (-)", "Multiply (x)", "Divide (:)"};
        for (int index = 0; index < 4; ++index) {
            QCOMPARE(button(form, operations[index])->pos(), places[index]);
            QVERIFY(!button(form, operations[index])->isHidden());
            QCOMPARE(button(form, operations[index])->text(), captions[index]);
        }
        QCOMPARE(button(form, "menuButton")->pos(), QPoint(10, 130));
        QCOMPARE(button(form, "menuButton")->text(), QStringLiteral("Menu"));
        QCOMPARE(find<QAction>(form, "aboutItem")->text(), QStringLiteral("About Tallimo..."));
        QCOMPARE(label(form, "makerLink")->geometry().topRight(), QPoint(359, 0));
        // With still buttons no slide-in timer runs, so every position checked above is already
        // final.
        QVERIFY(!timer(form, "operationsArriveTimer")->isActive());

        button(form, "subtractionButton")->click();
        // The operation is set the moment the button is clicked, and the operation buttons are
        // hidden at once.
        QCOMPARE(form.exercise().operation(), Operation::Subtraction);
        QVERIFY(button(form, "additionButton")->isHidden());
        const int levelTops[] = {30, 70, 110};
        const char* levels[] = {"levelOneButton", "levelTwoButton", "levelThreeButton"};
        for (int index = 0; index < 3; ++index) {
            QCOMPARE(button(form, levels[index])->pos(), QPoint(20, levelTops[index]));
            // The ampersand marks the level digit as the button's keyboard mnemonic in Qt's button
            // text.
            QCOMPARE(button(form, levels[index])->text(),
                     QStringLiteral("Level &%1").arg(index + 1));
        }
        QCOMPARE(label(form, "levelHelpLabel")->text(), levelHelpShown());
        // The shadowed help label reports its text width, without the shadow, as 225 pixels, and
        // draws its shadow two pixels right and down.
        QCOMPARE(shadowed(form, "levelHelpLabel")->textSize().width(), 225);
        QCOMPARE(shadowed(form, "levelHelpLabel")->shadowOffset(), QPoint(2, 2));
        QVERIFY(!label(form, "levelHelpLabel")->isHidden());

        button(form, "levelOneButton")->click();
        // Picking a level plays next.wav, and it is the only sound so far in this still run.
        QCOMPARE(platform.callsOf("playWave"), QStringList{soundFile("next.wav")});
        QVERIFY(shownQuestion(form).text.contains(" - "));
        QCOMPARE(label(form, "questionLabel")->text(), shownQuestion(form).text);
        QCOMPARE(shadowed(form, "questionLabel")->shadowOffset(), QPoint(2, 2));
        QCOMPARE(shadowed(form, "questionLabel")->shadowColour(), QColor(Qt::black));
        QCOMPARE(button(form, "firstAnswerButton")->text(), shownQuestion(form).choices[0]);
        QCOMPARE(button(form, "fourthAnswerButton")->text(), shownQuestion(form).choices[3]);
        QCOMPARE(button(form, "nextButton")->text(), QStringLiteral("Next >>>"));
        // Next stays disabled and the verdict stays hidden until the question is solved.
        QVERIFY(!button(form, "nextButton")->isEnabled());
        QCOMPARE(button(form, "backButton")->text(), QStringLiteral("<<< Back"));
        QVERIFY(label(form, "verdictLabel")->isHidden());

        answerButton(form, false)->click();
        QCOMPARE(label(form, "verdictLabel")->text(), QStringLiteral("Try again!"));
        QCOMPARE(textColour(label(form, "verdictLabel")), QColor(Qt::red));
        QVERIFY(!button(form, "nextButton")->isEnabled());
        // A wrong answer updates the stored counter immediately, before any further step, and
        // plays wrong.wav.
        QCOMPARE(stored(Setting::WrongAnswerCount), QStringLiteral("1"));
        QCOMPARE(platform.callsOf("playWave").last(), soundFile("wrong.wav"));

        answerButton(form, true)->click();
        // Drops the trailing "?" and appends the answer. For example, "9 - 4 = ?" with answer 5
        // becomes "9 - 4 = 5", which is what the question label must show once solved.
        const QString solved = shownQuestion(form).text.chopped(1) + shownQuestion(form).answer;
        QCOMPARE(label(form, "questionLabel")->text(), solved);
        QCOMPARE(label(form, "verdictLabel")->text(), QStringLiteral("Well done!"));
        QCOMPARE(textColour(label(form, "verdictLabel")), QColor(Qt::green));
        QCOMPARE(shadowed(form, "verdictLabel")->shadowColour(), QColor(Qt::black));
        // Centred by its text; its shadow reaches beyond.
        QCOMPARE(label(form, "verdictLabel")->x(),
                 180 - shadowed(form, "verdictLabel")->textSize().width() / 2);
        QCOMPARE(shadowed(form, "verdictLabel")->shadowOffset(), QPoint(2, 2));
        QVERIFY(button(form, "nextButton")->isEnabled());
        // Being the default button is what lets the Return key sent to the window itself, just
        // below, act as Next.
        QVERIFY(button(form, "nextButton")->isDefault());
        QCOMPARE(stored(Setting::RightAnswerCount), QStringLiteral("1"));
        QCOMPARE(platform.callsOf("playWave").last(), soundFile("correct.wav"));

        QTest::keyClick(&form, Qt::Key_Return);
        QVERIFY(!button(form, "nextButton")->isEnabled());
        QVERIFY(label(form, "verdictLabel")->isHidden());
        QVERIFY(shownQuestion(form).text.endsWith("= ?"));

        // From a question, Back goes straight to the operation menu, not to the level menu; the
        // division button is already at its rest position.
        button(form, "backButton")->click();
        QVERIFY(button(form, "backButton")->isHidden());
        QVERIFY(button(form, "firstAnswerButton")->isHidden());
        QCOMPARE(button(form, "divisionButton")->pos(), QPoint(250, 130));
        QVERIFY(!button(form, "menuButton")->isHidden());
        QVERIFY(platform.errorBoxes().isEmpty());
    }

    void animatesTickByTick() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("Yes");
        MainWindow form;
        // With animations on, the slide-in timer is already running when the window is built, and
        // the operation buttons stay hidden until it moves them in.
        QVERIFY(timer(form, "operationsArriveTimer")->isActive());
        QVERIFY(button(form, "additionButton")->isHidden());
        stepTimer(form, "cueTimer");
        QCOMPARE(platform.callsOf("playWave"), QStringList{soundFile("wind.wav")});

        // After 68 ticks every button is at rest but the timer still runs. The 69th tick stops it,
        // and by then wind.wav has played six times, counting the start's cue.
        tick(form, "operationsArriveTimer", 68);
        QCOMPARE(button(form, "additionButton")->pos(), QPoint(10, 10));
        QCOMPARE(button(form, "divisionButton")->pos(), QPoint(250, 130));
        QCOMPARE(button(form, "menuButton")->pos(), QPoint(10, 130));
        QVERIFY(timer(form, "operationsArriveTimer")->isActive());
        tick(form, "operationsArriveTimer", 1);
        QVERIFY(!timer(form, "operationsArriveTimer")->isActive());
        QCOMPARE(platform.callsOf("playWave").count(soundFile("wind.wav")), 6);

        button(form, "multiplicationButton")->click();
        QVERIFY(timer(form, "operationsLeaveTimer")->isActive());
        // Forty-four ticks carry the Menu button to y 170, below the 165-pixel window, and the
        // division button to y -30, above the top. The 45th tick ends the leaving and starts the
        // level slide.
        tick(form, "operationsLeaveTimer", 44);
        QVERIFY(timer(form, "operationsLeaveTimer")->isActive());
        QCOMPARE(button(form, "menuButton")->y(), 170);
        QCOMPARE(button(form, "divisionButton")->y(), -30);
        tick(form, "operationsLeaveTimer", 1);
        QVERIFY(!timer(form, "operationsLeaveTimer")->isActive());
        QVERIFY(timer(form, "levelsArriveTimer")->isActive());
        QVERIFY(button(form, "menuButton")->isHidden());
        QCOMPARE(platform.callsOf("playWave").count(soundFile("elevator.wav")), 1);

        // The first level tick shows the help, while level two is still hidden until its turn.
        tick(form, "levelsArriveTimer", 1);
        QVERIFY(!label(form, "levelHelpLabel")->isHidden());
        QVERIFY(button(form, "levelTwoButton")->isHidden());
        // After 30 ticks the level buttons are at rest and fall.wav has played three times. The
        // 31st tick stops the timer without moving anything.
        tick(form, "levelsArriveTimer", 29);
        QCOMPARE(button(form, "levelOneButton")->pos(), QPoint(20, 30));
        QCOMPARE(button(form, "levelThreeButton")->pos(), QPoint(20, 110));
        QCOMPARE(platform.callsOf("playWave").count(soundFile("fall.wav")), 3);
        tick(form, "levelsArriveTimer", 1);
        QCOMPARE(button(form, "levelThreeButton")->pos(), QPoint(20, 110));
        QVERIFY(!timer(form, "levelsArriveTimer")->isActive());

        // A level starts its question without any further animation.
        button(form, "levelThreeButton")->click();
        QVERIFY(!timer(form, "levelsArriveTimer")->isActive());
        QVERIFY(shownQuestion(form).text.contains(" x "));
        button(form, "backButton")->click();
        // Back restarts the operation slide-in, with the addition button starting at x 390, 30
        // pixels beyond the right edge.
        QVERIFY(timer(form, "operationsArriveTimer")->isActive());
        QCOMPARE(button(form, "additionButton")->x(), 390);
    }

    void remembersAnOperationChosenDuringTheSlideIn() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("Yes");
        MainWindow form;
        // After 49 of the 69 slide-in ticks the division button is still at x -90, off the left
        // edge, yet a click on another button is already accepted.
        tick(form, "operationsArriveTimer", 49);
        QCOMPARE(button(form, "divisionButton")->x(), -90);
        button(form, "subtractionButton")->click();
        // The click is only remembered as pending. A second operation clicked during the slide-in
        // is ignored, so subtraction stays chosen.
        QVERIFY(form.exercise().isOperationPending());
        button(form, "additionButton")->click();
        QCOMPARE(form.exercise().operation(), Operation::Subtraction);
        // The remaining 20 ticks complete the 69; the leaving then starts by itself, and only
        // after its 45 ticks does the pending choice become the started operation.
        tick(form, "operationsArriveTimer", 20);
        QVERIFY(!timer(form, "operationsArriveTimer")->isActive());
        QVERIFY(timer(form, "operationsLeaveTimer")->isActive());
        tick(form, "operationsLeaveTimer", 45);
        QVERIFY(!form.exercise().isOperationPending());
        tick(form, "levelsArriveTimer", 1);
        button(form, "levelOneButton")->click();
        QVERIFY(shownQuestion(form).text.contains(" - "));
    }

    void theLastOperationClickedDuringTheLeavingCounts() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("Yes");
        MainWindow form;
        tick(form, "operationsArriveTimer", 69);
        // Three ticks into the leaving, division replaces addition. The remaining 42 ticks make up
        // the full 45, after which the level slide starts as usual.
        button(form, "additionButton")->click();
        tick(form, "operationsLeaveTimer", 3);
        button(form, "divisionButton")->click();
        QCOMPARE(form.exercise().operation(), Operation::Division);
        tick(form, "operationsLeaveTimer", 42);
        QVERIFY(timer(form, "levelsArriveTimer")->isActive());
    }

    void countsAnswers_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Counts are kept as text. 2147483647 becomes 2147483648, so they are not limited to 32
        // bits; -5 steps to -4; text that is not a number, and an empty value, both restart at 1.
        QTest::newRow("zero") << "0"
                              << "1";
        QTest::newRow("largest 32-bit count") << "2147483647"
                                              << "2147483648";
        QTest::newRow("beyond 32 bits") << "2147483648"
                                        << "2147483649";
        QTest::newRow("negative") << "-5"
                                  << "-4";
        QTest::newRow("not a number") << "many"
                                      << "1";
        QTest::newRow("empty") << ""
                               << "1";
    }
    void countsAnswers() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        MainWindow form;
        // Stored after the window was built, yet the results build on these values. The window
        // therefore reads the counter when it counts, not only at start.
        store(Setting::RightAnswerCount, before);
        store(Setting::WrongAnswerCount, before);
        button(form, "additionButton")->click();
        button(form, "levelOneButton")->click();
        // One wrong answer, then one right answer, so each counter goes up by exactly one from its
        // row's value.
        answerButton(form, false)->click();
        answerButton(form, true)->click();
        QCOMPARE(stored(Setting::RightAnswerCount), after);
        QCOMPARE(stored(Setting::WrongAnswerCount), after);
    }

    // Once right, the question waits for Next or Back: more clicks on any
    // answer, and Enter after clicking the right one, count nothing more.
    void countsASolvedQuestionOnce() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        MainWindow form;
        QVERIFY(showActive(form));
        button(form, "additionButton")->click();
        button(form, "levelOneButton")->click();
        QPushButton* right = answerButton(form, true);
        right->setFocus();
        // Space on the focused right choice solves the question, and the focus then moves to Next.
        QTest::keyClick(right, Qt::Key_Space);
        QVERIFY(form.exercise().isSolved());
        QCOMPARE(QApplication::focusWidget(), button(form, "nextButton"));
        // A second click on the right choice and a click on a wrong one both change nothing: the
        // verdict, the counters and the single correct.wav all stay as they were.
        right->click();
        answerButton(form, false)->click();
        QCOMPARE(label(form, "verdictLabel")->text(), QStringLiteral("Well done!"));
        QCOMPARE(stored(Setting::RightAnswerCount), QStringLiteral("1"));
        QCOMPARE(stored(Setting::WrongAnswerCount), QStringLiteral("0"));
        QCOMPARE(platform.callsOf("playWave").count(soundFile("correct.wav")), 1);

        // Return on the widget that holds the focus, which is Next, moves on without counting the
        // solved question again. The next right answer then makes the count 2.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!form.exercise().isSolved());
        QVERIFY(label(form, "verdictLabel")->isHidden());
        QCOMPARE(stored(Setting::RightAnswerCount), QStringLiteral("1"));
        answerButton(form, true)->click();
        QCOMPARE(stored(Setting::RightAnswerCount), QStringLiteral("2"));
    }

    // A colour that does not convert costs one error box at the start; the
    // window then uses the setting's default colour and keeps the stored text.
    void startsWithABadColourUsingItsDefault_data() {
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QColor>("shown");
        // "red" is a name rather than a number, "99999999999" is too large for the integer
        // conversion, and "$GG" has no valid digits. Every row expects the green default on the
        // verdict and a black shadow.
        QTest::newRow("name") << int(ColourSetting::RightAnswerForeground) << "red"
                              << QColor(Qt::green);
        QTest::newRow("too large")
            << int(ColourSetting::RightAnswerForeground) << "99999999999" << QColor(Qt::green);
        QTest::newRow("shadow") << int(ColourSetting::RightAnswerBackground) << "$GG"
                                << QColor(Qt::green);
    }
    void startsWithABadColourUsingItsDefault() {
        QFETCH(int, colour);
        QFETCH(QString, value);
        QFETCH(QColor, shown);
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        // The data column carries an int, so it is cast back to ColourSetting and mapped to the
        // setting it stores.
        const Setting setting = settingOf(ColourSetting(colour));
        store(setting, value);
        MainWindow form;
        // The error box comes while the window is being built, before anything is drawn with the
        // colour.
        QCOMPARE(platform.errorBoxes(),
                 QStringList{QStringLiteral("'%1' is not a valid integer value.").arg(value)});
        QVERIFY(!button(form, "menuButton")->isHidden());
        button(form, "additionButton")->click();
        button(form, "levelOneButton")->click();
        answerButton(form, true)->click();
        // Still only one box after the colour is used for the verdict, so a bad value is reported
        // once per start, not once per use.
        QCOMPARE(platform.errorBoxes().size(), 1);
        QCOMPARE(label(form, "verdictLabel")->text(), QStringLiteral("Well done!"));
        QCOMPARE(textColour(label(form, "verdictLabel")), shown);
        QCOMPARE(shadowed(form, "verdictLabel")->shadowColour(), QColor(Qt::black));
        QCOMPARE(stored(Setting::RightAnswerCount), QStringLiteral("1"));
        // The window keeps the bad text in the store rather than writing the default over it.
        QCOMPARE(stored(setting), value);
    }

    // A practice setting holding none of its values costs one error box at
    // the start, and practice asks with the setting's default.
    void startsWithABadPracticeSettingUsingItsDefault() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        store(Setting::PracticeTables, "0,7");
        store(Setting::WrongChoicesKind, "Near");
        MainWindow form;
        // Two boxes, Wrong Choices before Tables, each naming the value that replaces the bad one.
        QCOMPARE(platform.errorBoxes(),
                 (QStringList{"'Near' is not a value of Practice/Wrong Choices; Random is used.",
                              "'0,7' is not a value of Practice/Tables; 1,2,3,4,5,6,7,8,9 is "
                              "used."}));
        button(form, "multiplicationButton")->click();
        button(form, "levelOneButton")->click();
        // Multiplication with the default tables still gives a question, and no further box
        // appears while asking it.
        QVERIFY(!label(form, "questionLabel")->text().isEmpty());
        QCOMPARE(platform.errorBoxes().size(), 2);
    }

    // What the pupil missed in an earlier practice, read from the answer
    // log, comes back after two to four other questions.
    void bringsBackWhatWasMissedBefore() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        store(Setting::RepeatMissed, "Yes");
        const QString missed = QStringLiteral("47 x 86 = ?");
        LoggedAnswer earlier;
        // A wrong answer from yesterday at multiplication level three. The window reads it only
        // from the log, since nothing else in this test mentions it.
        earlier.answeredAt = QDateTime::currentDateTime().addDays(-1);
        earlier.operation = Operation::Multiplication;
        earlier.level = Level::Three;
        earlier.question = missed;
        earlier.chosen = QStringLiteral("4000");
        AnswerLog(standardAnswerLogPath(), testFirstPupilName()).append(earlier);
        MainWindow form;
        button(form, "multiplicationButton")->click();
        button(form, "levelThreeButton")->click();
        QStringList asked;
        for (int question = 0; question < 5; ++question) {
            asked.append(label(form, "questionLabel")->text());
            answerButton(form, true)->click();
            button(form, "nextButton")->click();
        }
        // indexOf returns -1 when the missed question never came back, which fails the range
        // check. The failure message lists every question asked, in order.
        const qsizetype comesBackAt = asked.indexOf(missed);
        QVERIFY2(comesBackAt >= 2 && comesBackAt <= 4, qPrintable(asked.join(", ")));
        QVERIFY(platform.errorBoxes().isEmpty());
    }

    void playsNoCueUnlessSoundsAreExactlyYes() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("Yes");
        // Only the exact text "Yes" plays sounds. Even with every animation and its cues run to
        // the end, lowercase "yes" must give no playWave call.
        store(Setting::PlaySounds, "yes");
        MainWindow form;
        stepTimer(form, "cueTimer");
        tick(form, "operationsArriveTimer", 69);
        button(form, "additionButton")->click();
        tick(form, "operationsLeaveTimer", 45);
        tick(form, "levelsArriveTimer", 30);
        button(form, "levelOneButton")->click();
        answerButton(form, true)->click();
        QCOMPARE(platform.callsOf("playWave"), QStringList());
    }

    // A screen reader says what a button does, not the arrows and signs its
    // caption draws, even when a long word has the caption cut short; the
    // names follow the pack that is loaded.
    void namesItsButtonsByTheirWords() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        QStringList lines = builtInEnglishLines();
        // The lines are indexed by LanguageLine in the built-in English list, so only these three
        // differ from English in the pack written below.
        lines[int(LanguageLine::Addition)] = QStringLiteral("Zusammenzählen und noch viel mehr");
        lines[int(LanguageLine::Back)] = QStringLiteral("Zurück zum Anfang der Übung");
        lines[int(LanguageLine::Next)] = QStringLiteral("Weiter zur nächsten Aufgabe");
        // The lines are joined with CRLF into a pack file inside the test's own settings folder.
        const QString pack =
            writeFile(settings.folder() + "/long.lng", lines.join("\r\n").toUtf8());
        store(Setting::LanguagePack, pack);
        MainWindow form;
        form.look().loadLanguagePack(pack);
        QPushButton* addition = button(form, "additionButton");
        // The caption is cut short and ends with the ellipsis character, while the accessible name
        // keeps the whole line.
        QVERIFY(addition->text().endsWith(QChar(0x2026)));
        QCOMPARE(addition->accessibleName(), lines[int(LanguageLine::Addition)]);
        // Accessible names drop the drawn signs: "Divide" has no " (:)", and "Next" and "Back"
        // have no arrows.
        QCOMPARE(button(form, "divisionButton")->accessibleName(), QStringLiteral("Divide"));
        QCOMPARE(button(form, "menuButton")->accessibleName(), QStringLiteral("Menu"));

        addition->click();
        QCOMPARE(button(form, "levelBackButton")->accessibleName(), lines[int(LanguageLine::Back)]);
        button(form, "levelOneButton")->click();
        QVERIFY(button(form, "nextButton")->text().endsWith(QChar(0x2026)));
        QCOMPARE(button(form, "nextButton")->accessibleName(), lines[int(LanguageLine::Next)]);
        QCOMPARE(button(form, "backButton")->accessibleName(), lines[int(LanguageLine::Back)]);

        button(form, "menuButton")->click();
        QCOMPARE(find<QMenu>(form, "popupMenu")->accessibleName(), QStringLiteral("Menu"));
        // Reloading English renames buttons that already exist, and the same holds for the menu,
        // whose name follows the rewritten pack on the next load.
        form.look().loadLanguagePack(programFile(dataFolder, "english.lng"));
        QCOMPARE(button(form, "nextButton")->accessibleName(), QStringLiteral("Next"));
        QCOMPARE(button(form, "backButton")->accessibleName(), QStringLiteral("Back"));
        lines[int(LanguageLine::Menu)] = QStringLiteral("Menü");
        writeFile(pack, lines.join("\r\n").toUtf8());
        form.look().loadLanguagePack(pack);
        QCOMPARE(find<QMenu>(form, "popupMenu")->accessibleName(), QStringLiteral("Menü"));
    }

    void relabelsOnlyTheGroupInView() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        QStringList numbered;
        // Line n of this pack reads "Ln", so every caption shows which line of the pack it came
        // from.
        for (int line = 0; line < 90; ++line)
            numbered << QStringLiteral("L%1").arg(line);
        const QString pack =
            writeFile(settings.folder() + "/numbered.lng", numbered.join("\r\n").toUtf8());
        MainWindow form;
        store(Setting::LanguagePack, pack);
        form.look().loadLanguagePack(pack);
        // On the operation menu only the visible group takes the new lines: addition shows "L4
        // (+)", the worksheet item "L9...", while the hidden level button stays "Level &1".
        QCOMPARE(button(form, "additionButton")->text(), QStringLiteral("L4 (+)"));
        QCOMPARE(button(form, "menuButton")->text(), QStringLiteral("L8"));
        QCOMPARE(find<QAction>(form, "makeWorksheetItem")->text(), QStringLiteral("L9..."));
        QCOMPARE(button(form, "levelOneButton")->text(), QStringLiteral("Level &1"));

        form.look().loadLanguagePack(programFile(dataFolder, "english.lng"));
        button(form, "multiplicationButton")->click();
        store(Setting::LanguagePack, pack);
        form.look().loadLanguagePack(pack);
        QCOMPARE(button(form, "levelOneButton")->text(), QStringLiteral("L13 &1"));
        QCOMPARE(label(form, "levelHelpLabel")->text(),
                 QStringLiteral("L14\n\nL13 1: L15\nL13 2: L16\nL13 3: L17"));
        QCOMPARE(button(form, "additionButton")->text(), QStringLiteral("Add (+)"));
        QVERIFY(!label(form, "levelHelpLabel")->isHidden());
        QCOMPARE(button(form, "levelOneButton")->pos(), QPoint(20, 30));
        QCOMPARE(button(form, "levelBackButton")->text(), QStringLiteral("<<< L18"));

        // The menu opens on a question too, whose buttons and verdict follow.
        form.look().loadLanguagePack(programFile(dataFolder, "english.lng"));
        button(form, "levelOneButton")->click();
        answerButton(form, false)->click();
        form.look().loadLanguagePack(pack);
        QCOMPARE(button(form, "nextButton")->text(), QStringLiteral("L19 >>>"));
        QCOMPARE(button(form, "backButton")->text(), QStringLiteral("<<< L18"));
        QCOMPARE(button(form, "firstAnswerButton")->toolTip(), QStringLiteral("L72: 1, A"));
        QCOMPARE(label(form, "verdictLabel")->text(), QStringLiteral("L21"));
        // The verdict takes its new words, but a wrong verdict keeps its red colour.
        QCOMPARE(textColour(label(form, "verdictLabel")), QColor(Qt::red));

        QFile::remove(pack);
        // Once the file is gone, loading reports that it cannot be opened and leaves no lines, not
        // even those of the earlier load.
        expectError([&] { form.look().loadLanguagePack(pack); }, "Cannot open file " + pack);
        QCOMPARE(form.look().lines().count(), 0);
    }

    // A pack of any length or bytes gives one error box at the start; the
    // lines it lacks are shown in English and every screen and the menu work.
    void startsWithAnyPack_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("additionCaption");
        QStringList thirteen;
        for (int line = 0; line < 13; ++line)
            thirteen << QStringLiteral("T%1").arg(line);
        QTest::newRow("thirteen lines")
            << thirteen.join("\n").toUtf8()
            << "%1 has 13 lines; the missing lines are shown in English."
            << "T4 (+)";
        QTest::newRow("one line") << QByteArray("Fine")
                                  << "%1 has 1 lines; the missing lines are shown in English."
                                  << "Add (+)";
        QTest::newRow("empty") << QByteArray("")
                               << "%1 has 0 lines; the missing lines are shown in English."
                               << "Add (+)";
        // The explicit length of 8 keeps every byte in the array. The expected message counts 2
        // lines.
        QTest::newRow("binary") << QByteArray("\xff\xfe\x01\x02\r\n\x80\x81", 8)
                                << "%1 has 2 lines; the missing lines are shown in English."
                                << "Add (+)";
        QTest::newRow("missing") << QByteArray() << "Cannot open file %1."
                                 << "Add (+)";
    }
    void startsWithAnyPack() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, error);
        QFETCH(QString, additionCaption);
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        const QString pack = settings.folder() + "/pack.lng";
        // The missing row and the empty row both carry empty contents, so only the data tag tells
        // which one must leave no file behind.
        if (QByteArray(QTest::currentDataTag()) != "missing")
            writeFile(pack, contents);
        store(Setting::LanguagePack, pack);
        MainWindow form;
        QCOMPARE(platform.errorBoxes(), QStringList{error.arg(pack)});
        QCOMPARE(button(form, "additionButton")->text(), additionCaption);
        // Every menu item still ends with "..." when its words come from English.
        for (const char* item : {"makeWorksheetItem", "settingsItem", "checkForUpdatesItem",
                                 "aboutItem", "progressItem"})
            QVERIFY(find<QAction>(form, item)->text().endsWith("..."));
        QVERIFY(!button(form, "menuButton")->isHidden());
        QCOMPARE(form.windowTitle(), QStringLiteral("Tallimo 2.00"));
        button(form, "additionButton")->click();
        QCOMPARE(label(form, "levelHelpLabel")->text(), levelHelpShown());
        button(form, "levelOneButton")->click();
        QCOMPARE(button(form, "nextButton")->text(), QStringLiteral("Next >>>"));
        answerButton(form, true)->click();
        QCOMPARE(label(form, "verdictLabel")->text(), QStringLiteral("Well done!"));

        // The windows of the menu open and close on such a pack without a word.
        platform.whileModal = [](QDialog& dialog) {
            dialog.reject();
            return int(QDialog::Rejected);
        };
        for (const char* item :
             {"makeWorksheetItem", "settingsItem", "checkForUpdatesItem", "aboutItem"})
            find<QAction>(form, item)->trigger();
        // Opening and cancelling the four windows adds no box, and the settings window leaves the
        // broken pack's path as it was.
        QCOMPARE(platform.errorBoxes().size(), 1);
        QCOMPARE(stored(Setting::LanguagePack), pack);
    }

    // Each judged answer is one row of the answer log; clicks on a solved
    // question are not answers.
    void logsEveryJudgedAnswer() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        MainWindow form;
        button(form, "subtractionButton")->click();
        button(form, "levelTwoButton")->click();
        const Question asked = shownQuestion(form);
        QPushButton* wrong = answerButton(form, false);
        wrong->click();
        answerButton(form, true)->click();
        // A second click on the solved question's right choice adds no row.
        answerButton(form, true)->click();
        const QList<LoggedAnswer> logged =
            AnswerLog(standardAnswerLogPath(), testFirstPupilName())
                .answers(Period::AllTime, QDateTime::currentDateTime());
        // Exactly two rows, in answer order: the wrong choice with its caption as chosen, then the
        // right one.
        QCOMPARE(logged.size(), 2);
        QCOMPARE(logged[0].operation, Operation::Subtraction);
        QCOMPARE(logged[0].level, Level::Two);
        QCOMPARE(logged[0].question, asked.text);
        QCOMPARE(logged[0].chosen, wrong->text());
        QVERIFY(!logged[0].right);
        QVERIFY(logged[1].right);
        QCOMPARE(logged[1].chosen, asked.answer);
        // The time taken is recorded in whole seconds and must be under a minute here; the
        // answer's time stamp lies within a minute of now.
        QVERIFY(logged[1].seconds >= 0 && logged[1].seconds < 60);
        QVERIFY(qAbs(logged[1].answeredAt.secsTo(QDateTime::currentDateTime())) < 60);
        QVERIFY(platform.errorBoxes().isEmpty());
    }

    // A log that cannot be written is reported once; practice and the
    // answer counts go on.
    void practisesOnWithoutALog() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        // A folder where the log file belongs, so the log can never be opened as a file.
        QDir().mkpath(standardAnswerLogPath());
        MainWindow form;
        button(form, "additionButton")->click();
        button(form, "levelOneButton")->click();
        answerButton(form, false)->click();
        answerButton(form, true)->click();
        // Two answers, yet a single box, and it names the log's path.
        QCOMPARE(platform.errorBoxes().size(), 1);
        QVERIFY(platform.errorBoxes().first().contains(standardAnswerLogPath()));
        // The counters and the verdict carry on as if the log had been written.
        QCOMPARE(stored(Setting::RightAnswerCount), QStringLiteral("1"));
        QCOMPARE(stored(Setting::WrongAnswerCount), QStringLiteral("1"));
        QCOMPARE(label(form, "verdictLabel")->text(), QStringLiteral("Well done!"));
    }

    // A settings file that cannot be written is reported once in the run, and
    // every answer still reaches the log.
    void reportsASettingsFileItCannotWrite() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        MainWindow form;
        button(form, "additionButton")->click();
        button(form, "levelOneButton")->click();
        // A folder where the file should be: no one, not even the superuser, can
        // replace it with the settings.
        QFile::rename(settings.filePath(), settings.folder() + "/moved.conf");
        // The window is already running, so only later writes meet the folder; the old file is
        // kept aside under another name.
        QDir().mkpath(settings.filePath());
        answerButton(form, false)->click();
        answerButton(form, true)->click();
        button(form, "nextButton")->click();
        answerButton(form, true)->click();
        // Three answers and a Next, yet only one box, naming the settings file.
        QCOMPARE(platform.errorBoxes(),
                 QStringList{"Cannot write the settings file " + settings.filePath() + "."});
        QCOMPARE(label(form, "verdictLabel")->text(), QStringLiteral("Well done!"));
        // Every answer still reaches the log: the wrong one and both right ones.
        QCOMPARE(loggedAnswers(), 3);
    }

    void goesOnWithoutAWallpaperItCannotLoad_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing") << QByteArray() << "Cannot open file %1.";
        QTest::newRow("not a bitmap")
            << QByteArray("not a picture") << "Bitmap image is not valid.";
    }
    void goesOnWithoutAWallpaperItCannotLoad() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, error);
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        const QString picture = settings.folder() + "/picture.bmp";
        // The missing row leaves no file behind; the other row writes its text under a bitmap
        // name.
        if (!contents.isEmpty())
            writeFile(picture, contents);
        store(Setting::BackgroundImage, picture);
        MainWindow form;
        QCOMPARE(platform.errorBoxes(), QStringList{error.arg(picture)});
        // The wallpaper stays empty, and the layout and menu texts are unaffected.
        QVERIFY(form.look().background().isNull());
        QCOMPARE(button(form, "subtractionButton")->pos(), QPoint(90, 50));
        QCOMPARE(find<QAction>(form, "checkForUpdatesItem")->text(),
                 QStringLiteral("Check for updates..."));
    }

    void opensEachMenuItemsWindowModally() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        MainWindow form;
        // No window is answered here. The fake platform records each modal call by class name, in
        // trigger order.
        find<QAction>(form, "makeWorksheetItem")->trigger();
        find<QAction>(form, "settingsItem")->trigger();
        find<QAction>(form, "checkForUpdatesItem")->trigger();
        find<QAction>(form, "aboutItem")->trigger();
        find<QAction>(form, "progressItem")->trigger();
        QCOMPARE(platform.callsOf("modal"),
                 (QStringList{"WorksheetDialog", "SettingsWindow", "UpdateWindow", "AboutWindow",
                              "ProgressWindow"}));
        // After the five windows close, none remains as a child dialog of the window.
        QVERIFY(form.findChildren<QDialog*>().isEmpty());
    }

    // A pupil's whole session by keys alone, with and without the animations:
    // each key does what a click on its button would, Escape and Backspace
    // go back one screen, and the menu keys open the menu at its button.
    void practisesWithoutTheMouse_data() {
        QTest::addColumn<bool>("animated");
        QTest::newRow("still") << false;
        QTest::newRow("animated") << true;
    }
    void practisesWithoutTheMouse() {
        QFETCH(bool, animated);
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults(animated ? "Yes" : "No");
        MainWindow form;
        QVERIFY(showActive(form));
        // Each key goes where the focus is at that moment, as keyTarget decides afresh.
        const auto press = [&form](auto key) { QTest::keyClick(keyTarget(form), key); };
        if (animated) {
            // Chosen while the menu still slides in, as a click would be.
            tick(form, "operationsArriveTimer", 20);
            // "*" picks multiplication while the slide-in is still running, exactly as a click
            // would be held pending.
            press('*');
            QVERIFY(form.exercise().isOperationPending());
            // The slide-in's remaining 49 ticks, the 45 of the leaving, then two level ticks,
            // after which the level keys work.
            tick(form, "operationsArriveTimer", 49);
            tick(form, "operationsLeaveTimer", 45);
            tick(form, "levelsArriveTimer", 2);
        } else {
            // "/" picks division and Escape goes back, so "*" can pick again on the operation
            // menu.
            press('/');
            QCOMPARE(form.exercise().operation(), Operation::Division);
            press(Qt::Key_Escape);
            QVERIFY(!button(form, "divisionButton")->isHidden());
            press('*');
        }
        QCOMPARE(form.exercise().operation(), Operation::Multiplication);
        QVERIFY(!label(form, "levelHelpLabel")->isHidden());
        press('2');
        QCOMPARE(form.exercise().level(), Level::Two);
        QVERIFY(shownQuestion(form).text.contains(" x "));

        // The zero-based position of the right answer among the four choices.
        const int right = int(std::distance(shownQuestion(form).choices.begin(),
                                            std::find(shownQuestion(form).choices.begin(),
                                                      shownQuestion(form).choices.end(),
                                                      shownQuestion(form).answer)));
        // The digit of the next choice round the four. With the right answer at index 3 this is
        // "1", the first button.
        press(char('1' + (right + 1) % 4));
        QCOMPARE(label(form, "verdictLabel")->text(), QStringLiteral("Try again!"));
        // The right choice by its letter, then by its digit. The digit press counts nothing more,
        // so the right count stays at 1.
        press(char('a' + right));
        QCOMPARE(label(form, "verdictLabel")->text(), QStringLiteral("Well done!"));
        press(char('1' + right));
        QCOMPARE(stored(Setting::RightAnswerCount), QStringLiteral("1"));
        // Space on a solved question moves on to a new one.
        press(Qt::Key_Space);
        QVERIFY(!form.exercise().isSolved());
        QVERIFY(label(form, "verdictLabel")->isHidden());

        press(Qt::Key_Escape);
        QVERIFY(button(form, "firstAnswerButton")->isHidden());
        QVERIFY(button(form, "backButton")->isHidden());
        // With animations the level menu needs 31 ticks to arrive, and the operation menu 69 after
        // Backspace.
        if (animated)
            tick(form, "levelsArriveTimer", 31);
        QVERIFY(!button(form, "levelTwoButton")->isHidden());
        press(Qt::Key_Backspace);
        if (animated)
            tick(form, "operationsArriveTimer", 69);
        QVERIFY(!button(form, "menuButton")->isHidden());
        QVERIFY(button(form, "levelTwoButton")->isHidden());

        // The menu is made when it first opens, so a start does not pay for it.
        QVERIFY(form.findChild<QMenu*>() == nullptr);
        // F10 builds the menu and opens it below the Menu button.
        press(Qt::Key_F10);
        QMenu* menu = find<QMenu>(form, "popupMenu");
        // Five windows, a line, Change pupil (hidden with one pupil) and Pupils.
        QCOMPARE(menu->actions().size(), 8);
        QVERIFY(menu->isVisible());
        QPushButton* menuButton = button(form, "menuButton");
        QCOMPARE(menu->pos(), menuButton->mapToGlobal(QPoint(0, menuButton->height())));
        menu->hide();
        QVERIFY(platform.errorBoxes().isEmpty());
    }

    // Each choice is judged once however it is pressed again: by its key, a
    // click, the second half of a double click or a held key. A choice judged
    // wrong is struck through and greyed; once the question is solved no
    // choice can be pressed.
    void judgesEachChoiceOnce_data() {
        QTest::addColumn<QStringList>("gestures");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<int>("right");
        QTest::addColumn<QList<int>>("tried");
        // Each gesture is a kind followed by a choice, either its digit or its letter. "wrong" and
        // "right" are the counters expected afterwards, and "tried" lists the zero-based choices
        // judged wrong.
        QTest::newRow("a key twice") << QStringList{"key 1", "key 1"} << 1 << 0 << QList<int>{0};
        QTest::newRow("its letter, then its number")
            << QStringList{"key c", "key 3"} << 1 << 0 << QList<int>{2};
        QTest::newRow("a key, then a click")
            << QStringList{"key 4", "click 4"} << 1 << 0 << QList<int>{3};
        QTest::newRow("a double click") << QStringList{"double 1"} << 1 << 0 << QList<int>{0};
        QTest::newRow("a held key") << QStringList{"hold 3"} << 1 << 0 << QList<int>{2};
        // With the second choice right, key 1 is wrong, key 2 solves the question, and keys 3 and
        // 4 then do nothing.
        QTest::newRow("every key in turn")
            << QStringList{"key 1", "key 2", "key 3", "key 4"} << 1 << 1 << QList<int>{0};
        // Holding "2" solves the question at once, so every later gesture meets a solved question
        // and no choice is ever struck.
        QTest::newRow("every choice after solving")
            << QStringList{"hold 2", "click 2", "double 1", "key 3", "click 4"} << 0 << 1
            << QList<int>{};
    }
    void judgesEachChoiceOnce() {
        QFETCH(QStringList, gestures);
        QFETCH(int, wrong);
        QFETCH(int, right);
        QFETCH(QList<int>, tried);
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        MainWindow form;
        QVERIFY(showActive(form));
        // The scripted draws make the question "3 + 5 = ?" with the right choice second.
        ScriptedSource source(threePlusFive);
        form.useRandomSource(source);
        button(form, "additionButton")->click();
        button(form, "levelOneButton")->click();
        for (const QString& gesture : gestures) {
            // Splits at the first space: the kind before it, the key or choice number after it.
            const QString kind = gesture.section(' ', 0, 0);
            const QString key = gesture.section(' ', 1);
            if (kind == "key") {
                // A key row sends the typed character, whether a digit or a letter.
                QTest::keyClick(keyTarget(form), key.at(0).toLatin1());
                continue;
            }
            const int number = key.toInt();
            QPushButton* choice = button(form, answerNames[number - 1]);
            // Qt's digit key codes are consecutive, so Key_0 plus 3 is Key_3.
            if (kind == "hold")
                hold(form, Qt::Key(Qt::Key_0 + number), key);
            else if (kind == "click")
                QTest::mouseClick(choice, Qt::LeftButton);
            else
                doubleClickAt(form, choice->geometry().center());
        }
        QCOMPARE(stored(Setting::WrongAnswerCount), QString::number(wrong));
        QCOMPARE(stored(Setting::RightAnswerCount), QString::number(right));
        QCOMPARE(loggedAnswers(), wrong + right);
        QCOMPARE(form.exercise().isSolved(), right > 0);
        for (int choice = 0; choice < 4; ++choice) {
            QPushButton* shown = button(form, answerNames[choice]);
            // Only choices judged wrong are struck through. A choice can be pressed only while the
            // question is unsolved and the choice is untried.
            QCOMPARE(shown->font().strikeOut(), tried.contains(choice));
            QCOMPARE(shown->isEnabled(), right == 0 && !tried.contains(choice));
            QVERIFY(!shown->isHidden());
        }
        QVERIFY(platform.errorBoxes().isEmpty());

        if (right == 0)
            return;
        // The next question brings every choice back.
        source.values = twoPlusTwo;
        button(form, "nextButton")->click();
        for (const char* name : answerNames) {
            QVERIFY(button(form, name)->isEnabled());
            QVERIFY(!button(form, name)->font().strikeOut());
        }
    }

    // A held key acts on its first press alone: holding "1" on the level
    // menu picks level 1 and answers nothing, a held answer key answers once,
    // a held Enter gives one new question and a held Escape goes back one
    // screen. The scripted source holds the draws of two questions only.
    void actsOnceOnAHeldKey() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        MainWindow form;
        QVERIFY(showActive(form));
        ScriptedSource source(threePlusFive + twoPlusTwo);
        form.useRandomSource(source);
        // "+" picks addition on the operation menu.
        QTest::keyClick(keyTarget(form), '+');
        // The real press picks level 1. The repeats then reach the new question, where "1" would
        // answer the first choice, yet no row is logged.
        hold(form, Qt::Key_1, "1");
        QCOMPARE(form.exercise().level(), Level::One);
        QCOMPARE(shownQuestion(form).text, QStringLiteral("3 + 5 = ?"));
        QCOMPARE(loggedAnswers(), 0);
        // Holding "2" answers once, and the focus moves to Next.
        hold(form, Qt::Key_2, "2");
        QCOMPARE(stored(Setting::RightAnswerCount), QStringLiteral("1"));
        QCOMPARE(keyTarget(form), button(form, "nextButton"));
        // Holding Return gives a single new question, and it uses up every draw of the second
        // script.
        hold(form, Qt::Key_Return, "\r");
        QCOMPARE(shownQuestion(form).text, QStringLiteral("2 + 2 = ?"));
        QVERIFY(source.values.isEmpty());
        // Each held Escape goes back exactly one screen.
        hold(form, Qt::Key_Escape, "\x1b");
        QCOMPARE(form.exercise().screen(), PracticeScreen::LevelMenu);
        hold(form, Qt::Key_Escape, "\x1b");
        QCOMPARE(form.exercise().screen(), PracticeScreen::OperationMenu);
        QCOMPARE(stored(Setting::WrongAnswerCount), QStringLiteral("0"));
        QCOMPARE(loggedAnswers(), 1);
    }

    // The second half of a double click presses nothing, neither the control
    // clicked nor one that has come into view under the pointer.
    void pressesOnceOnADoubleClick_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("answers");
        const int operations = int(PracticeScreen::OperationMenu);
        const int levels = int(PracticeScreen::LevelMenu);
        const int question = int(PracticeScreen::Question);
        // Each row gives the starting screen, the point double-clicked in window coordinates, the
        // screen expected afterwards and the rows expected in the log.
        QTest::newRow("an operation, then the level under it")
            << "operations" << QPoint(60, 33) << levels << 0;
        QTest::newRow("a level, then the choice under it")
            << "levels" << QPoint(50, 80) << question << 0;
        // The first half answers wrong and logs one row; the second half does not judge it again.
        QTest::newRow("a wrong choice") << "question" << QPoint(51, 78) << question << 1;
        // On a solved question the first half moves on, so the one row is the right answer and the
        // new question stays unsolved.
        QTest::newRow("Next, then Next again") << "solved" << QPoint(309, 140) << question << 1;
        QTest::newRow("Back, then the Menu button under it")
            << "question" << QPoint(50, 140) << operations << 0;
        QTest::newRow("Back on the level menu, then the Menu button under it")
            << "levels" << QPoint(50, 150) << operations << 0;
    }
    void pressesOnceOnADoubleClick() {
        QFETCH(QString, start);
        QFETCH(QPoint, point);
        QFETCH(int, screen);
        QFETCH(int, answers);
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        MainWindow form;
        QVERIFY(showActive(form));
        ScriptedSource source(threePlusFive + twoPlusTwo);
        form.useRandomSource(source);
        // Reaches the starting screen by clicks: addition, then level one, then the right choice
        // for "solved".
        if (start != "operations")
            button(form, "additionButton")->click();
        if (start == "question" || start == "solved")
            button(form, "levelOneButton")->click();
        if (start == "solved")
            button(form, answerNames[rightChoice])->click();
        doubleClickAt(form, point);
        QCOMPARE(int(form.exercise().screen()), screen);
        // No row leaves a solved question behind, not even the solved one, since Next moved on
        // from it.
        QVERIFY(!form.exercise().isSolved());
        QCOMPARE(loggedAnswers(), answers);
        // No menu was built, so the Menu button under the pointer was never pressed.
        QVERIFY(form.findChild<QMenu*>() == nullptr);
    }

    // Enter or Space pressed once more than meant presses nothing: whatever
    // a press brings into view or hides, the focus never lands on a control
    // that would take the pupil further, such as Back right after Next.
    void aSecondEnterOrSpacePressesNothing_data() {
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("screen");
        const int operations = int(PracticeScreen::OperationMenu);
        const int levels = int(PracticeScreen::LevelMenu);
        const int question = int(PracticeScreen::Question);
        // One row per key and button, six for Return and six for Space, each with the screen the
        // first press must reach.
        for (const int key : {int(Qt::Key_Return), int(Qt::Key_Space)}) {
            const QByteArray name = key == Qt::Key_Return ? "enter on " : "space on ";
            const auto row = [&](const char* pressed, int screen) {
                QTest::newRow((name + pressed).constData()) << QString(pressed) << key << screen;
            };
            row("additionButton", levels);
            row("levelOneButton", question);
            row("levelBackButton", operations);
            row("fourthAnswerButton", question);
            row("nextButton", question);
            row("backButton", operations);
        }
    }
    void aSecondEnterOrSpacePressesNothing() {
        QFETCH(QString, pressed);
        QFETCH(int, key);
        QFETCH(int, screen);
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        MainWindow form;
        QVERIFY(showActive(form));
        ScriptedSource source(threePlusFive + twoPlusTwo);
        form.useRandomSource(source);
        if (pressed != "additionButton")
            button(form, "additionButton")->click();
        if (pressed.endsWith("AnswerButton") || pressed == "nextButton" || pressed == "backButton")
            button(form, "levelOneButton")->click();
        if (pressed == "nextButton")
            button(form, answerNames[rightChoice])->click();
        // The first press goes to the chosen button, which must hold the focus for it.
        button(form, pressed)->setFocus();
        QTest::keyClick(button(form, pressed), Qt::Key(key));
        QCOMPARE(int(form.exercise().screen()), screen);
        const int answers = loggedAnswers();
        const QString asked = shownQuestion(form).text;
        // The second press goes wherever the first one left the focus.
        QTest::keyClick(keyTarget(form), Qt::Key(key));
        QCOMPARE(int(form.exercise().screen()), screen);
        QCOMPARE(loggedAnswers(), answers);
        QCOMPARE(shownQuestion(form).text, asked);
        QVERIFY(form.findChild<QMenu*>() == nullptr);
    }

    // F10, Shift+F10, the Menu key and the keyboard's context menu open the
    // menu on every screen, and so do Space and a click on the Menu button:
    // always below the Menu button, or where it stands on the operation menu,
    // never at the pointer.
    void opensTheMenuOnEveryScreen_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("opener");
        // Sixteen rows cover four screens with four openers each, and two more rows cover Space
        // on, and a click on, the Menu button.
        for (const char* start : {"operations", "levels", "question", "solved"}) {
            for (const char* opener : {"F10", "shift F10", "menu key", "context menu"})
                QTest::newRow(QByteArray(start) + ", " + opener)
                    << QString(start) << QString(opener);
        }
        QTest::newRow("space on the Menu button") << "operations"
                                                  << "space";
        QTest::newRow("a click on the Menu button") << "operations"
                                                    << "click";
    }
    void opensTheMenuOnEveryScreen() {
        QFETCH(QString, start);
        QFETCH(QString, opener);
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        MainWindow form;
        QVERIFY(showActive(form));
        // The pointer is placed far from the Menu button, so a menu opened at the pointer would
        // fail the position check.
        QCursor::setPos(form.mapToGlobal(QPoint(300, 20)));
        if (start != "operations")
            button(form, "additionButton")->click();
        if (start == "question" || start == "solved")
            button(form, "levelOneButton")->click();
        if (start == "solved")
            answerButton(form, true)->click();
        QPushButton* menuButton = button(form, "menuButton");
        if (opener == "F10") {
            QTest::keyClick(keyTarget(form), Qt::Key_F10);
        } else if (opener == "shift F10") {
            QTest::keyClick(keyTarget(form), Qt::Key_F10, Qt::ShiftModifier);
        } else if (opener == "menu key") {
            QTest::keyClick(keyTarget(form), Qt::Key_Menu);
        } else if (opener == "context menu") {
            // A context menu request from the keyboard, at a point the menu must ignore.
            QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                      form.mapToGlobal(QPoint(1, 1)));
            QApplication::sendEvent(keyTarget(form), &request);
        } else if (opener == "space") {
            menuButton->setFocus();
            QTest::keyClick(menuButton, Qt::Key_Space);
        } else {
            QTest::mouseClick(menuButton, Qt::LeftButton, Qt::NoModifier, QPoint(90, 5));
        }
        QMenu* menu = find<QMenu>(form, "popupMenu");
        QVERIFY(menu->isVisible());
        // On the operation menu this place is also just below the Menu button itself.
        QCOMPARE(menu->pos(), menuPlace(form));
        if (start == "operations")
            QCOMPARE(menu->pos(), menuButton->mapToGlobal(QPoint(0, menuButton->height())));
        menu->hide();
        // Closing the menu leaves the screen where it was.
        const int stillOn = int(start == "operations" ? PracticeScreen::OperationMenu
                                : start == "levels"   ? PracticeScreen::LevelMenu
                                                      : PracticeScreen::Question);
        QCOMPARE(int(form.exercise().screen()), stillOn);
    }

    // A pupil who uses the mouse goes back from the level menu with its Back
    // button, which comes with the help text, covers neither the level
    // buttons nor the help, is reached by Tab and does what Escape does.
    void goesBackFromTheLevelMenuWithItsButton_data() {
        QTest::addColumn<bool>("animated");
        QTest::newRow("still") << false;
        QTest::newRow("animated") << true;
    }
    void goesBackFromTheLevelMenuWithItsButton() {
        QFETCH(bool, animated);
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults(animated ? "Yes" : "No");
        MainWindow form;
        QVERIFY(showActive(form));
        QPushButton* back = button(form, "levelBackButton");
        QVERIFY(back->isHidden());
        if (animated)
            tick(form, "operationsArriveTimer", 69);
        button(form, "additionButton")->click();
        if (animated) {
            tick(form, "operationsLeaveTimer", 45);
            // The Back button stays hidden during the leaving and appears with the first level
            // tick, along with the help.
            QVERIFY(back->isHidden());
            tick(form, "levelsArriveTimer", 1);
            QVERIFY(!back->isHidden());
            tick(form, "levelsArriveTimer", 30);
        }
        QVERIFY(!back->isHidden());
        QCOMPARE(back->text(), QStringLiteral("<<< Back"));
        // It lies inside the window and overlaps no level button and not the help.
        QVERIFY(form.rect().contains(back->geometry()));
        for (const char* name : {"levelOneButton", "levelTwoButton", "levelThreeButton"})
            QVERIFY(!back->geometry().intersects(button(form, name)->geometry()));
        QVERIFY(!back->geometry().intersects(label(form, "levelHelpLabel")->geometry()));

        button(form, "levelThreeButton")->setFocus();
        // Tab from the third level reaches it.
        QTest::keyClick(keyTarget(form), Qt::Key_Tab);
        QCOMPARE(keyTarget(form), back);
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(form.exercise().screen(), PracticeScreen::OperationMenu);
        QVERIFY(back->isHidden());
        QVERIFY(label(form, "levelHelpLabel")->isHidden());
        // Back starts the slide-in when animated; otherwise the operation buttons are visible at
        // once.
        if (animated)
            QVERIFY(timer(form, "operationsArriveTimer")->isActive());
        else
            QVERIFY(!button(form, "additionButton")->isHidden());
    }

    // The keys a pupil types are shown as they are typed; named keys, in the
    // pack's words.
    void showsEachButtonsKeysInItsHint_data() {
        QTest::addColumn<QString>("pack");
        QTest::addColumn<QStringList>("hints");
        // Hints in this order: multiplication, Menu, level three, level Back, the second choice
        // and Next. Named keys take the pack's words, as the German row shows.
        QTest::newRow("English") << programFile(dataFolder, "english.lng")
                                 << QStringList{"Key: X, *", "Key: F10",
                                                "Key: 3",    "Key: Escape, Backspace",
                                                "Key: 2, B", "Key: Enter, Space"};
        QTest::newRow("German") << germanPack()
                                << QStringList{"Taste: X, *", "Taste: F10",
                                               "Taste: 3",    "Taste: Esc, R\u00FCcktaste",
                                               "Taste: 2, B", "Taste: Eingabe, Leertaste"};
    }
    void showsEachButtonsKeysInItsHint() {
        QFETCH(QString, pack);
        QFETCH(QStringList, hints);
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        store(Setting::LanguagePack, pack);
        MainWindow form;
        QStringList shown{button(form, "multiplicationButton")->toolTip(),
                          button(form, "menuButton")->toolTip()};
        button(form, "additionButton")->click();
        shown << button(form, "levelThreeButton")->toolTip()
              << button(form, "levelBackButton")->toolTip();
        button(form, "levelOneButton")->click();
        shown << button(form, "secondAnswerButton")->toolTip()
              << button(form, "nextButton")->toolTip();
        QCOMPARE(shown, hints);
    }

    // The first answer in a log without pupils makes a pupil, named in the
    // words of the pack of the moment, also when the pupils went meanwhile.
    void namesTheFirstPupilInThePacksWords() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        MainWindow form;
        button(form, "additionButton")->click();
        button(form, "levelOneButton")->click();
        // The first answer creates a pupil named in English.
        answerButton(form, true)->click();
        AnswerLog log(standardAnswerLogPath(), testFirstPupilName());
        QCOMPARE(log.pupils().size(), 1);
        QCOMPARE(log.pupils().first().name, QStringLiteral("Pupil"));
        // With the pupil removed and the German pack loaded, the next answer creates a pupil
        // again, named from the pack loaded at that moment.
        log.removePupil(log.pupils().first().id);
        store(Setting::LanguagePack, germanPack());
        form.look().loadLanguagePack(germanPack());
        button(form, "nextButton")->click();
        answerButton(form, true)->click();
        QCOMPARE(log.pupils().size(), 1);
        QCOMPARE(log.pupils().first().name, QStringLiteral("Kind"));
        QVERIFY(platform.errorBoxes().isEmpty());
    }

    // With several pupils the program asks who practises as soon as it is in
    // view, and each answer goes to the pupil chosen, until another is.
    void asksWhoPractisesAndLogsTheirAnswers() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        const QList<Pupil> pupils = addPupils({"Ana", "Ben & Bo", "Cem"});
        MainWindow form;
        platform.whileModal = pickWithKey(Qt::Key_2);
        // Stepping the check timer asks who practises; key 2 picks the second pupil in the order
        // added.
        stepTimer(form, "pupilCheckTimer");
        QCOMPARE(platform.callsOf("modal"), QStringList{"PupilPicker"});
        // The ampersand appears as written.
        QCOMPARE(label(form, "pupilNameLabel")->text(), QStringLiteral("Ben & Bo"));
        QVERIFY(form.rect().contains(label(form, "pupilNameLabel")->geometry()));
        button(form, "additionButton")->click();
        button(form, "levelOneButton")->click();
        const QString first = shownQuestion(form).text;
        answerButton(form, true)->click();

        // With several pupils the Change pupil item is visible.
        QVERIFY(find<QAction>(form, "changePupilItem")->isVisible());
        platform.whileModal = pickWithKey(Qt::Key_3);
        find<QAction>(form, "changePupilItem")->trigger();
        QCOMPARE(label(form, "pupilNameLabel")->text(), QStringLiteral("Cem"));
        button(form, "nextButton")->click();
        const QString second = shownQuestion(form).text;
        answerButton(form, true)->click();
        // Each answer belongs to the pupil chosen when it was given.
        QCOMPARE(questionsAnsweredBy(pupils[1]), QStringList{first});
        QCOMPARE(questionsAnsweredBy(pupils[2]), QStringList{second});
        QVERIFY(questionsAnsweredBy(pupils[0]).isEmpty());
        QVERIFY(platform.errorBoxes().isEmpty());
    }

    // One pupil, or none yet: the program starts as it always did.
    void startsAsAlwaysWithOnePupil() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        MainWindow fresh;
        // With no pupils the check shows no name and creates no log file.
        stepTimer(fresh, "pupilCheckTimer");
        QVERIFY(!QFileInfo::exists(standardAnswerLogPath()));
        QVERIFY(label(fresh, "pupilNameLabel")->isHidden());
        const QList<Pupil> pupils = addPupils({"<b>Dana</b>"});
        MainWindow form;
        stepTimer(form, "pupilCheckTimer");
        QVERIFY(platform.callsOf("modal").isEmpty());
        QVERIFY(!find<QAction>(form, "changePupilItem")->isVisible());
        QCOMPARE(label(form, "pupilNameLabel")->text(), QStringLiteral("<b>Dana</b>"));
        // The name is shown as plain text, never read as markup.
        QCOMPARE(label(form, "pupilNameLabel")->textFormat(), Qt::PlainText);
        button(form, "additionButton")->click();
        button(form, "levelOneButton")->click();
        answerButton(form, true)->click();
        // With one pupil, no picker opens and the answers are hers.
        QCOMPARE(questionsAnsweredBy(pupils[0]).size(), 1);
    }

    // A picker closed without a name at the start closes the program rather
    // than give one child's answers to another.
    void closesWhenNobodyIsChosenAtTheStart() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        addPupils({"Ana", "Ben"});
        MainWindow form;
        form.show();
        platform.whileModal = [](QDialog& dialog) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            return dialog.result();
        };
        // Escape in the picker hides the window.
        stepTimer(form, "pupilCheckTimer");
        QVERIFY(!form.isVisible());
    }

    // Another program holds the log's write lock for a while: the answers
    // given meanwhile wait in memory and reach the log, in order, when the
    // retry finds it free, also after the menus' animations played in
    // between (the pupil goes back to the levels half-way). No error box: a
    // lock is no fault.
    void losesNoAnswerWhileAnotherProgramLocksTheLog_data() {
        QTest::addColumn<QString>("animated");
        QTest::newRow("animated buttons") << QStringLiteral("Yes");
        QTest::newRow("still buttons") << QStringLiteral("No");
    }

    void losesNoAnswerWhileAnotherProgramLocksTheLog() {
        QFETCH(QString, animated);
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults(animated);
        const QList<Pupil> pupils = addPupils({"Ana"});
        MainWindow form;
        QTimer& retry = form.session().answerLogRetryTimer();
        stepTimer(form, "pupilCheckTimer");
        // Ticks each animation until its timer stops, in the order arrive, leave, levels. With
        // still buttons no timer runs and nothing ticks.
        const auto settle = [&form] {
            for (const char* animation :
                 {"operationsArriveTimer", "operationsLeaveTimer", "levelsArriveTimer"}) {
                while (timer(form, animation)->isActive())
                    tick(form, animation, 1);
            }
        };
        settle();
        button(form, "multiplicationButton")->click();
        settle();
        button(form, "levelOneButton")->click();
        QStringList asked;
        // The log is held locked from here until release.
        WriteLock backup(standardAnswerLogPath());
        for (int question = 0; question < 10; ++question) {
            // Halfway through, the pupil goes back to the levels, and the menus' animations play
            // while answers are waiting.
            if (question == 5) {
                button(form, "backButton")->click();
                settle();
                button(form, "levelOneButton")->click();
            }
            asked.append(shownQuestion(form).text);
            answerButton(form, true)->click();
            button(form, "nextButton")->click();
        }
        // Six retries fail while the lock is held, and the retry keeps running.
        QVERIFY(retry.isActive());
        for (int tries = 0; tries < 6; ++tries)
            stepTimer(retry);
        QVERIFY(retry.isActive());
        // However long the lock, the answers reach the log within two seconds
        // of its end, without a further answer.
        QVERIFY(retry.interval() <= 2000);
        backup.release();
        // Nothing reaches the log before a retry runs.
        QVERIFY(questionsAnsweredBy(pupils[0]).isEmpty());
        // A single retry after the release writes all ten answers in order and stops the timer.
        stepTimer(retry);
        QCOMPARE(questionsAnsweredBy(pupils[0]), asked);
        QVERIFY(!retry.isActive());
        QVERIFY(platform.errorBoxes().isEmpty());
        // The counters count every answer despite the lock.
        QCOMPARE(stored(Setting::RightAnswerCount), QStringLiteral("10"));
    }

    // After the pupils window, a removed pupil is no longer the one who
    // practises: with several left, the picker asks again.
    void asksAgainWhenThePupilPractisingIsRemoved() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        const QList<Pupil> pupils = addPupils({"Ana", "Ben", "Cem"});
        MainWindow form;
        platform.whileModal = pickWithKey(Qt::Key_1);
        stepTimer(form, "pupilCheckTimer");
        QCOMPARE(label(form, "pupilNameLabel")->text(), QStringLiteral("Ana"));
        // The pupils window removes the pupil practising and is accepted; the picker that follows
        // gets key 2.
        platform.whileModal = [&pupils](QDialog& dialog) {
            if (dialog.objectName() == "pupilsWindow") {
                AnswerLog(standardAnswerLogPath(), testFirstPupilName()).removePupil(pupils[0].id);
                return int(QDialog::Accepted);
            }
            QTest::keyClick(&dialog, Qt::Key_2);
            return dialog.result();
        };
        find<QAction>(form, "pupilsItem")->trigger();
        QCOMPARE(platform.callsOf("modal"),
                 (QStringList{"PupilPicker", "PupilsWindow", "PupilPicker"}));
        // With Ben and Cem left, key 2 picks Cem.
        QCOMPARE(label(form, "pupilNameLabel")->text(), QStringLiteral("Cem"));
    }

    // The picker closed with Escape after the pupil practising was removed
    // leaves nobody practising: an operation asks again who practises, and
    // practice starts only once a pupil is chosen, whose the answers are.
    void startsPracticeOnlyOnceAPupilIsChosen() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        const QList<Pupil> pupils = addPupils({"Ana", "Ben", "Cem"});
        MainWindow form;
        platform.whileModal = pickWithKey(Qt::Key_1);
        stepTimer(form, "pupilCheckTimer");
        platform.whileModal = [&pupils](QDialog& dialog) {
            if (dialog.objectName() == "pupilsWindow")
                AnswerLog(standardAnswerLogPath(), testFirstPupilName()).removePupil(pupils[0].id);
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
            return dialog.result();
        };
        find<QAction>(form, "pupilsItem")->trigger();
        // An operation asks again, and Escape keeps the operation menu.
        button(form, "additionButton")->click();
        QCOMPARE(form.exercise().screen(), PracticeScreen::OperationMenu);
        QCOMPARE(platform.callsOf("modal"),
                 (QStringList{"PupilPicker", "PupilsWindow", "PupilPicker", "PupilPicker"}));

        // Of Ben and Cem, key 2 picks Cem, who alone gets the answer.
        platform.whileModal = pickWithKey(Qt::Key_2);
        button(form, "additionButton")->click();
        button(form, "levelOneButton")->click();
        answerButton(form, true)->click();
        QCOMPARE(questionsAnsweredBy(pupils[2]).size(), 1);
        QVERIFY(questionsAnsweredBy(pupils[1]).isEmpty());
    }

    // While a teacher's password is set, the teacher's windows ask for it,
    // once for ten minutes; practice and progress never do.
    void asksTheTeacherForTheirWindowsOnly() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        // Only the password's hash is stored.
        store(Setting::TeacherPassword, hashTeacherPassword("chalk"));
        MainWindow form;
        platform.whileModal = [](QDialog& dialog) {
            dialog.reject();
            return int(QDialog::Rejected);
        };
        for (const char* item : {"settingsItem", "checkForUpdatesItem", "pupilsItem"})
            find<QAction>(form, item)->trigger();
        // Each teacher's window asks for the password, and none opens without a queued answer.
        QCOMPARE(platform.callsOf("askPassword").size(), 3);
        QVERIFY(platform.callsOf("modal").isEmpty());
        button(form, "additionButton")->click();
        button(form, "levelOneButton")->click();
        answerButton(form, false)->click();
        answerButton(form, true)->click();
        // Progress opens without asking.
        find<QAction>(form, "progressItem")->trigger();
        QCOMPARE(platform.callsOf("askPassword").size(), 3);
        QCOMPARE(platform.callsOf("modal"), QStringList{"ProgressWindow"});

        platform.passwordAnswers.enqueue("chalk");
        for (const char* item : {"settingsItem", "checkForUpdatesItem", "pupilsItem"})
            find<QAction>(form, item)->trigger();
        // One right password opens all three windows, with only one more question asked.
        QCOMPARE(platform.callsOf("askPassword").size(), 4);
        QCOMPARE(platform.callsOf("modal"),
                 (QStringList{"ProgressWindow", "SettingsWindow", "UpdateWindow", "PupilsWindow"}));
        QVERIFY(platform.errorBoxes().isEmpty());
    }

    void hidesTheUpdatesWhenTheSchoolSaysNo() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        QDir().mkpath(QFileInfo(settings.presetFilePath()).absolutePath());
        // The school's preset turns updates off: the update item is hidden, while settings stay
        // visible.
        writeFile(settings.presetFilePath(), "[Interface]\nUpdates=No\n");
        MainWindow form;
        QVERIFY(!find<QAction>(form, "checkForUpdatesItem")->isVisible());
        QVERIFY(find<QAction>(form, "settingsItem")->isVisible());
    }

    // The question just answered never comes straight back, even from a
    // source that repeats itself.
    void neverRepeatsTheQuestionJustShown() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        MainWindow form;
        SeededSource source(7);
        form.useRandomSource(source);
        button(form, "additionButton")->click();
        button(form, "levelOneButton")->click();
        const QString first = shownQuestion(form).text;
        // A fresh source with seed 7 would repeat the question just shown.
        source = SeededSource(7);
        // Checks that the fresh seed really gives the first question again.
        QCOMPARE(generateQuestion(source, Operation::Addition, Level::One).text, first);
        for (int question = 0; question < 5; ++question) {
            const QString shown = shownQuestion(form).text;
            source = SeededSource(7);
            // Alternates Next with going back to the menus and starting the level again.
            if (question % 2 == 0) {
                answerButton(form, true)->click();
                button(form, "nextButton")->click();
            } else {
                button(form, "backButton")->click();
                button(form, "additionButton")->click();
                button(form, "levelOneButton")->click();
            }
            QVERIFY2(shownQuestion(form).text != shown, qPrintable(shown));
        }
    }

    // By a click, or by Enter once Tab reached it on the operation menu;
    // Space, the key of the next question, opens nothing.
    void opensTheMakersAddressFromTheLink() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        MainWindow form;
        QVERIFY(showActive(form));
        QLabel* link = label(form, "makerLink");
        // Pressed, the link is yellow; released, it turns green and opens an address that contains
        // its text.
        QTest::mousePress(link, Qt::LeftButton);
        QCOMPARE(textColour(link), QColor(Qt::yellow));
        QTest::mouseRelease(link, Qt::LeftButton);
        QCOMPARE(textColour(link), QColor(Qt::green));
        QCOMPARE(platform.callsOf("openUrl").size(), 1);
        QVERIFY(platform.callsOf("openUrl").first().contains(link->text()));

        // Tab from the window reaches the link, where Space opens nothing and Return opens it.
        QTest::keyClick(&form, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), link);
        QTest::keyClick(link, Qt::Key_Space);
        QCOMPARE(platform.callsOf("openUrl").size(), 1);
        QTest::keyClick(link, Qt::Key_Return);
        QCOMPARE(platform.callsOf("openUrl").size(), 2);
    }

    // Once a question is in view, however often Tab and Enter are pressed,
    // the focus stays among the choices, Back and Next: never on the
    // maker's address, and no browser opens.
    void keepsTheKeyboardInPractice() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        MainWindow form;
        QVERIFY(showActive(form));
        button(form, "additionButton")->click();
        button(form, "levelOneButton")->click();
        const QSet<QString> practice{"firstAnswerButton", "secondAnswerButton",
                                     "thirdAnswerButton", "fourthAnswerButton",
                                     "backButton",        "nextButton"};
        // Eight Tabs before the question is solved and eight after.
        for (const bool solved : {false, true}) {
            if (solved)
                answerButton(form, true)->click();
            for (int press = 0; press < 8; ++press) {
                QTest::keyClick(keyTarget(form), Qt::Key_Tab);
                QVERIFY2(practice.contains(keyTarget(form)->objectName()),
                         qPrintable(keyTarget(form)->objectName()));
            }
        }
        // No address was opened.
        QCOMPARE(platform.callsOf("openUrl").size(), 0);
    }
};

// The admin's preset that sends this computer's answers to the school's log.
void presetSchoolServer(const TemporarySettings& settings, const SchoolServer& server) {
    QDir().mkpath(QFileInfo(settings.presetFilePath()).absolutePath());
    // The group "Answer Log" is written with %20 for the space, and %3 and %4 are filled in one
    // arg call.
    writeFile(settings.presetFilePath(),
              QStringLiteral("[Answer%20Log]\nServer=%1\nPort=%2\nDatabase=%3\nUser=%4\n")
                  .arg(server.host)
                  .arg(server.port)
                  .arg(server.database, server.user)
                  .toUtf8());
}

// Every pupil's rows on the given log up to now.
QList<LoggedAnswer> answersOn(const AnswerLog& school) {
    return school.answers(Period::AllTime, QDateTime::currentDateTime());
}

// The practice screen on a classroom computer whose admin named a school's
// answer log: a fresh computer learns the class's pupils from it, and every
// answer reaches it, also those given while it was away.
class SchoolMainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void sendsEveryAnswerToTheSchool() {
        TemporarySettings settings;
        FakePlatform platform;
        const TestSchoolDatabase school(TestSchoolDatabase::Layout::AsASchool);
        // The teacher's login creates both pupils on the school's server.
        AnswerLog teacher(school.server(school.teachersLogin()), testFirstPupilName());
        teacher.addPupil("Ana");
        const Pupil ben = teacher.addPupil("Ben");
        // The computer gets only the pupils' login.
        presetSchoolServer(settings, school.server(school.pupilsLogin()));
        seedDefaults("No");
        MainWindow form;
        platform.whileModal = pickWithKey(Qt::Key_2);
        stepTimer(form, "pupilCheckTimer");
        // The school's list arrives from the courier's thread, whose signal
        // asks again who practises.
        QTRY_COMPARE(label(form, "pupilNameLabel")->text(), QStringLiteral("Ben"));
        QCOMPARE(platform.callsOf("modal"), QStringList{"PupilPicker"});
        button(form, "additionButton")->click();
        button(form, "levelOneButton")->click();
        answerButton(form, false)->click();
        answerButton(form, true)->click();
        // Both answers, the wrong one first, arrive with Ben's id.
        QTRY_COMPARE(answersOn(teacher).size(), 2);
        const QList<LoggedAnswer> received = answersOn(teacher);
        QCOMPARE(received.first().pupil, ben.id);
        QVERIFY(!received.first().right);
        QVERIFY(received.last().right);
        QCOMPARE(platform.errorBoxes(), QStringList());
        // No local log exists at the standard path.
        QVERIFY(!QFileInfo::exists(standardAnswerLogPath()));
    }

    // A computer that starts while the school's server cannot be reached
    // practises on with the pupils it copied before; every answer waits with
    // its pupil and reaches the school, once, as soon as the server answers
    // again, without a further answer or a restart.
    void sendsWhatWaitedOnceTheServerIsBack() {
        TemporarySettings settings;
        FakePlatform platform;
        const TestSchoolDatabase school(TestSchoolDatabase::Layout::AsASchool);
        AnswerLog teacher(school.server(school.teachersLogin()), testFirstPupilName());
        teacher.addPupil("Ana");
        const Pupil ben = teacher.addPupil("Ben");
        // The server is reached through a folder of the test's own: with its
        // socket linked in, the server is there; without, it is away.
        SchoolServer server = school.server(school.pupilsLogin());
        const QString serverSocket =
            QDir(server.host).filePath(QStringLiteral(".s.PGSQL.%1").arg(server.port));
        QTemporaryDir reach;
        const QString reachedSocket =
            QDir(reach.path()).filePath(QFileInfo(serverSocket).fileName());
        QVERIFY(QFile::link(serverSocket, reachedSocket));
        // The server is reached only through the link in this folder.
        server.host = reach.path();
        presetSchoolServer(settings, server);
        seedDefaults("No");
        {
            MainWindow earlierDay;
            platform.whileModal = pickWithKey(Qt::Key_1);
            // An earlier start copies the pupils while the server is there.
            stepTimer(earlierDay, "pupilCheckTimer");
            QTRY_COMPARE(label(earlierDay, "pupilNameLabel")->text(), QStringLiteral("Ana"));
        }

        // Without the link the server is away, yet Ben is picked from the copy at once.
        QVERIFY(QFile::remove(reachedSocket));
        MainWindow form;
        platform.whileModal = pickWithKey(Qt::Key_2);
        stepTimer(form, "pupilCheckTimer");
        QCOMPARE(label(form, "pupilNameLabel")->text(), QStringLiteral("Ben"));
        button(form, "additionButton")->click();
        button(form, "levelOneButton")->click();
        QStringList asked;
        for (int question = 0; question < 3; ++question) {
            asked.append(shownQuestion(form).text);
            answerButton(form, true)->click();
            button(form, "nextButton")->click();
        }
        const AnswerLog computersCopy(form.session().logPlace().localPath, testFirstPupilName());
        // The three answers wait as unsent in the computer's copy.
        QCOMPARE(computersCopy.unsentCount(), 3);
        QVERIFY(answersOn(teacher).isEmpty());

        QVERIFY(QFile::link(serverSocket, reachedSocket));
        // Relinking lets all three arrive within ten seconds, all Ben's and in order, and the
        // copy's unsent count drops to 0.
        QTRY_COMPARE_WITH_TIMEOUT(answersOn(teacher).size(), 3, 10000);
        QStringList received;
        for (const LoggedAnswer& answer : answersOn(teacher)) {
            QCOMPARE(answer.pupil, ben.id);
            received.append(answer.question);
        }
        QCOMPARE(received, asked);
        QTRY_COMPARE(computersCopy.unsentCount(), 0);
        QCOMPARE(platform.errorBoxes(), QStringList());
    }
};

TALLIMO_TEST(MainWindowTest)
TALLIMO_TEST(SchoolMainWindowTest)
#include "main_window_test.moc"
