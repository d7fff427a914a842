// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/about_window.h"
#include "about/credits_panel.h"
#include "core/settings/settings.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/step_timer.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

// A language pack whose line N reads "LN".
void loadNumberedPack(LanguageLines& lines, const QString& folder, int count) {
    // Builds the pack as raw bytes, one line per entry and numbered from zero, so a count of 3
    // gives "L0", "L1" and "L2". Any caption a test reads then shows which pack line the window
    // looked up.
    QByteArray pack;
    for (int line = 0; line < count; ++line)
        pack += "L" + QByteArray::number(line) + "\n";
    lines.load(writeFile(folder + QStringLiteral("/numbered.lng"), pack));
}

// One about window as the main window's menu opens it, over the given
// settings and a numbered language pack.
class AboutFixture {
public:
    // The default count matches the built-in English pack, so every line the window asks for
    // exists in the numbered pack. A smaller count, as in the last test, leaves some lookups past
    // the end of the pack.
    explicit AboutFixture(int packLines = int(builtInEnglishLines().size())) {
        loadNumberedPack(lines, settings.folder(), packLines);
        // Runs after the members are built, so it writes into the temporary settings. With sounds
        // switched off, the nose test shows that the spot plays its wave regardless.
        Settings().setYesNo(Setting::PlaySounds, false);
    }

    // Declared first so that it is built before the constructor body, which needs its folder for
    // the pack file.
    TemporarySettings settings;
    FakePlatform platform;
    LanguageLines lines;
};

// Looks the panel up by its object name; each test then reads the roll state through it.
CreditsPanel& panelOf(AboutWindow& window) {
    return *find<CreditsPanel>(window, QStringLiteral("credits"));
}

} // namespace

class AboutWindowTest : public QObject {
    Q_OBJECT

private slots:
    void labelsAndLaysOutTheWindow() {
        AboutFixture fixture;
        AboutWindow window(fixture.lines);
        QCOMPARE(window.windowTitle(), QStringLiteral("L64"));
        QPushButton* ok = button(window, QStringLiteral("okButton"));
        QCOMPARE(ok->text(), QStringLiteral("&L0"));
        QVERIFY(ok->isDefault());
        QCOMPARE(window.size(), QSize(253, 120));
        const QList<std::pair<QString, QRect>> layout{
            {QStringLiteral("iconFrame"), QRect(8, 8, 34, 34)},
            {QStringLiteral("icon"), QRect(8, 8, 32, 32)},
            {QStringLiteral("noseSpot"), QRect(10, 20, 8, 5)},
            {QStringLiteral("credits"), QRect(48, 8, 200, 73)},
            {QStringLiteral("okButton"), QRect(174, 88, 75, 25)},
        };
        for (const auto& [name, geometry] : layout)
            QCOMPARE(find<QWidget>(window, name)->geometry(), geometry);
        QVERIFY(fixture.platform.calls.isEmpty());
    }

    void rollsTheCreditsHeadedInThePacksWords() {
        AboutFixture fixture;
        AboutWindow window(fixture.lines);
        const CreditsPanel& panel = panelOf(window);
        QVERIFY(panel.isActive());
        QCOMPARE(panel.frameInterval(), 1);
        QVERIFY(!panel.usesGradient());
        QVERIFY(!panel.drawsGlyph());
        QCOMPARE(panel.backgroundColour(), colourFromText(QStringLiteral("clBlack")));
        QCOMPARE(panel.textColour(), colourFromText(QStringLiteral("clWindowText")));
        const QStringList& credits = panel.lines();
        // No statistics appear because the window has not been shown: 28 lines.
        QCOMPARE(credits.size(), 28);
        QCOMPARE(credits[0], QStringLiteral("<b><nblue>Tallimo 2.00</n></b>"));
        QCOMPARE(credits[3], QStringLiteral("<b>L167</b>"));
        QCOMPARE(credits[8], QStringLiteral("<b>L168</b>"));
        QCOMPARE(credits[13], QStringLiteral("<b>L169</b>"));
        const QRegularExpression entry(QStringLiteral("^  \\S"));
        for (const int line : {4, 5, 9, 10, 14})
            QVERIFY2(entry.match(credits[line]).hasMatch(), qPrintable(credits[line]));
        QVERIFY(QRegularExpression(QStringLiteral("^<b>\\S.*</b>$")).match(credits[17]).hasMatch());
        QVERIFY(
            QRegularExpression(QStringLiteral("^     <u>\\S+</u>$")).match(credits[18]).hasMatch());
        QCOMPARE(credits[23], QStringLiteral("<b>L170</b>"));
        for (const int line : {1, 2, 6, 7, 11, 12, 15, 16, 19, 20, 21, 22, 24, 25, 26, 27})
            QVERIFY2(credits[line].isEmpty(), qPrintable(QString::number(line)));
    }

