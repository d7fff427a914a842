// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_log.h"
#include "core/language/language_lines.h"
#include "core/settings/settings.h"
#include "platform/teacher_access.h"
#include "progress/facts_grid.h"
#include "progress/progress_window.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/raw_connection.h"
#include "tests/support/test_answer_log.h"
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

// Every logged answer is placed relative to this moment, and the windows take fixedClock, so
// periods such as Today and Last 7 days count from here and not from the machine's clock.
const QDateTime now(QDate(2026, 12, 16), QTime(12, 0));

QDateTime fixedClock() {
    return now;
}

// Ada's answers: today "12 x 4 = ?" was asked once and answered right at
// the second try; older answers fall in the longer periods. Ben answered
// three questions an hour ago; Sara never practised. Ben's name holds markup,
// an ampersand and an emoji, Sara's is written right to left.
struct ProgressFixture {
    // The path is built from settings.folder(), which is safe only because settings is declared
    // before path and is therefore constructed first.
    ProgressFixture() : path(settings.folder() + "/log/answers.sqlite") {
        AnswerLog log(path, testFirstPupilName());
        ada = log.addPupil("Ada");
        ben = log.addPupil(QString::fromUtf8("Ben <b>&amp;</b> & \xf0\x9f\x98\x80"));
        sara = log.addPupil(QString::fromUtf8("\xd7\xa9\xd7\xa8\xd7\x94"));
        // Stamps a pupil's id onto an answer, so the list below can be written without the id
        // field. Judging by the figures the tests expect, the seventh field is the seconds to the
        // answer (14 shows as 14.0) and the eighth is the try number.
        const auto by = [](const Pupil& pupil, LoggedAnswer answer) {
            answer.pupil = pupil.id;
            return answer;
        };
        // There are seven answers. Ada has two today, one three days back and one twenty days
        // back, so she counts 2, 3 and 4 answers for Today, 7 days and 30 days. All three of Ben's
        // answers fall today.
        log.appendAll(
            {by(ada, {now.addSecs(-600), Operation::Multiplication, Level::Two, "12 x 4 = ?", "46",
                      false, 9, 1}),
             by(ada, {now.addSecs(-595), Operation::Multiplication, Level::Two, "12 x 4 = ?", "48",
                      true, 14, 2}),
             by(ada, {now.addDays(-3), Operation::Addition, Level::One, "3 + 5 = ?", "8", true, 2}),
             by(ada, {now.addDays(-20), Operation::Division, Level::Three, "96 : 12 = ?", "6",
                      false, 14}),
             by(ben,
                {now.addSecs(-3600), Operation::Addition, Level::One, "2 + 2 = ?", "4", true, 3}),
             by(ben,
                {now.addSecs(-3590), Operation::Addition, Level::One, "7 + 1 = ?", "8", true, 4}),
             by(ben, {now.addSecs(-3580), Operation::Subtraction, Level::One, "9 - 3 = ?", "5",
                      false, 6})});
        // Both counts start at 2 so that a fresh start can be seen resetting them to 0, or leaving
        // them alone.
        Settings().setText(Setting::RightAnswerCount, "2");
        Settings().setText(Setting::WrongAnswerCount, "2");
    }

    // Opens its own log and counts all-time answers, so it sees what the window wrote to the file
    // rather than what the window shows.
    qsizetype answersOf(const Pupil& pupil) const {
        return AnswerLog(path, testFirstPupilName()).answers(Period::AllTime, now, pupil.id).size();
    }

    TemporarySettings settings;
    // Records the error boxes, questions and file requests the window would show, and answers them
    // from queues that the tests fill beforehand.
    FakePlatform platform;
    // No pack is loaded into it, so it gives the built-in English texts the tests compare with,
    // such as "Last 7 days".
    LanguageLines english;
    TeacherAccess teacher;
    QString path;
    Pupil ada;
    Pupil ben;
    Pupil sara;
};

// A missing item reads as an empty string, so a blank cell and an absent one compare alike.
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

// The object name of the page the window shows.
QString shownPage(QWidget& window) {
    return find<QStackedWidget>(window, "pages")->currentWidget()->objectName();
}

// The texts of one column of a table, top to bottom.
QStringList column(QWidget& window, const char* table, int column) {
    QStringList texts;
    for (int row = 0; row < find<QTableWidget>(window, table)->rowCount(); ++row)
        texts.append(cell(window, table, row, column));
    return texts;
}

// Clicks the middle of the column's header section within the header's viewport, as a user would,
// so the window's own sort handling runs.
void clickHead(QWidget& window, const char* table, int column) {
    QHeaderView* heads = find<QTableWidget>(window, table)->horizontalHeader();
    QTest::mouseClick(
        heads->viewport(), Qt::LeftButton, {},
        QPoint(heads->sectionViewportPosition(column) + heads->sectionSize(column) / 2,
               heads->height() / 2));
}

