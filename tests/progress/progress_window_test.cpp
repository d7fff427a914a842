// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answer_log.h"
#include "core/language_lines.h"
#include "core/settings.h"
#include "progress/progress_window.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QValueAxis>

namespace {

const QDateTime now(QDate(2026, 12, 16), QTime(12, 0));

QDateTime fixedClock() {
    return now;
}

// Today "12 x 4 = ?" was asked once and answered right at the second try;
// older answers fall in the longer periods.
struct ProgressFixture {
    ProgressFixture() : path(settings.folder() + "/log/answers.sqlite") {
        AnswerLog log(path);
        log.append({now.addSecs(-600), Operation::Multiplication, Level::Two, "12 x 4 = ?", "46",
                    false, 9, 1});
        log.append({now.addSecs(-595), Operation::Multiplication, Level::Two, "12 x 4 = ?", "48",
                    true, 14, 2});
        log.append({now.addDays(-3), Operation::Addition, Level::One, "3 + 5 = ?", "8", true, 2});
        log.append(
            {now.addDays(-20), Operation::Division, Level::Three, "96 : 12 = ?", "6", false, 14});
        Settings().setText(Setting::RightAnswerCount, "2");
        Settings().setText(Setting::WrongAnswerCount, "2");
    }

    TemporarySettings settings;
    FakePlatform platform;
    LanguageLines english;
    QString path;
};

QString cell(QWidget& window, const char* table, int row, int column) {
    const QTableWidgetItem* item = find<QTableWidget>(window, table)->item(row, column);
    return item ? item->text() : QString();
}

// The column heads, each in one line as the pack writes it.
QStringList heads(QWidget& window, const char* table) {
    const QTableWidget* list = find<QTableWidget>(window, table);
    QStringList texts;
    for (int column = 0; column < list->columnCount(); ++column)
        texts.append(list->horizontalHeaderItem(column)->text().replace('\n', ' '));
    return texts;
}

void choosePeriod(ProgressWindow& window, Period period) {
    find<QComboBox>(window, "periodChoice")->setCurrentIndex(int(period));
}

QChart* chartOf(ProgressWindow& window, const char* name) {
    return find<QChartView>(window, name)->chart();
}

// The texts a chart shows, axis labels, title and legend alike.
QStringList shownTexts(QChart* chart) {
    QStringList texts;
    for (const QGraphicsItem* item : chart->scene()->items()) {
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
            text && text->isVisible() && !text->toPlainText().isEmpty())
            texts.append(text->toPlainText());
    }
    return texts;
}

// Lets the charts lay themselves out and fit their labels to their size.
void settle() {
    for (int turn = 0; turn < 5; ++turn)
        QApplication::processEvents();
}

// The program's font while it lives: windows made meanwhile take it.
class ApplicationFont {
public:
    explicit ApplicationFont(const QFont& font) : before(QApplication::font()) {
        QApplication::setFont(font);
    }
    ~ApplicationFont() { QApplication::setFont(before); }
    ApplicationFont(const ApplicationFont&) = delete;
    ApplicationFont& operator=(const ApplicationFont&) = delete;

private:
    QFont before;
};

} // namespace