    void endsTheCreditsWithTheStatisticsWhenShown() {
        AboutFixture fixture;
        Settings().setText(Setting::RightAnswerCount, QStringLiteral("12"));
        AboutWindow window(fixture.lines);
        window.show();
        const CreditsPanel& panel = panelOf(window);
        QCOMPARE(panel.lines().size(), 30);
        QCOMPARE(panel.lines().mid(28), (QStringList{"L65: <b>12</b>", "L66: <b></b>"}));
        QCOMPARE(panel.backgroundColour(), colourFromText(QStringLiteral("clBtnFace")));
        QCOMPARE(panel.topLine(), 0);
        // The roll starts at the panel's height of 73, so its first line begins just below the
        // bottom edge.
        QCOMPARE(panel.topLineOffset(), 73);
        const QPixmap icon = label(window, QStringLiteral("icon"))->pixmap();
        QCOMPARE(icon.deviceIndependentSize(), QSizeF(32, 32));
    }

    void showsTheStatisticsOnceAtEachOpening() {
        AboutFixture fixture;
        Settings().setText(Setting::RightAnswerCount, QStringLiteral("3"));
        Settings().setText(Setting::WrongAnswerCount, QStringLiteral("4"));
        QList<QStringList> shownCredits;
        // Stands in for the modal loop: it shows the dialog, records its credits and clicks OK, so
        // the run returns Accepted.
        fixture.platform.whileModal = [&](QDialog& dialog) {
            dialog.show();
            shownCredits.append(find<CreditsPanel>(dialog, QStringLiteral("credits"))->lines());
            button(dialog, QStringLiteral("okButton"))->click();
            return dialog.result();
        };
        // A fresh window is opened each time; every opening must carry exactly two statistics
        // lines, never an added second pair.
        for (int opening = 0; opening < 2; ++opening) {
            AboutWindow window(fixture.lines);
            QCOMPARE(Platform::instance().runModal(window), int(QDialog::Accepted));
            QVERIFY(!window.isVisible());
        }
        QCOMPARE(shownCredits.size(), 2);
        for (const QStringList& credits : shownCredits) {
            QCOMPARE(credits.size(), 30);
            QCOMPARE(credits.mid(28), (QStringList{"L65: <b>3</b>", "L66: <b>4</b>"}));
        }
    }

    void playsTheNoseOnlyFromTheSpot() {
        AboutFixture fixture;
        AboutWindow window(fixture.lines);
        window.show();
        // The point (25, 6) is on the icon but outside the spot's rectangle (10, 20, 8, 5), and
        // the spot only answers a left click. Neither click may play a wave.
        QTest::mouseClick(label(window, QStringLiteral("icon")), Qt::LeftButton, {}, QPoint(25, 6));
        QTest::mouseClick(find<QWidget>(window, QStringLiteral("noseSpot")), Qt::RightButton);
        QVERIFY(fixture.platform.callsOf(QStringLiteral("playWave")).isEmpty());
        // The spot is found where it lies over the icon, sounds off or not.
        QWidget* spot = window.childAt(QPoint(14, 22));
        QCOMPARE(spot->objectName(), QStringLiteral("noseSpot"));
        QTest::mouseClick(spot, Qt::LeftButton);
        // The wave plays even though the fixture turned sounds off.
        QCOMPARE(fixture.platform.callsOf(QStringLiteral("playWave")),
                 QStringList{programFile(programFolder(), QStringLiteral("nose.wav"))});
    }

    void freezesTheRollWhileAButtonIsHeld() {
        AboutFixture fixture;
        AboutWindow window(fixture.lines);
        window.show();
        CreditsPanel& panel = panelOf(window);
        auto* timer = find<QTimer>(panel, QStringLiteral("rollTimer"));
        // Twenty ticks move the roll away from its start, so a changed offset would show.
        for (int tick = 0; tick < 20; ++tick)
            stepTimer(panel, QStringLiteral("rollTimer"));
        const int offset = panel.topLineOffset();
        // Holding the button drops the frame interval to 0 and stops the timer, so the offset
        // holds. Releasing restores interval 1, and the next tick moves the roll one pixel.
        QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(100, 30));
        QCOMPARE(panel.frameInterval(), 0);
        QVERIFY(!timer->isActive());
        QCOMPARE(panel.topLineOffset(), offset);
        QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(100, 30));
        QCOMPARE(panel.frameInterval(), 1);
        QVERIFY(timer->isActive());
        stepTimer(panel, QStringLiteral("rollTimer"));
        QCOMPARE(panel.topLineOffset(), offset - 1);
    }

    void showsLinesThePackLacksInEnglish() {
        AboutFixture fixture(10);
        AboutWindow window(fixture.lines);
        QVERIFY(fixture.platform.errorBoxes().isEmpty());
        QCOMPARE(window.windowTitle(), QStringLiteral("About Tallimo"));
        QCOMPARE(panelOf(window).lines()[3], QStringLiteral("<b>Programming:</b>"));
    }
};

TALLIMO_TEST(AboutWindowTest)
#include "about_window_test.moc"