void choosePeriod(ProgressWindow& window, Period period) {
    // The index is the Period's value, which holds because the choice lists Today, 7 days, 30 days
    // and All time in that order. Setting the index fires the same signal as a user's pick.
    find<QComboBox>(window, "periodChoice")->setCurrentIndex(int(period));
}

QChart* chartOf(ProgressWindow& window, const char* name) {
    return find<QChartView>(window, name)->chart();
}

// The texts a chart shows, axis labels, title and legend alike.
QStringList shownTexts(QChart* chart) {
    QStringList texts;
    // Only visible, non-empty text items are kept, so hidden labels and empty placeholders cannot
    // fail the check for cut labels.
    for (const QGraphicsItem* item : chart->scene()->items()) {
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
            text && text->isVisible() && !text->toPlainText().isEmpty())
            texts.append(text->toPlainText());
    }
    return texts;
}

// Lets the charts lay themselves out and fit their labels to their size.
void settle() {
    // Chart layout takes several passes through the event loop, so one processEvents call would
    // not be enough.
    for (int turn = 0; turn < 5; ++turn)
        QApplication::processEvents();
}

// The program's font while it lives: windows made meanwhile take it.
class ApplicationFont {
public:
    // Sets the font on construction and restores the previous one on destruction, so a later test
    // is not drawn in this font. Copying is deleted so that the restore happens exactly once.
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

// Each test builds a fresh fixture and opens a window on the fixture's log with the fixed clock,
// showing either one pupil's id or wholeClass.
class ProgressWindowTest : public QObject {
    Q_OBJECT

private slots:
    // A table of 7 missed at the first try shows as a red row and column of
    // the grid, with the tries in each cell; an untried fact stays grey.
    void showsAWeakTableInTheFactsGrid() {
        ProgressFixture fixture;
        {
            // This log lives only in this block, and everything it appends is written before the
            // window reads the file.
            AnswerLog log(fixture.path, testFirstPupilName());
            QList<LoggedAnswer> answers;
            // Each "7 x f" is missed at the first try and answered right at the second. Each "f x
            // 3" is right at the first try, except "7 x 3", which is already one of the sevens.
            // That leaves row 7 and column 7 weak and every other row with a strong column 3.
            for (int factor = 1; factor <= 9; ++factor) {
                const QString sevens = QStringLiteral("7 x %1 = ?").arg(factor);
                answers.append({now.addSecs(-60), Operation::Multiplication, Level::One, sevens,
                                "1", false, 5, 1, fixture.ada.id});
                answers.append({now.addSecs(-55), Operation::Multiplication, Level::One, sevens,
                                QString::number(7 * factor), true, 5, 2, fixture.ada.id});
                if (factor != 7)
                    answers.append({now.addSecs(-50), Operation::Multiplication, Level::One,
                                    QStringLiteral("%1 x 3 = ?").arg(factor),
                                    QString::number(3 * factor), true, 2, 1, fixture.ada.id});
            }
            log.appendAll(answers);
        }
        ProgressWindow window(fixture.english, fixture.path, fixture.teacher, nullptr,
                              fixture.ada.id, fixedClock);
        const QTableWidget* grid = find<QTableWidget>(window, "factsTable");
        const auto colourOf = [grid](int first, int second) {
            return grid->item(first - 1, second - 1)->background().color();
        };
        // Grid cells are indexed by the first factor minus one and the second factor minus one.
        // Both records of one asking make a single try, as the cell's 1 and the tooltip's "1
        // tries" show.
        QCOMPARE(colourOf(7, 8), factBandColour(FactBand::BelowHalf));
        QCOMPARE(grid->item(6, 7)->text(), QStringLiteral("1"));
        QCOMPARE(colourOf(8, 3), factBandColour(FactBand::Most));
        // Two times two was never asked, so its cell has no colour band and no text.
        QCOMPARE(colourOf(2, 2), factBandColour(FactBand::NotTried));
        QCOMPARE(grid->item(1, 1)->text(), QString());
        QCOMPARE(grid->item(6, 2)->toolTip(),
                 QStringLiteral("7 x 3: 0 % right at the first try, 1 tries"));
    }