class ProgressWindowTest : public QObject {
    Q_OBJECT

private slots:
    void showsThePeriodsFigures() {
        ProgressFixture fixture;
        ProgressWindow window(fixture.english, fixture.path, nullptr, fixedClock);
        QVERIFY(fixture.platform.errorBoxes().isEmpty());
        const QComboBox* periodChoice = find<QComboBox>(window, "periodChoice");
        QCOMPARE(periodChoice->currentIndex(), int(Period::LastSevenDays));
        QCOMPARE(periodChoice->currentText(), QStringLiteral("Last 7 days"));
        // Multiplication at level 2 is the eighth row of the operation x level table.
        QCOMPARE(cell(window, "tallyTable", 7, 0), QString());
        QCOMPARE(cell(window, "tallyTable", 6, 0), QStringLiteral("Multiply (x)"));
        QCOMPARE(cell(window, "tallyTable", 7, 1), QStringLiteral("2"));
        QCOMPARE(cell(window, "tallyTable", 7, 2), QStringLiteral("1"));
        QCOMPARE(cell(window, "tallyTable", 7, 3), QStringLiteral("1"));
        QCOMPARE(cell(window, "tallyTable", 7, 4), QStringLiteral("50 %"));
        QCOMPARE(cell(window, "tallyTable", 11, 4), QStringLiteral("-"));
        // One asking with a wrong try before the right answer, 14 seconds
        // after the question came into view.
        QCOMPARE(heads(window, "mostMissedList"), (QStringList{"Question", "Wrong answers", "Asked",
                                                               "Average seconds to right answer"}));
        QCOMPARE(cell(window, "mostMissedList", 0, 0), QStringLiteral("12 x 4 = ?"));
        QCOMPARE(cell(window, "mostMissedList", 0, 1), QStringLiteral("1"));
        QCOMPARE(cell(window, "mostMissedList", 0, 2), QStringLiteral("1"));
        QCOMPARE(cell(window, "mostMissedList", 0, 3), QStringLiteral("14.0"));
        QCOMPARE(cell(window, "slowestList", 1, 0), QStringLiteral("3 + 5 = ?"));
        QCOMPARE(cell(window, "slowestList", 1, 3), QStringLiteral("2.0"));

        choosePeriod(window, Period::LastThirtyDays);
        QCOMPARE(cell(window, "tallyTable", 11, 3), QStringLiteral("1"));
        QCOMPARE(cell(window, "tallyTable", 11, 4), QStringLiteral("0 %"));
        // Never answered right: no time to the right answer.
        QCOMPARE(cell(window, "mostMissedList", 1, 0), QStringLiteral("96 : 12 = ?"));
        QCOMPARE(cell(window, "mostMissedList", 1, 3), QStringLiteral("-"));
        QCOMPARE(chartOf(window, "barChart")->title(), QStringLiteral("Last 30 days"));
        choosePeriod(window, Period::Today);
        QCOMPARE(cell(window, "tallyTable", 0, 2), QStringLiteral("0"));

        const QList<QAbstractSeries*> lines = chartOf(window, "trendChart")->series();
        QCOMPARE(lines.size(), 4);
        QCOMPARE(static_cast<QLineSeries*>(lines[2])->points(), (QList<QPointF>{{29, 50}}));
        QCOMPARE(static_cast<QLineSeries*>(lines[3])->points(), (QList<QPointF>{{9, 0}}));
    }

