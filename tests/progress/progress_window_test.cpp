// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answer_log.h"
#include "core/settings.h"
#include "progress/progress_window.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

namespace {

const QDateTime now(QDate(2026, 12, 16), QTime(12, 0));

QDateTime fixedClock() {
    return now;
}

struct ProgressFixture {
    ProgressFixture() : path(settings.folder() + "/log/answers.sqlite") {
        AnswerLog log(path);
        log.append({now.addSecs(-600), Operation::Multiplication, Level::Two, "12 x 4 = ?", "46",
                    false, 9});
        log.append({now.addSecs(-500), Operation::Multiplication, Level::Two, "12 x 4 = ?", "48",
                    true, 5});
        log.append({now.addDays(-3), Operation::Addition, Level::One, "3 + 5 = ?", "8", true, 2});
        log.append(
            {now.addDays(-20), Operation::Division, Level::Three, "96 : 12 = ?", "6", false, 14});
        Settings().setText(Setting::RightAnswerCount, "2");
        Settings().setText(Setting::WrongAnswerCount, "2");
    }

    TemporarySettings settings;
    FakePlatform platform;
    QString path;
};

QString cell(QWidget& window, const char* table, int row, int column) {
    const QTableWidgetItem* item = find<QTableWidget>(window, table)->item(row, column);
    return item ? item->text() : QString();
}

void choosePeriod(ProgressWindow& window, Period period) {
    find<QComboBox>(window, "periodChoice")->setCurrentIndex(int(period));
}

} // namespace

class ProgressWindowTest : public QObject {
    Q_OBJECT

private slots:
    void showsThePeriodsFigures() {
        ProgressFixture fixture;
        ProgressWindow window(fixture.path, nullptr, fixedClock);
        QVERIFY(fixture.platform.errorBoxes().isEmpty());
        const QComboBox* periodChoice = find<QComboBox>(window, "periodChoice");
        QCOMPARE(periodChoice->currentIndex(), int(Period::LastSevenDays));
        QCOMPARE(periodChoice->currentText(), QStringLiteral("Last 7 days"));
        // Multiplication at level 2 is the fifth row of the operation x level table.
        QCOMPARE(cell(window, "tallyTable", 7, 0), QString());
        QCOMPARE(cell(window, "tallyTable", 6, 0), QStringLiteral("Multiplication (x)"));
        QCOMPARE(cell(window, "tallyTable", 7, 2), QStringLiteral("1"));
        QCOMPARE(cell(window, "tallyTable", 7, 3), QStringLiteral("1"));
        QCOMPARE(cell(window, "tallyTable", 7, 4), QStringLiteral("50 %"));
        QCOMPARE(cell(window, "tallyTable", 11, 4), QStringLiteral("-"));
        QCOMPARE(cell(window, "mostMissedList", 0, 0), QStringLiteral("12 x 4 = ?"));
        QCOMPARE(cell(window, "slowestList", 0, 3), QStringLiteral("7.0"));

        choosePeriod(window, Period::LastThirtyDays);
        QCOMPARE(cell(window, "tallyTable", 11, 3), QStringLiteral("1"));
        QCOMPARE(cell(window, "tallyTable", 11, 4), QStringLiteral("0 %"));
        choosePeriod(window, Period::Today);
        QCOMPARE(cell(window, "tallyTable", 0, 2), QStringLiteral("0"));

        const QList<QAbstractSeries*> lines =
            find<QChartView>(window, "trendChart")->chart()->series();
        QCOMPARE(lines.size(), 4);
        QCOMPARE(static_cast<QLineSeries*>(lines[2])->count(), 1);
        QCOMPARE(static_cast<QLineSeries*>(lines[3])->count(), 1);
    }

    void exportsThePeriodAsCsv() {
        ProgressFixture fixture;
        ProgressWindow window(fixture.path, nullptr, fixedClock);
        choosePeriod(window, Period::AllTime);
        const QString target = fixture.settings.folder() + "/export.csv";
        fixture.platform.saveFileAnswers.enqueue(target);
        button(window, "exportButton")->click();
        const QStringList rows = QString::fromUtf8(readFile(target)).split("\r\n");
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[0], QStringLiteral("time,operation,level,question,answer,right,seconds"));
        QVERIFY(rows[1].contains(",:,3,96 : 12 = ?,6,no,14.0"));

        fixture.platform.saveFileAnswers.enqueue(fixture.settings.folder() + "/missing/x.csv");
        button(window, "exportButton")->click();
        QCOMPARE(fixture.platform.errorBoxes().size(), 1);
        QVERIFY(fixture.platform.errorBoxes().first().startsWith("Cannot create file "));
    }

    void startsAfreshOnlyWhenAsked() {
        ProgressFixture fixture;
        ProgressWindow window(fixture.path, nullptr, fixedClock);
        fixture.platform.yesNoAnswers << false << true;
        button(window, "startAfreshButton")->click();
        QCOMPARE(AnswerLog(fixture.path).answers(Period::AllTime, now).size(), 4);
        QCOMPARE(Settings().answerCountText(Verdict::Right), QStringLiteral("2"));

        button(window, "startAfreshButton")->click();
        QVERIFY(AnswerLog(fixture.path).answers(Period::AllTime, now).isEmpty());
        QCOMPARE(Settings().answerCountText(Verdict::Right), QStringLiteral("0"));
        QCOMPARE(Settings().answerCountText(Verdict::Wrong), QStringLiteral("0"));
        QCOMPARE(cell(window, "tallyTable", 7, 2), QStringLiteral("0"));
    }

    // A log that is no database shows one error box naming it, the window
    // says so instead of showing figures, and the file is left as it was.
    void saysSoWhenTheLogCannotBeRead() {
        ProgressFixture fixture;
        const QString broken = fixture.settings.folder() + "/broken.sqlite";
        const QByteArray contents = QByteArray("not a database at all\n").repeated(50);
        writeFile(broken, contents);
        ProgressWindow window(broken, nullptr, fixedClock);
        QCOMPARE(fixture.platform.errorBoxes().size(), 1);
        QVERIFY(fixture.platform.errorBoxes().first().contains(broken));
        QCOMPARE(find<QStackedWidget>(window, "pages")->currentWidget(),
                 static_cast<QWidget*>(label(window, "unreadableText")));
        QVERIFY(label(window, "unreadableText")->text().contains(broken));
        QVERIFY(!button(window, "exportButton")->isEnabled());
        QCOMPARE(readFile(broken), contents);
    }
};

TALLIMO_TEST(ProgressWindowTest)
#include "progress_window_test.moc"