    void showsThePeriodsFigures() {
        ProgressFixture fixture;
        ProgressWindow window(fixture.english, fixture.path, fixture.teacher, nullptr,
                              fixture.ada.id, fixedClock);
        QVERIFY(fixture.platform.errorBoxes().isEmpty());
        const QComboBox* periodChoice = find<QComboBox>(window, "periodChoice");
        // With no choice made, the window opens on the last seven days.
        QCOMPARE(periodChoice->currentIndex(), int(Period::LastSevenDays));
        QCOMPARE(periodChoice->currentText(), QStringLiteral("Last 7 days"));
        // Multiplication at level 2 is the eighth row of the operation x level table.
        QCOMPARE(cell(window, "tallyTable", 7, 0), QString());
        QCOMPARE(cell(window, "tallyTable", 6, 0), QStringLiteral("Multiply (x)"));
        QCOMPARE(cell(window, "tallyTable", 7, 1), QStringLiteral("2"));
        QCOMPARE(cell(window, "tallyTable", 7, 2), QStringLiteral("1"));
        QCOMPARE(cell(window, "tallyTable", 7, 3), QStringLiteral("1"));
        QCOMPARE(cell(window, "tallyTable", 7, 4), QStringLiteral("50 %"));
        // Its first try was wrong.
        QCOMPARE(cell(window, "tallyTable", 7, 5), QStringLiteral("0 %"));
        // Row 11 is division at level 3, which has no answers in seven days, so its percentage
        // reads "-" rather than 0 %.
        QCOMPARE(cell(window, "tallyTable", 11, 4), QStringLiteral("-"));
        // One asking with a wrong try before the right answer, 14 seconds
        // after the question came into view.
        QCOMPARE(heads(window, "mostMissedList"), (QStringList{"Question", "Wrong answers", "Asked",
                                                               "Average seconds to right answer"}));
        QCOMPARE(cell(window, "mostMissedList", 0, 0), QStringLiteral("12 x 4 = ?"));
        QCOMPARE(cell(window, "mostMissedList", 0, 1), QStringLiteral("1"));
        QCOMPARE(cell(window, "mostMissedList", 0, 2), QStringLiteral("1"));
        QCOMPARE(cell(window, "mostMissedList", 0, 3), QStringLiteral("14.0"));
        // The first row of the slowest list is the 14-second question, so the 2-second addition is
        // second.
        QCOMPARE(cell(window, "slowestList", 1, 0), QStringLiteral("3 + 5 = ?"));
        QCOMPARE(cell(window, "slowestList", 1, 3), QStringLiteral("2.0"));

        // Thirty days take in the division answer from twenty days back, giving one wrong answer
        // and 0 %.
        choosePeriod(window, Period::LastThirtyDays);
        QCOMPARE(cell(window, "tallyTable", 11, 3), QStringLiteral("1"));
        QCOMPARE(cell(window, "tallyTable", 11, 4), QStringLiteral("0 %"));
        // Never answered right: no time to the right answer.
        QCOMPARE(cell(window, "mostMissedList", 1, 0), QStringLiteral("96 : 12 = ?"));
        QCOMPARE(cell(window, "mostMissedList", 1, 3), QStringLiteral("-"));
        // The bar chart's title follows the chosen period.
        QCOMPARE(chartOf(window, "barChart")->title(), QStringLiteral("Last 30 days"));
        choosePeriod(window, Period::Today);
        QCOMPARE(cell(window, "tallyTable", 0, 2), QStringLiteral("0"));

        // The trend chart keeps its own thirty days whatever the period, with one series per
        // operation. Today is day 29, and twenty days back is 29 - 20 = 9.
        const QList<QAbstractSeries*> lines = chartOf(window, "trendChart")->series();
        QCOMPARE(lines.size(), 4);
        QCOMPARE(static_cast<QLineSeries*>(lines[2])->points(), (QList<QPointF>{{29, 50}}));
        QCOMPARE(static_cast<QLineSeries*>(lines[3])->points(), (QList<QPointF>{{9, 0}}));
    }

    // The selector lists the class and then every pupil by name, as typed;
    // a pupil's view counts their own answers only.
    void showsEachPupilOnlyTheirOwnFigures() {
        ProgressFixture fixture;
        ProgressWindow window(fixture.english, fixture.path, fixture.teacher, nullptr,
                              fixture.ben.id, fixedClock);
        QComboBox* pupilChoice = find<QComboBox>(window, "pupilChoice");
        QStringList listed;
        for (int item = 0; item < pupilChoice->count(); ++item)
            listed.append(pupilChoice->itemText(item));
        QCOMPARE(listed, (QStringList{"Whole class", fixture.ada.name, fixture.ben.name,
                                      fixture.sara.name}));
        // The class is item 0 and the pupils follow in the order they were added, so Ben is item
        // 2.
        QCOMPARE(pupilChoice->currentIndex(), 2);
        QCOMPARE(shownPage(window), QStringLiteral("figures"));
        QVERIFY(label(window, "readOnlyText")->isHidden());
        choosePeriod(window, Period::Today);
        QCOMPARE(cell(window, "tallyTable", 0, 2), QStringLiteral("2"));
        QCOMPARE(cell(window, "tallyTable", 3, 3), QStringLiteral("1"));
        QCOMPARE(cell(window, "tallyTable", 7, 3), QStringLiteral("0"));
        QCOMPARE(column(window, "mostMissedList", 0), QStringList{"9 - 3 = ?"});

        // A pupil without answers shows "-" in all twelve percentage cells and an empty slowest
        // list.
        pupilChoice->setCurrentIndex(3);
        QCOMPARE(column(window, "tallyTable", 4), QStringList(12, "-"));
        QVERIFY(column(window, "slowestList", 0).isEmpty());
        pupilChoice->setCurrentIndex(1);
        QCOMPARE(column(window, "mostMissedList", 0), QStringList{"12 x 4 = ?"});
        QCOMPARE(cell(window, "tallyTable", 0, 2), QStringLiteral("0"));
    }