    // Every text of the window comes from its line of the pack; a pack
    // written before the window's lines existed shows them in English.
    void speaksThePacksLanguage_data() {
        QTest::addColumn<int>("packLines");
        QTest::newRow("a pack with every line") << 90;
        QTest::newRow("an older pack") << int(linesOfACompletePack);
    }
    void speaksThePacksLanguage() {
        QFETCH(int, packLines);
        ProgressFixture fixture;
        QStringList written;
        for (int line = 0; line < packLines; ++line)
            written.append(QStringLiteral("L%1").arg(line));
        if (packLines > int(LanguageLine::TrendDayFormat))
            written[int(LanguageLine::TrendDayFormat)] = QStringLiteral("d.M.");
        const QString packPath =
            writeFile(fixture.settings.folder() + "/pack.lng", written.join("\r\n").toLatin1());
        LanguageLines pack;
        pack.load(packPath);
        const auto text = [&pack](LanguageLine line) { return pack.text(line); };
        QCOMPARE(text(LanguageLine::Yes), QStringLiteral("L2"));
        QCOMPARE(text(LanguageLine::Period),
                 packLines > 74 ? QStringLiteral("L74") : QStringLiteral("Period"));

        ProgressWindow window(pack, fixture.path, nullptr, fixedClock);
        QCOMPARE(window.windowTitle(), text(LanguageLine::Progress));
        QStringList labels;
        for (const QLabel* shown : window.findChildren<QLabel*>())
            labels.append(shown->text());
        QVERIFY(labels.contains("&" + text(LanguageLine::Period) + ":"));
        QVERIFY(labels.contains(text(LanguageLine::MostMissed)));
        QVERIFY(labels.contains(text(LanguageLine::Slowest)));
        QComboBox* periodChoice = find<QComboBox>(window, "periodChoice");
        QCOMPARE(periodChoice->itemText(0), text(LanguageLine::Today));
        QCOMPARE(periodChoice->itemText(1), text(LanguageLine::LastSevenDays));
        QCOMPARE(periodChoice->itemText(2), text(LanguageLine::LastThirtyDays));
        QCOMPARE(periodChoice->itemText(3), text(LanguageLine::AllTime));
        QCOMPARE(heads(window, "tallyTable"),
                 (QStringList{text(LanguageLine::Operation), text(LanguageLine::Level),
                              text(LanguageLine::RightAnswers), text(LanguageLine::WrongAnswers),
                              text(LanguageLine::PercentRight)}));
        QCOMPARE(cell(window, "tallyTable", 3, 0), text(LanguageLine::Subtraction) + " (-)");
        QCOMPARE(
            heads(window, "slowestList"),
            (QStringList{text(LanguageLine::Question), text(LanguageLine::WrongAnswers),
                         text(LanguageLine::Asked), text(LanguageLine::SecondsToRightAnswer)}));
        QCOMPARE(button(window, "exportButton")->text(),
                 "&" + text(LanguageLine::ExportCsv) + "...");
        QCOMPARE(button(window, "startAfreshButton")->text(),
                 "&" + text(LanguageLine::StartAfresh) + "...");
        QCOMPARE(button(window, "closeButton")->text(), text(LanguageLine::Close));

        QChart* bars = chartOf(window, "barChart");
        QCOMPARE(bars->title(), text(LanguageLine::LastSevenDays));
        QCOMPARE(static_cast<QBarSeries*>(bars->series().first())->barSets().first()->label(),
                 text(LanguageLine::RightAnswers));
        QChart* trend = chartOf(window, "trendChart");
        QCOMPARE(trend->title(), text(LanguageLine::PercentRight) + QString::fromUtf8(" – ") +
                                     text(LanguageLine::LastThirtyDays));
        QCOMPARE(trend->series().first()->name(), text(LanguageLine::Addition) + " (+)");
        window.show();
        settle();
        auto* days = static_cast<QCategoryAxis*>(trend->axes(Qt::Horizontal).first());
        QCOMPARE(days->categoriesLabels().last(),
                 packLines > 89 ? QStringLiteral("16.12.") : QStringLiteral("16 Dec"));

        button(window, "exportButton")->click();
        QCOMPARE(fixture.platform.fileRequests.last().title, text(LanguageLine::ExportCsv));
        button(window, "startAfreshButton")->click();
        QCOMPARE(fixture.platform.callsOf("askYesNo"),
                 QStringList{text(LanguageLine::StartAfresh) + "|" +
                             text(LanguageLine::StartAfreshQuestion)});
        QCOMPARE(fixture.platform.yesNoButtons.last().yes, text(LanguageLine::Yes));
        QCOMPARE(fixture.platform.yesNoButtons.last().no, text(LanguageLine::No));
    }

