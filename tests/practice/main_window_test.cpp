#include "core/settings_store.h"
#include "core/startup_settings.h"
#include "practice/main_window.h"
#include "tests/support/expect_error.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const QString dataFolder = QStringLiteral(TALLIMO_DATA_FOLDER);

QString stored(const QString& section, const QString& key) {
    return SettingsStore().ReadString(section, key, QString());
}

void store(const QString& key, const QString& value) {
    SettingsStore().WriteString(Section::Interface, key, value);
}

// A fresh store seeded with the shipped default files, as at a first start.
void seedDefaults(const QString& animated) {
    SettingsStore settings;
    seedSettings(settings, dataFolder);
    store("Animated Buttons", animated);
}

QTimer* timer(MainWindow& form, const char* name) {
    return find<QTimer>(form, name);
}

QColor textColour(QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

QPushButton* answerButton(MainWindow& form, bool right) {
    for (const char* name : {"Button8", "Button9", "Button10", "Button11"}) {
        QPushButton* candidate = button(form, name);
        if ((candidate->text() == form.CurrentQuestion.answer) == right)
            return candidate;
    }
    return nullptr;
}

QString soundFile(const QString& name) {
    return programFile(dataFolder, name);
}

// Steps one animation timer tick by tick, playing each cue it requests the
// way the one-shot sound timer would.
void tick(MainWindow& form, void (MainWindow::*handler)(), int ticks) {
    for (int count = 0; count < ticks; ++count) {
        (form.*handler)();
        if (timer(form, "Sound")->isActive())
            form.SoundTimer();
    }
}

QString levelHelpShown() {
    return QStringLiteral("Pick a level to start:\n\nLevel 1: two one-digit numbers\n"
                          "Level 2: a two-digit and a one-digit number\nLevel 3: two two-digit "
                          "numbers");
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void runsTheWholeRoadWithoutAnimation() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        MainWindow form;
        form.SoundTimer();
        QCOMPARE(platform.calls, QStringList());
        QCOMPARE(form.windowTitle(), QStringLiteral("Tallimo 2.00"));
        QCOMPARE(form.size(), QSize(360, 165));
        const QPoint places[] = {{10, 10}, {90, 50}, {170, 90}, {250, 130}};
        const char* operations[] = {"Button1", "Button2", "Button3", "Button4"};
        const QString captions[] = {"Add (+)", "Subtract (-)", "Multiply (x)", "Divide (:)"};
        for (int index = 0; index < 4; ++index) {
            QCOMPARE(button(form, operations[index])->pos(), places[index]);
            QVERIFY(!button(form, operations[index])->isHidden());
            QCOMPARE(button(form, operations[index])->text(), captions[index]);
        }
        QCOMPARE(button(form, "BitBtn1")->pos(), QPoint(10, 130));
        QCOMPARE(button(form, "BitBtn1")->text(), QStringLiteral("Menu"));
        QCOMPARE(find<QAction>(form, "About1")->text(), QStringLiteral("About Tallimo..."));
        QCOMPARE(label(form, "Label7")->geometry().topRight(), QPoint(359, 0));
        QVERIFY(!timer(form, "Timer1")->isActive());

        button(form, "Button2")->click();
        QCOMPARE(form.SelectedOperation, qint16(2));
        QVERIFY(button(form, "Button1")->isHidden());
        const int levelTops[] = {30, 70, 110};
        const char* levels[] = {"Button5", "Button6", "Button7"};
        for (int index = 0; index < 3; ++index) {
            QCOMPARE(button(form, levels[index])->pos(), QPoint(20, levelTops[index]));
            QCOMPARE(button(form, levels[index])->text(),
                     QStringLiteral("Level &%1").arg(index + 1));
        }
        QCOMPARE(label(form, "Label4")->text(), levelHelpShown());
        QCOMPARE(label(form, "Label4")->width(), 225);
        QCOMPARE(label(form, "Label5")->geometry(),
                 label(form, "Label4")->geometry().translated(2, 2));
        QVERIFY(!label(form, "Label4")->isHidden());

        button(form, "Button5")->click();
        QCOMPARE(platform.callsOf("playWave"), QStringList{soundFile("next.wav")});
        QVERIFY(form.CurrentQuestion.text.contains(" - "));
        QCOMPARE(label(form, "Label1")->text(), form.CurrentQuestion.text);
        QCOMPARE(label(form, "Label6")->pos(), label(form, "Label1")->pos() + QPoint(2, 2));
        QCOMPARE(button(form, "Button8")->text(), form.CurrentQuestion.choices[0]);
        QCOMPARE(button(form, "Button11")->text(), form.CurrentQuestion.choices[3]);
        QCOMPARE(button(form, "Button12")->text(), QStringLiteral("Next >>>"));
        QVERIFY(!button(form, "Button12")->isEnabled());
        QCOMPARE(button(form, "Button13")->text(), QStringLiteral("<<< Back"));
        QVERIFY(label(form, "Label2")->isHidden());

        answerButton(form, true)->click();
        const QString solved =
            form.CurrentQuestion.text.chopped(1) + form.CurrentQuestion.answer;
        QCOMPARE(label(form, "Label1")->text(), solved);
        QCOMPARE(label(form, "Label2")->text(), QStringLiteral("Well done!"));
        QCOMPARE(textColour(label(form, "Label2")), QColor(Qt::green));
        QCOMPARE(textColour(label(form, "Label3")), QColor(Qt::black));
        QCOMPARE(label(form, "Label2")->x(), 180 - label(form, "Label2")->width() / 2);
        QCOMPARE(label(form, "Label3")->pos(), label(form, "Label2")->pos() + QPoint(2, 2));
        QVERIFY(button(form, "Button12")->isEnabled());
        QVERIFY(button(form, "Button12")->isDefault());
        QCOMPARE(stored("Stats", "Correct"), QStringLiteral("1"));
        QCOMPARE(platform.callsOf("playWave").last(), soundFile("correct.wav"));

        answerButton(form, false)->click();
        QCOMPARE(label(form, "Label2")->text(), QStringLiteral("Try again!"));
        QCOMPARE(textColour(label(form, "Label2")), QColor(Qt::red));
        QCOMPARE(label(form, "Label1")->text(), solved);
        QVERIFY(button(form, "Button12")->isEnabled());
        QCOMPARE(stored("Stats", "Wrong"), QStringLiteral("1"));
        QCOMPARE(platform.callsOf("playWave").last(), soundFile("wrong.wav"));
        answerButton(form, true)->click();
        QCOMPARE(stored("Stats", "Correct"), QStringLiteral("2"));

        QTest::keyClick(&form, Qt::Key_Return);
        QVERIFY(!button(form, "Button12")->isEnabled());
        QVERIFY(label(form, "Label2")->isHidden());
        QVERIFY(form.CurrentQuestion.text.endsWith("= ?"));

        button(form, "Button13")->click();
        QVERIFY(button(form, "Button13")->isHidden());
        QVERIFY(button(form, "Button8")->isHidden());
        QCOMPARE(button(form, "Button4")->pos(), QPoint(250, 130));
        QVERIFY(!button(form, "BitBtn1")->isHidden());
        QVERIFY(platform.errorBoxes().isEmpty());
    }

    void animatesTickByTick() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("Yes");
        MainWindow form;
        QVERIFY(timer(form, "Timer1")->isActive());
        QVERIFY(button(form, "Button1")->isHidden());
        form.SoundTimer();
        QCOMPARE(platform.callsOf("playWave"), QStringList{soundFile("wind.wav")});

        tick(form, &MainWindow::Timer1Timer, 68);
        QCOMPARE(button(form, "Button1")->pos(), QPoint(10, 10));
        QCOMPARE(button(form, "Button4")->pos(), QPoint(250, 130));
        QCOMPARE(button(form, "BitBtn1")->pos(), QPoint(10, 130));
        QVERIFY(timer(form, "Timer1")->isActive());
        tick(form, &MainWindow::Timer1Timer, 1);
        QVERIFY(!timer(form, "Timer1")->isActive());
        QCOMPARE(platform.callsOf("playWave").count(soundFile("wind.wav")), 6);

        button(form, "Button3")->click();
        QVERIFY(timer(form, "Timer2")->isActive());
        tick(form, &MainWindow::Timer2Timer, 44);
        QVERIFY(timer(form, "Timer2")->isActive());
        QCOMPARE(button(form, "BitBtn1")->y(), 170);
        QCOMPARE(button(form, "Button4")->y(), -30);
        tick(form, &MainWindow::Timer2Timer, 1);
        QVERIFY(!timer(form, "Timer2")->isActive());
        QVERIFY(timer(form, "Timer3")->isActive());
        QVERIFY(button(form, "BitBtn1")->isHidden());
        QCOMPARE(platform.callsOf("playWave").count(soundFile("elevator.wav")), 1);

        tick(form, &MainWindow::Timer3Timer, 1);
        QVERIFY(!label(form, "Label4")->isHidden());
        QVERIFY(button(form, "Button6")->isHidden());
        tick(form, &MainWindow::Timer3Timer, 29);
        QCOMPARE(button(form, "Button5")->pos(), QPoint(20, 30));
        QCOMPARE(button(form, "Button7")->pos(), QPoint(20, 110));
        QCOMPARE(platform.callsOf("playWave").count(soundFile("fall.wav")), 3);
        tick(form, &MainWindow::Timer3Timer, 5);
        QCOMPARE(button(form, "Button7")->pos(), QPoint(20, 110));

        button(form, "Button7")->click();
        QVERIFY(!timer(form, "Timer3")->isActive());
        QVERIFY(form.CurrentQuestion.text.contains(" x "));
        button(form, "Button13")->click();
        QVERIFY(timer(form, "Timer1")->isActive());
        QCOMPARE(button(form, "Button1")->x(), 390);
    }

    void remembersAnOperationChosenDuringTheSlideIn() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("Yes");
        MainWindow form;
        tick(form, &MainWindow::Timer1Timer, 49);
        QCOMPARE(button(form, "Button4")->x(), -90);
        button(form, "Button2")->click();
        QVERIFY(form.OperationPending);
        button(form, "Button1")->click();
        QCOMPARE(form.SelectedOperation, qint16(2));
        tick(form, &MainWindow::Timer1Timer, 20);
        QVERIFY(!timer(form, "Timer1")->isActive());
        QVERIFY(timer(form, "Timer2")->isActive());
        tick(form, &MainWindow::Timer2Timer, 45);
        QVERIFY(!form.OperationPending);
        tick(form, &MainWindow::Timer3Timer, 1);
        button(form, "Button5")->click();
        QVERIFY(form.CurrentQuestion.text.contains(" - "));
    }

    void theLastOperationClickedDuringTheLeavingCounts() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("Yes");
        MainWindow form;
        tick(form, &MainWindow::Timer1Timer, 69);
        button(form, "Button1")->click();
        tick(form, &MainWindow::Timer2Timer, 3);
        button(form, "Button4")->click();
        QCOMPARE(form.SelectedOperation, qint16(4));
        tick(form, &MainWindow::Timer2Timer, 42);
        QVERIFY(timer(form, "Timer3")->isActive());
    }

    void countsAnswers_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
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
        SettingsStore().WriteString("Stats", "Correct", before);
        SettingsStore().WriteString("Stats", "Wrong", before);
        form.CurrentQuestion = {"1 + 1 = ?", "2", "3", "4", "5", "2"};
        form.Correct();
        form.Wrong();
        QCOMPARE(stored("Stats", "Correct"), after);
        QCOMPARE(stored("Stats", "Wrong"), after);
    }

    void stopsAtABadVerdictColour() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        store("Correct Foreground Color", "red");
        MainWindow form;
        button(form, "Button1")->click();
        button(form, "Button5")->click();
        answerButton(form, true)->click();
        QCOMPARE(platform.errorBoxes(), QStringList{"'red' is not a valid integer value."});
        QVERIFY(label(form, "Label1")->text().endsWith(form.CurrentQuestion.answer));
        QVERIFY(label(form, "Label2")->isHidden());
        QVERIFY(!button(form, "Button12")->isEnabled());
        QCOMPARE(stored("Stats", "Correct"), QStringLiteral("0"));
        QCOMPARE(platform.callsOf("playWave").count(soundFile("correct.wav")), 0);
        button(form, "Button13")->click();
        QVERIFY(!button(form, "Button1")->isHidden());
    }

    void playsNoCueUnlessSoundsAreExactlyYes() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("Yes");
        store("Play Sounds", "yes");
        MainWindow form;
        form.SoundTimer();
        tick(form, &MainWindow::Timer1Timer, 69);
        button(form, "Button1")->click();
        tick(form, &MainWindow::Timer2Timer, 45);
        tick(form, &MainWindow::Timer3Timer, 30);
        button(form, "Button5")->click();
        answerButton(form, true)->click();
        QCOMPARE(platform.callsOf("playWave"), QStringList());
    }

    void relabelsOnlyTheGroupInView() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        QStringList numbered;
        for (int line = 0; line < 90; ++line)
            numbered << QStringLiteral("L%1").arg(line);
        const QString pack =
            writeFile(settings.folder() + "/numbered.lng", numbered.join("\r\n").toUtf8());
        MainWindow form;
        store("Language Pack", pack);
        form.ApplyLanguagePack();
        QCOMPARE(button(form, "Button1")->text(), QStringLiteral("L4 (+)"));
        QCOMPARE(button(form, "BitBtn1")->text(), QStringLiteral("L8"));
        QCOMPARE(find<QAction>(form, "GenerateaQuiz1")->text(), QStringLiteral("L9..."));
        QCOMPARE(button(form, "Button5")->text(), QStringLiteral("Level &1"));

        store("Language Pack", programFile(dataFolder, "english.lng"));
        form.ApplyLanguagePack();
        button(form, "Button3")->click();
        store("Language Pack", pack);
        form.ApplyLanguagePack();
        QCOMPARE(button(form, "Button5")->text(), QStringLiteral("L13 &1"));
        QCOMPARE(label(form, "Label4")->text(),
                 QStringLiteral("L14\n\nL13 1: L15\nL13 2: L16\nL13 3: L17"));
        QCOMPARE(label(form, "Label5")->text(), label(form, "Label4")->text());
        QCOMPARE(button(form, "Button1")->text(), QStringLiteral("Add (+)"));
        QVERIFY(!label(form, "Label4")->isHidden());
        QCOMPARE(button(form, "Button5")->pos(), QPoint(20, 30));

        QFile::remove(pack);
        expectError([&] { form.ApplyLanguagePack(); }, "Cannot open file " + pack);
        QCOMPARE(form.lines().Count(), 0);
    }

    void startsWithAShortPackAsFarAsItGoes() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        QStringList lines;
        for (int line = 0; line < 13; ++line)
            lines << QStringLiteral("T%1").arg(line);
        store("Language Pack",
              writeFile(settings.folder() + "/short.lng", lines.join("\n").toUtf8()));
        MainWindow form;
        QCOMPARE(platform.errorBoxes(), QStringList{"List index out of bounds (13)"});
        QCOMPARE(button(form, "Button1")->text(), QStringLiteral("T4 (+)"));
        QCOMPARE(button(form, "BitBtn1")->text(), QStringLiteral("T8"));
        QCOMPARE(find<QAction>(form, "Settings1")->text(), QString());
        QCOMPARE(form.windowTitle(), QStringLiteral("Tallimo 2.00"));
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
        if (!contents.isEmpty())
            writeFile(picture, contents);
        store("Background Image", picture);
        MainWindow form;
        QCOMPARE(platform.errorBoxes(), QStringList{error.arg(picture)});
        QVERIFY(form.backgroundBitmap().isNull());
        QCOMPARE(button(form, "Button2")->pos(), QPoint(90, 50));
        QCOMPARE(find<QAction>(form, "CheckforUpdate1")->text(),
                 QStringLiteral("Check for updates..."));
    }

    void opensEachMenuItemsWindowModally() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        MainWindow form;
        find<QAction>(form, "GenerateaQuiz1")->trigger();
        find<QAction>(form, "Settings1")->trigger();
        find<QAction>(form, "CheckforUpdate1")->trigger();
        find<QAction>(form, "About1")->trigger();
        QCOMPARE(platform.callsOf("modal"), (QStringList{"WorksheetDialog", "SettingsWindow", "UpdateWindow", "AboutWindow"}));
        QVERIFY(form.findChildren<QDialog*>().isEmpty());
    }

    void opensTheMakersAddressFromTheLink() {
        TemporarySettings settings;
        FakePlatform platform;
        seedDefaults("No");
        MainWindow form;
        QLabel* link = label(form, "Label7");
        QTest::mousePress(link, Qt::LeftButton);
        QCOMPARE(textColour(link), QColor(Qt::yellow));
        QTest::mouseRelease(link, Qt::LeftButton);
        QCOMPARE(textColour(link), QColor(Qt::green));
        QCOMPARE(platform.callsOf("openUrl").size(), 1);
        QVERIFY(platform.callsOf("openUrl").first().contains(link->text()));
    }
};

TALLIMO_TEST(MainWindowTest)
#include "main_window_test.moc"