    // One row per pupil, with or without answers in the period; a click on a
    // column's head sorts by its numbers, and the next turns the order round.
    void listsTheClassSortedByAnyColumn() {
        ProgressFixture fixture;
        // With wholeClass the window opens on the class table. It is shown so that the header
        // clicks land.
        ProgressWindow window(fixture.english, fixture.path, fixture.teacher, nullptr, wholeClass,
                              fixedClock);
        window.show();
        QCOMPARE(find<QComboBox>(window, "pupilChoice")->currentIndex(), 0);
        QCOMPARE(shownPage(window), QStringLiteral("classTable"));
        choosePeriod(window, Period::AllTime);
        // The columns are the name, the answers, one percentage per operation and the last time
        // practised. Ada's latest answer, 595 seconds before noon, shows to the minute as 11:50.
        // Sara has a row even though she never answered.
        const QStringList ada{fixture.ada.name, "4",   "100 %",           "-",
                              "50 %",           "0 %", "2026-12-16 11:50"};
        const QStringList ben{fixture.ben.name, "3", "100 %", "0 %", "-", "-", "2026-12-16 11:00"};
        const QStringList sara{fixture.sara.name, "0", "-", "-", "-", "-", "-"};
        QStringList rows;
        for (int row = 0; row < 3; ++row) {
            QStringList texts;
            for (int at = 0; at < 7; ++at)
                texts.append(cell(window, "classTable", row, at));
            rows.append(texts.join('|'));
        }
        QCOMPARE(rows, (QStringList{ada.join('|'), ben.join('|'), sara.join('|')}));

        // The first click on a column's head sorts it from low to high.
        clickHead(window, "classTable", 1);
        QCOMPARE(column(window, "classTable", 1), (QStringList{"0", "3", "4"}));
        // The order chosen holds for another period's figures.
        choosePeriod(window, Period::Today);
        QCOMPARE(column(window, "classTable", 1), (QStringList{"0", "2", "3"}));
        QCOMPARE(column(window, "classTable", 0),
                 (QStringList{fixture.sara.name, fixture.ada.name, fixture.ben.name}));
        clickHead(window, "classTable", 1);
        QCOMPARE(column(window, "classTable", 1), (QStringList{"3", "2", "0"}));
    }