    // Counts are labelled in whole numbers, however small; every label of
    // both charts and every column of the figures is shown whole in every
    // shipped pack, also in a wide font and in the smallest window; the last
    // day's points lie inside the plot.
    void drawsEveryLabelWhole_data() {
        QTest::addColumn<QString>("pack");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<bool>("smallest");
        const QString site = QStringLiteral(TALLIMO_DATA_FOLDER "/../update-server/tallimo/");
        QTest::newRow("English") << QString() << "DejaVu Sans" << 9 << false;
        QTest::newRow("English, large, smallest window")
            << QString() << "DejaVu Sans" << 12 << true;
        for (const QString& name : QDir(site).entryList({"*.lng"}, QDir::Files)) {
            QTest::newRow(qPrintable(name)) << site + name << "DejaVu Sans" << 10 << false;
            QTest::newRow(qPrintable(name + ", smallest window"))
                << site + name << "DejaVu Sans" << 10 << true;
        }
    }
    void drawsEveryLabelWhole() {
        QFETCH(QString, pack);
        QFETCH(QString, family);
        QFETCH(int, pointSize);
        QFETCH(bool, smallest);
        ProgressFixture fixture;
        LanguageLines lines;
        if (!pack.isEmpty())
            lines.load(pack);
        const ApplicationFont font(QFont(family, pointSize));
        ProgressWindow window(lines, fixture.path, nullptr, fixedClock);
        if (smallest)
            window.resize(window.minimumSizeHint());
        window.show();
        settle();

        // The figures' table shows every column in full without scrolling.
        const QTableWidget* tally = find<QTableWidget>(window, "tallyTable");
        const QHeaderView* heads = tally->horizontalHeader();
        QVERIFY(heads->length() <= tally->viewport()->width());
        QVERIFY(heads->sectionSize(4) >= heads->sectionSizeHint(4));
        const QHeaderView* rows = tally->verticalHeader();
        QVERIFY(rows->sectionViewportPosition(11) + rows->sectionSize(11) <=
                tally->viewport()->height());

        QChart* bars = chartOf(window, "barChart");
        const auto* counts = static_cast<QValueAxis*>(bars->axes(Qt::Vertical).first());
        QCOMPARE(counts->min(), 0.0);
        QVERIFY(counts->max() >= 1);
        QVERIFY(counts->tickCount() >= 2);
        const double step = counts->max() / (counts->tickCount() - 1);
        QCOMPARE(step, std::round(step));

        QChart* trend = chartOf(window, "trendChart");
        for (QChart* chart : {bars, trend}) {
            const QStringList texts = shownTexts(chart);
            QVERIFY(!texts.isEmpty());
            for (const QString& shown : texts)
                QVERIFY2(!shown.contains("...") && !shown.contains(QChar(0x2026)),
                         qPrintable(chart->title() + ": " + shown));
        }
        auto* days = static_cast<QCategoryAxis*>(trend->axes(Qt::Horizontal).first());
        QVERIFY(!days->categoriesLabels().isEmpty());
        auto* today = static_cast<QLineSeries*>(trend->series().at(2));
        const QPointF drawn = trend->mapToPosition(today->points().first(), today);
        QVERIFY2(
            drawn.x() + today->markerSize() / 2 <= trend->plotArea().right(),
            qPrintable(QStringLiteral("%1 of %2").arg(drawn.x()).arg(trend->plotArea().right())));
    }

    void exportsThePeriodAsCsv() {
        ProgressFixture fixture;
        ProgressWindow window(fixture.english, fixture.path, nullptr, fixedClock);
        choosePeriod(window, Period::AllTime);
        const QString target = fixture.settings.folder() + "/export.csv";
        fixture.platform.saveFileAnswers.enqueue(target);
        button(window, "exportButton")->click();
        QCOMPARE(fixture.platform.fileRequests.last().filter, QStringLiteral("CSV (*.csv)"));
        const QStringList rows = QString::fromUtf8(readFile(target)).split("\r\n");
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[0],
                 QStringLiteral("time,pupil,operation,level,question,answer,right,seconds"));
        QVERIFY2(rows[1].contains(",Pupil,division,3,96 : 12 = ?,6,no,14.0"), qPrintable(rows[1]));

        fixture.platform.saveFileAnswers.enqueue(fixture.settings.folder() + "/missing/x.csv");
        button(window, "exportButton")->click();
        QCOMPARE(fixture.platform.errorBoxes().size(), 1);
        QVERIFY(fixture.platform.errorBoxes().first().startsWith("Cannot create file "));
    }

    // Forgetting every answer cannot be undone: the question's default
    // button, the one Enter presses, is No.
    void startsAfreshOnlyWhenAsked() {
        ProgressFixture fixture;
        ProgressWindow window(fixture.english, fixture.path, nullptr, fixedClock);
        fixture.platform.yesNoAnswers << false << true;
        button(window, "startAfreshButton")->click();
        QCOMPARE(AnswerLog(fixture.path).answers(Period::AllTime, now).size(), 4);
        QCOMPARE(Settings().answerCountText(Verdict::Right), QStringLiteral("2"));

        button(window, "startAfreshButton")->click();
        QCOMPARE(fixture.platform.yesNoDefaults,
                 (QList<YesNoAnswer>{YesNoAnswer::No, YesNoAnswer::No}));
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
        ProgressWindow window(fixture.english, broken, nullptr, fixedClock);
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