    // A pupil removed meanwhile, by another copy of Tallimo, leaves the class
    // in view at the next reading of the log, and nothing is asked or done
    // for them.
    void goesToTheClassWhenThePupilIsRemoved_data() {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("opening the window") << "open";
        QTest::newRow("another period") << "period";
        QTest::newRow("export") << "exportButton";
        QTest::newRow("start afresh") << "startAfreshButton";
    }
    void goesToTheClassWhenThePupilIsRemoved() {
        QFETCH(QString, trigger);
        ProgressFixture fixture;
        // A separate AnswerLog on the same file stands for the other copy of the program removing
        // the pupil.
        if (trigger == "open")
            AnswerLog(fixture.path, testFirstPupilName()).removePupil(fixture.ben.id);
        ProgressWindow window(fixture.english, fixture.path, fixture.teacher, nullptr,
                              fixture.ben.id, fixedClock);
        if (trigger != "open")
            AnswerLog(fixture.path, testFirstPupilName()).removePupil(fixture.ben.id);
        if (trigger == "period")
            choosePeriod(window, Period::AllTime);
        else if (trigger != "open")
            button(window, trigger)->click();
        QCOMPARE(shownPage(window), QStringLiteral("classTable"));
        QCOMPARE(column(window, "classTable", 0),
                 (QStringList{fixture.ada.name, fixture.sara.name}));
        const QComboBox* pupilChoice = find<QComboBox>(window, "pupilChoice");
        QCOMPARE(pupilChoice->currentIndex(), 0);
        // The class plus the two remaining pupils make three items.
        QCOMPARE(pupilChoice->count(), 3);
        // No box, question or file request is made: export and fresh start do nothing for the
        // removed pupil.
        QCOMPARE(fixture.platform.calls, QStringList());
        // Ada's four answers are still there, so a fresh start did not fall back to another pupil.
        QCOMPARE(fixture.answersOf(fixture.ada), 4);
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
        // Each pack line i reads "Li", so a text shows which line it came from, or its English
        // default when the pack is too short to have that line.
        for (int line = 0; line < packLines; ++line)
            written.append(QStringLiteral("L%1").arg(line));
        // The trend's day format must be a real format, so that line gets "d.M." whenever the pack
        // reaches it.
        if (packLines > int(LanguageLine::TrendDayFormat))
            written[int(LanguageLine::TrendDayFormat)] = QStringLiteral("d.M.");
        // The lines are joined with CRLF and encoded as Latin-1 before being written to the pack
        // file.
        const QString packPath =
            writeFile(fixture.settings.folder() + "/pack.lng", written.join("\r\n").toLatin1());
        LanguageLines pack;
        pack.load(packPath);
        const auto text = [&pack](LanguageLine line) { return pack.text(line); };
        QCOMPARE(text(LanguageLine::Yes), QStringLiteral("L2"));
        QCOMPARE(text(LanguageLine::Period),
                 packLines > 74 ? QStringLiteral("L74") : QStringLiteral("Period"));

        ProgressWindow window(pack, fixture.path, fixture.teacher, nullptr, fixture.ada.id,
                              fixedClock);
        QCOMPARE(window.windowTitle(), text(LanguageLine::Progress));
        QStringList labels;
        for (const QLabel* shown : window.findChildren<QLabel*>())
            labels.append(shown->text());
        // Labels carry an "&" mnemonic and a trailing colon around the pack's text.
        QVERIFY(labels.contains("&" + text(LanguageLine::Pupil) + ":"));
        QVERIFY(labels.contains("&" + text(LanguageLine::Period) + ":"));
        QVERIFY(labels.contains(text(LanguageLine::NewerLogReadOnly)));
        QVERIFY(labels.contains(text(LanguageLine::MostMissed)));
        QVERIFY(labels.contains(text(LanguageLine::Slowest)));
        QComboBox* periodChoice = find<QComboBox>(window, "periodChoice");
        QCOMPARE(periodChoice->itemText(0), text(LanguageLine::Today));
        QCOMPARE(periodChoice->itemText(1), text(LanguageLine::LastSevenDays));
        QCOMPARE(periodChoice->itemText(2), text(LanguageLine::LastThirtyDays));
        QCOMPARE(periodChoice->itemText(3), text(LanguageLine::AllTime));
        QCOMPARE(
            heads(window, "tallyTable"),
            (QStringList{text(LanguageLine::Operation), text(LanguageLine::Level),
                         text(LanguageLine::RightAnswers), text(LanguageLine::WrongAnswers),
                         text(LanguageLine::PercentRight), text(LanguageLine::RightAtFirstTry)}));
        // Operation captions are the pack's text followed by the operation's sign in parentheses.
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
        QCOMPARE(button(window, "setAsideButton")->text(),
                 "&" + text(LanguageLine::SetLogAside) + "...");

        QChart* bars = chartOf(window, "barChart");
        QCOMPARE(bars->title(), text(LanguageLine::LastSevenDays));
        QCOMPARE(static_cast<QBarSeries*>(bars->series().first())->barSets().first()->label(),
                 text(LanguageLine::RightAnswers));
        QChart* trend = chartOf(window, "trendChart");
        QCOMPARE(trend->title(), text(LanguageLine::PercentRight) + QString::fromUtf8(" – ") +
                                     text(LanguageLine::LastThirtyDays));
        QCOMPARE(trend->series().first()->name(), text(LanguageLine::Addition) + " (+)");
        // The axis labels exist only once the window is shown and laid out, hence the show and
        // settle first.
        window.show();
        settle();
        auto* days = static_cast<QCategoryAxis*>(trend->axes(Qt::Horizontal).first());
        // The last category is the fixed clock's day: in the pack's "d.M." format when the pack
        // has that line, otherwise in the English default format.
        QCOMPARE(days->categoriesLabels().last(),
                 packLines > 89 ? QStringLiteral("16.12.") : QStringLiteral("16 Dec"));

        // No save answer is queued here; the click is used only to read the title of the file
        // request.
        button(window, "exportButton")->click();
        QCOMPARE(fixture.platform.fileRequests.last().title, text(LanguageLine::ExportCsv));
        // In a pupil's view a fresh start asks a three-way choice, with the pupil's name filled
        // into the pack's text.
        button(window, "startAfreshButton")->click();
        QCOMPARE(fixture.platform.callsOf("askChoice"),
                 QStringList{text(LanguageLine::StartAfresh) + "|" +
                             text(LanguageLine::StartAfreshForPupil).arg("Ada")});
        QCOMPARE(fixture.platform.choiceButtons.last(),
                 (QStringList{text(LanguageLine::ThisPupilOnly), text(LanguageLine::WholeClass),
                              text(LanguageLine::Cancel)}));

        QComboBox* pupilChoice = find<QComboBox>(window, "pupilChoice");
        QCOMPARE(pupilChoice->itemText(0), text(LanguageLine::WholeClass));
        pupilChoice->setCurrentIndex(0);
        // The class table's heads are the pupil, the answers, one caption per operation and the
        // last time practised.
        QStringList classHeads{text(LanguageLine::Pupil), text(LanguageLine::Answers)};
        for (const Operation operation : allOperations)
            classHeads.append(operationCaption(pack, operation));
        classHeads.append(text(LanguageLine::LastPractised));
        QCOMPARE(heads(window, "classTable"), classHeads);
        // In the class's view the same button asks a yes-or-no question instead.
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
        // The packs are the .lng files in the update server's folder next to the data folder. Each
        // pack gets a row at normal window size and a row at the smallest size.
        const QString site = QStringLiteral(TALLIMO_DATA_FOLDER "/../update-server/tallimo/");
        // An empty pack path means nothing is loaded and the built-in English is used.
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
        // The font is set before the window is built, so the window takes it; it is restored when
        // the test ends.
        const ApplicationFont font(QFont(family, pointSize));
        ProgressWindow window(lines, fixture.path, fixture.teacher, nullptr, fixture.ada.id,
                              fixedClock);
        // The smallest size is the one the window's own minimum size hint asks for.
        if (smallest)
            window.resize(window.minimumSizeHint());
        window.show();
        settle();

        // The figures' table shows every column in full without scrolling.
        const QTableWidget* tally = find<QTableWidget>(window, "tallyTable");
        const QHeaderView* heads = tally->horizontalHeader();
        // The header's total length fitting the viewport means there is no horizontal scrolling.
        QVERIFY(heads->length() <= tally->viewport()->width());
        QVERIFY(heads->sectionSize(4) >= heads->sectionSizeHint(4));
        const QHeaderView* rows = tally->verticalHeader();
        // The bottom of row 11, the last one, has to lie within the viewport, so the table needs
        // no vertical scrolling.
        QVERIFY(rows->sectionViewportPosition(11) + rows->sectionSize(11) <=
                tally->viewport()->height());

        QChart* bars = chartOf(window, "barChart");
        const auto* counts = static_cast<QValueAxis*>(bars->axes(Qt::Vertical).first());
        QCOMPARE(counts->min(), 0.0);
        QVERIFY(counts->max() >= 1);
        QVERIFY(counts->tickCount() >= 2);
        // The step between ticks must be whole. A maximum of 2 with 3 ticks gives 1 and passes;
        // with 5 ticks it would give 0.5 and fail.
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
        // Series 2 is multiplication, whose only point is today's. That point's mapped centre plus
        // half the marker must stay inside the plot's right edge.
        auto* today = static_cast<QLineSeries*>(trend->series().at(2));
        const QPointF drawn = trend->mapToPosition(today->points().first(), today);
        QVERIFY2(
            drawn.x() + today->markerSize() / 2 <= trend->plotArea().right(),
            qPrintable(QStringLiteral("%1 of %2").arg(drawn.x()).arg(trend->plotArea().right())));

        // The class's table shows every column whole as well.
        find<QComboBox>(window, "pupilChoice")->setCurrentIndex(0);
        settle();
        const QTableWidget* classTable = find<QTableWidget>(window, "classTable");
        QCOMPARE(classTable->rowCount(), 3);
        QVERIFY(classTable->horizontalHeader()->length() <= classTable->viewport()->width());
    }

    void exportsThePeriodAsCsv() {
        ProgressFixture fixture;
        ProgressWindow window(fixture.english, fixture.path, fixture.teacher, nullptr,
                              fixture.ada.id, fixedClock);
        choosePeriod(window, Period::AllTime);
        const QString target = fixture.settings.folder() + "/export.csv";
        // The fake save dialog returns the queued path, which the export then writes to.
        fixture.platform.saveFileAnswers.enqueue(target);
        button(window, "exportButton")->click();
        QCOMPARE(fixture.platform.fileRequests.last().filter, QStringLiteral("CSV (*.csv)"));
        const QStringList rows = QString::fromUtf8(readFile(target)).split("\r\n");
        // Splitting on CRLF leaves an empty string after the final line ending, so the count is
        // the header, Ada's four answers and that empty string.
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[0],
                 QStringLiteral("time,pupil,operation,level,question,answer,right,seconds"));
        // The first data row is the oldest answer, the division from twenty days back. It shows
        // the level as a number, right as "no" and the seconds with one decimal.
        QVERIFY2(rows[1].contains(",Ada,division,3,96 : 12 = ?,6,no,14.0"), qPrintable(rows[1]));

        // The class's view exports everyone's answers, each with its pupil.
        find<QComboBox>(window, "pupilChoice")->setCurrentIndex(0);
        fixture.platform.saveFileAnswers.enqueue(target);
        button(window, "exportButton")->click();
        const QStringList classRows = QString::fromUtf8(readFile(target)).split("\r\n");
        // The class export holds the header, all seven answers and the trailing empty string.
        QCOMPARE(classRows.size(), 9);
        QVERIFY(
            classRows.filter("," + fixture.ben.name + ",subtraction,1,9 - 3 = ?,5,no,").size() ==
            1);

        // A path in a folder that does not exist cannot be created and produces exactly one error
        // box.
        fixture.platform.saveFileAnswers.enqueue(fixture.settings.folder() + "/missing/x.csv");
        button(window, "exportButton")->click();
        QCOMPARE(fixture.platform.errorBoxes().size(), 1);
        QVERIFY(fixture.platform.errorBoxes().first().startsWith("Cannot create file "));
    }

    // In the class's view forgetting every answer cannot be undone: the
    // question's default button, the one Enter presses, is No.
    void startsAfreshOnlyWhenAsked() {
        ProgressFixture fixture;
        ProgressWindow window(fixture.english, fixture.path, fixture.teacher, nullptr, wholeClass,
                              fixedClock);
        // The first question is answered No and the second Yes.
        fixture.platform.yesNoAnswers << false << true;
        button(window, "startAfreshButton")->click();
        // After the No, all seven answers and the count of 2 remain.
        QCOMPARE(AnswerLog(fixture.path, testFirstPupilName()).answers(Period::AllTime, now).size(),
                 7);
        QCOMPARE(Settings().answerCountText(Verdict::Right), QStringLiteral("2"));

        button(window, "startAfreshButton")->click();
        QCOMPARE(fixture.platform.yesNoDefaults,
                 (QList<YesNoAnswer>{YesNoAnswer::No, YesNoAnswer::No}));
        QVERIFY(
            AnswerLog(fixture.path, testFirstPupilName()).answers(Period::AllTime, now).isEmpty());
        QCOMPARE(Settings().answerCountText(Verdict::Right), QStringLiteral("0"));
        QCOMPARE(Settings().answerCountText(Verdict::Wrong), QStringLiteral("0"));
        // The class table is refreshed after the wipe, so Ben's row shows 0 answers.
        QCOMPARE(cell(window, "classTable", 1, 1), QStringLiteral("0"));
        QVERIFY(fixture.platform.callsOf("askChoice").isEmpty());
    }

    // In a pupil's view the question asks for whom, Cancel its default; the
    // counts in the settings are the program's and go only with everyone's
    // answers.
    void startsAfreshForThePupilOrTheClass_data() {
        // The answer is the index of the chosen button (this pupil, class, Cancel). -1 enqueues
        // nothing, so the box is treated as closed.
        QTest::addColumn<int>("answer");
        QTest::addColumn<qsizetype>("adasAnswers");
        QTest::addColumn<qsizetype>("bensAnswers");
        QTest::addColumn<QString>("counts");
        QTest::newRow("this pupil only") << 0 << qsizetype(0) << qsizetype(3) << "2";
        QTest::newRow("whole class") << 1 << qsizetype(0) << qsizetype(0) << "0";
        QTest::newRow("cancel") << 2 << qsizetype(4) << qsizetype(3) << "2";
        QTest::newRow("box closed") << -1 << qsizetype(4) << qsizetype(3) << "2";
    }
    void startsAfreshForThePupilOrTheClass() {
        QFETCH(int, answer);
        QFETCH(qsizetype, adasAnswers);
        QFETCH(qsizetype, bensAnswers);
        QFETCH(QString, counts);
        ProgressFixture fixture;
        ProgressWindow window(fixture.english, fixture.path, fixture.teacher, nullptr,
                              fixture.ada.id, fixedClock);
        if (answer >= 0)
            fixture.platform.choiceAnswers.enqueue(answer);
        button(window, "startAfreshButton")->click();
        // Cancel, the third button, is the default.
        QCOMPARE(fixture.platform.choiceDefaults, QList<int>{2});
        QCOMPARE(fixture.answersOf(fixture.ada), adasAnswers);
        QCOMPARE(fixture.answersOf(fixture.ben), bensAnswers);
        QCOMPARE(Settings().answerCountText(Verdict::Right), counts);
        QCOMPARE(Settings().answerCountText(Verdict::Wrong), counts);
        // Ada's multiplication at level 2 in the last seven days, as shown now.
        QCOMPARE(cell(window, "tallyTable", 7, 2),
                 QString::number(std::min<qsizetype>(adasAnswers, 1)));
        // The window stays on the pupil whatever was chosen.
        QCOMPARE(find<QComboBox>(window, "pupilChoice")->currentText(), fixture.ada.name);
        QVERIFY(fixture.platform.callsOf("askYesNo").isEmpty());
    }

    // The question names the pupil whose answers would go, as the teacher
    // typed the name: markup and a "%" in it stay as they are.
    void namesThePupilInTheFreshStartQuestion_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Dora";
        QTest::newRow("markup and an emoji")
            << QString::fromUtf8("Eli <b>&amp;</b> & \xf0\x9f\x98\x80");
        QTest::newRow("right to left") << QString::fromUtf8("\xd7\x93\xd7\xa0\xd7\x94");
        // A "%2" in a name must stay as typed and not be taken as a further placeholder.
        QTest::newRow("a figure's mark") << "Cem %2";
    }
    void namesThePupilInTheFreshStartQuestion() {
        QFETCH(QString, name);
        ProgressFixture fixture;
        const Pupil pupil = AnswerLog(fixture.path, testFirstPupilName()).addPupil(name);
        ProgressWindow window(fixture.english, fixture.path, fixture.teacher, nullptr, pupil.id,
                              fixedClock);
        button(window, "startAfreshButton")->click();
        QCOMPARE(fixture.platform.callsOf("askChoice"),
                 QStringList{"Start afresh|Forget every answer of " + name +
                             ", or of the whole class?"});
    }

    // A log that is no database shows one error box naming it, the window
    // says so instead of showing figures, and the file is left as it was.
    void saysSoWhenTheLogCannotBeRead() {
        ProgressFixture fixture;
        const QString broken = fixture.settings.folder() + "/broken.sqlite";
        // The repeated text makes a file large enough to be checked as a database and rejected,
        // and the file can then be compared byte for byte.
        const QByteArray contents = QByteArray("not a database at all\n").repeated(50);
        writeFile(broken, contents);
        ProgressWindow window(fixture.english, broken, fixture.teacher, nullptr, wholeClass,
                              fixedClock);
        QCOMPARE(fixture.platform.errorBoxes().size(), 1);
        QVERIFY(fixture.platform.errorBoxes().first().contains(broken));
        QCOMPARE(shownPage(window), QStringLiteral("unreadablePage"));
        QVERIFY(label(window, "unreadableText")->text().contains(broken));
        QVERIFY(!button(window, "exportButton")->isEnabled());
        QVERIFY(!button(window, "startAfreshButton")->isEnabled());
        QCOMPARE(readFile(broken), contents);

        // Setting it aside asks first, No being the default.
        QVERIFY(!button(window, "setAsideButton")->isHidden());
        // Nothing is queued for this question, so the default No applies and the file and page
        // stay as they are.
        button(window, "setAsideButton")->click();
        QCOMPARE(fixture.platform.callsOf("askYesNo"),
                 QStringList{"Set aside and start a new log|" +
                             fixture.english.text(LanguageLine::SetLogAsideQuestion)});
        QCOMPARE(fixture.platform.yesNoDefaults, QList<YesNoAnswer>{YesNoAnswer::No});
        QCOMPARE(readFile(broken), contents);
        QCOMPARE(shownPage(window), QStringLiteral("unreadablePage"));

        fixture.platform.yesNoAnswers.enqueue(true);
        // Once confirmed, the file moves to its old name with the fixed clock's day added, and a
        // new, empty, writable log takes the old path without a second error box.
        button(window, "setAsideButton")->click();
        QCOMPARE(readFile(fixture.settings.folder() + "/broken-2026-12-16.sqlite"), contents);
        QCOMPARE(shownPage(window), QStringLiteral("classTable"));
        QCOMPARE(find<QTableWidget>(window, "classTable")->rowCount(), 0);
        QVERIFY(button(window, "exportButton")->isEnabled());
        QVERIFY(button(window, "startAfreshButton")->isEnabled());
        QCOMPARE(fixture.platform.errorBoxes().size(), 1);
        QVERIFY(!AnswerLog(broken, testFirstPupilName()).isReadOnly());
    }

    // Another program holding the log is no reason to set it aside: the
    // window says why it shows nothing, and offers no more.
    void offersNothingForALockedLog() {
        ProgressFixture fixture;
        RawConnection otherProgram(fixture.path);
        // The exclusive transaction holds the lock while the window opens, so the window meets a
        // log it cannot read.
        QVERIFY(otherProgram.run("BEGIN EXCLUSIVE"));
        ProgressWindow window(fixture.english, fixture.path, fixture.teacher, nullptr,
                              fixture.ada.id, fixedClock);
        QCOMPARE(fixture.platform.errorBoxes().size(), 1);
        QCOMPARE(shownPage(window), QStringLiteral("unreadablePage"));
        QVERIFY(label(window, "unreadableText")->text().contains(fixture.path));
        QVERIFY(button(window, "setAsideButton")->isHidden());
        QVERIFY(!button(window, "startAfreshButton")->isEnabled());
    }

    // A log of a newer Tallimo shows its figures, says it is only read, and
    // cannot be started afresh.
    void showsANewerLogReadOnly() {
        ProgressFixture fixture;
        // A user_version one past the current one marks the file as written by a newer version of
        // the program.
        QVERIFY(
            RawConnection(fixture.path)
                .run(
                    QStringLiteral("PRAGMA user_version = %1").arg(AnswerLog::currentVersion + 1)));
        ProgressWindow window(fixture.english, fixture.path, fixture.teacher, nullptr, wholeClass,
                              fixedClock);
        QVERIFY(fixture.platform.errorBoxes().isEmpty());
        QVERIFY(!label(window, "readOnlyText")->isHidden());
        QCOMPARE(label(window, "readOnlyText")->text(),
                 fixture.english.text(LanguageLine::NewerLogReadOnly));
        QCOMPARE(shownPage(window), QStringLiteral("classTable"));
        // Ada's answers in the default seven days are 3, which shows that the figures are still
        // read.
        QCOMPARE(cell(window, "classTable", 0, 1), QStringLiteral("3"));
        QVERIFY(!button(window, "startAfreshButton")->isEnabled());
        QVERIFY(button(window, "exportButton")->isEnabled());
        // Start afresh stays disabled in a pupil's view too.
        find<QComboBox>(window, "pupilChoice")->setCurrentIndex(1);
        QVERIFY(!button(window, "startAfreshButton")->isEnabled());
    }
};

TALLIMO_TEST(ProgressWindowTest)
#include "progress_window_test.moc"
