// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language/language_lines.h"
#include "core/settings/settings.h"
#include "core/settings/settings_store.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"
#include "worksheet/worksheet_dialog.h"
#include "worksheet/worksheet_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QWheelEvent>

namespace {

LanguageLines englishLines() {
    LanguageLines lines;
    lines.load(QStringLiteral(TALLIMO_DATA_FOLDER "/english.lng"));
    return lines;
}

// The worksheet counts as settings files keep them: twelve texts numbered
// from 1, the operations running down each level's column. Only the check of
// what the dialog stores reads and writes them directly.
QString storedCountKey(int number) {
    // Count keys run from SpinEdit1 to SpinEdit12 with four operations to a level, so key 7 is
    // read as the multiplication box of level 2 (4 + 3), as the clamp test checks.
    return QStringLiteral("SpinEdit%1").arg(number);
}

// Writes raw texts past Settings so that out-of-range or non-numeric values such as "abc" reach
// the dialog; every key from 1 to 12 gets a text, and those not given get "0".
void storeCountTexts(const QMap<int, QString>& texts) {
    SettingsStore store;
    for (int number = 1; number <= 12; ++number)
        store.writeText("Quiz", storedCountKey(number), texts.value(number, "0"));
}

// Reads the raw text back, so a test can check the exact form the dialog wrote, such as "20" after
// "35" was stored.
QString storedCountText(int number) {
    return SettingsStore().readText("Quiz", storedCountKey(number));
}

// One stored count: which operation, which level and how many questions.
struct Count {
    Operation operation;
    Level level;
    int count;
};

// Stores these counts and zero for every other operation and level.
void storeCounts(std::initializer_list<Count> counts) {
    Settings settings;
    // Clears every operation and level first, so only the listed counts add to the shown total.
    settings.setWorksheetCounts(WorksheetCounts{});
    for (const Count& stored : counts)
        settings.setWorksheetCount(stored.operation, stored.level, stored.count);
}

// A fresh Settings object is made on each call, so it reads what the dialog stored after it
// closed.
int storedCount(Operation operation, Level level) {
    return Settings().worksheetCount(operation, level);
}

QSpinBox* countBox(WorksheetDialog& dialog, const QString& name) {
    return find<QSpinBox>(dialog, name);
}

// The status bar carries the running total, and followsPracticeWhenAsked shows that it also
// carries the short-block message.
QString shownTotal(WorksheetDialog& dialog) {
    return find<QStatusBar>(dialog, "totalBar")->currentMessage();
}

} // namespace

// Drives the worksheet dialog through its controls and through the fake platform. It covers the
// labels from a language pack, loading, clamping and storing the counts, the edits that are
// allowed, and the text of the generated worksheet.
class WorksheetDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so every case starts with empty temporary
    // settings and a fake platform that has recorded no calls.
    void init() {
        settings = std::make_unique<TemporarySettings>();
        platform = std::make_unique<FakePlatform>();
    }
    void cleanup() {
        // Frees the two in the reverse order of their creation in init.
        platform.reset();
        settings.reset();
    }

    void labelsItselfFromTheLanguagePack() {
        // The stored counts are 3 and 4, so the status bar must read a total of 7.
        storeCounts({{Operation::Addition, Level::One, 3}, {Operation::Division, Level::Three, 4}});
        LanguageLines lines = englishLines();
        WorksheetDialog dialog(lines);
        QCOMPARE(dialog.windowTitle(), QString("Make a worksheet"));
        const QList<std::pair<QString, QString>> labels{{"additionLabel", "Add (+)"},
                                                        {"subtractionLabel", "Subtract (-)"},
                                                        {"multiplicationLabel", "Multiply (x)"},
                                                        {"divisionLabel", "Divide (:)"},
                                                        {"levelOneHead", "Level 1"},
                                                        {"levelTwoHead", "Level 2"},
                                                        {"levelThreeHead", "Level 3"}};
        for (const auto& [name, text] : labels)
            QCOMPARE(label(dialog, name)->text(), text);
        // With fresh settings nothing is stored for either box, so both must open unticked.
        for (const auto& [name, text] : {std::pair{"answerKeyBox", "Answer key"},
                                         std::pair{"nameAndDateBox", "Name and date line"}}) {
            QCOMPARE(find<QCheckBox>(dialog, name)->text(), QString(text));
            QVERIFY(!find<QCheckBox>(dialog, name)->isChecked());
        }
        QPushButton* generateButton = button(dialog, "generateButton");
        QCOMPARE(generateButton->text(), QString("&Generate"));
        // Being the default button, Generate is the one that Enter triggers.
        QVERIFY(generateButton->isDefault());
        QCOMPARE(shownTotal(dialog), QString("Total questions: 7"));
        // A complete pack must open without raising an error box.
        QVERIFY(platform->errorBoxes().isEmpty());
    }

    // Counts run from 0 to 20. A stored 35 is held at 20, −4 is raised to 0, and text that is not
    // a number or is empty reads as 0.
    void loadsClampsAndWritesBackTheCounts_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("above the range") << "35" << 20;
        QTest::newRow("below the range") << "-4" << 0;
        QTest::newRow("not a number") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("in range") << "13" << 13;
    }
    void loadsClampsAndWritesBackTheCounts() {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        // Key 1 holds 2, so the expected total is the clamped count plus 2; with "35" it is 20 + 2
        // = 22.
        storeCountTexts({{7, stored}, {1, "2"}});
        LanguageLines lines = englishLines();
        {
            WorksheetDialog dialog(lines);
            QCOMPARE(countBox(dialog, "multiplicationLevelTwoCount")->value(), shown);
            QCOMPARE(shownTotal(dialog), QStringLiteral("Total questions: %1").arg(shown + 2));
            // Even closing by reject writes every count back, so key 7 now holds the clamped
            // number and key 12 holds "0" again.
            dialog.reject();
        }
        QCOMPARE(storedCountText(7), QString::number(shown));
        QCOMPARE(storedCountText(1), QString("2"));
        QCOMPARE(storedCountText(12), QString("0"));
    }

    // A pack that lacks a line stops the opening before the counts are read;
    // closing must not put the zeros shown over the stored counts.
    void opensWithAShortPackInEnglishAndKeepsTheCounts() {
        // Both counts are nonzero, so they would be lost if the zeros shown were written over
        // them.
        storeCounts(
            {{Operation::Multiplication, Level::Two, 5}, {Operation::Addition, Level::One, 2}});
        QFile english(QStringLiteral(TALLIMO_DATA_FOLDER "/english.lng"));
        QVERIFY(english.open(QIODevice::ReadOnly));
        // Keeps only the first 13 lines of the English pack, so every line after them is missing
        // from the short pack.
        const QByteArray firstLines = english.readAll().split('\n').mid(0, 13).join('\n');
        LanguageLines lines;
        lines.load(writeFile(settings->folder() + "/short.lng", firstLines));
        {
            // The title and level head still read in English and no error box is raised, so the
            // missing lines fall back instead of failing the opening.
            WorksheetDialog dialog(lines);
            QVERIFY(platform->errorBoxes().isEmpty());
            QCOMPARE(dialog.windowTitle(), QString("Make a worksheet"));
            QCOMPARE(label(dialog, "levelOneHead")->text(), QString("Level 1"));
            dialog.reject();
        }
        // The counts are unchanged after reject, so the short-pack path skips writing counts back.
        QCOMPARE(storedCount(Operation::Multiplication, Level::Two), 5);
        QCOMPARE(storedCount(Operation::Addition, Level::One), 2);
    }

    void keepsTheCountsWhenClosedByItsCloseButton() {
        storeCounts({{Operation::Multiplication, Level::One, 4}});
        LanguageLines lines = englishLines();
        {
            WorksheetDialog dialog(lines);
            // The dialog is shown and exposed so that close() goes the real way of a window
            // closing; close() returning true means the close was accepted.
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            countBox(dialog, "multiplicationLevelOneCount")->stepUp();
            countBox(dialog, "subtractionLevelThreeCount")->stepUp();
            QVERIFY(dialog.close());
        }
        // Each step up was stored on close: 4 + 1 = 5, and 0 + 1 = 1.
        QCOMPARE(storedCount(Operation::Multiplication, Level::One), 5);
        QCOMPARE(storedCount(Operation::Subtraction, Level::Three), 1);
    }

    void changesCountsByArrowsAndTyping() {
        storeCounts(
            {{Operation::Addition, Level::Two, 19}, {Operation::Subtraction, Level::Two, 1}});
        LanguageLines lines = englishLines();
        WorksheetDialog dialog(lines);
        QSpinBox* upper = countBox(dialog, "additionLevelTwoCount");
        QSpinBox* lower = countBox(dialog, "subtractionLevelTwoCount");

        // Two steps up from 19 stop at the top value 20, and two steps down from 1 stop at 0,
        // giving a total of 20 + 0 = 20.
        QTest::keyClick(upper, Qt::Key_Up);
        QTest::keyClick(upper, Qt::Key_Up);
        QCOMPARE(upper->value(), 20);
        QTest::keyClick(lower, Qt::Key_Down);
        QTest::keyClick(lower, Qt::Key_Down);
        QCOMPARE(lower->value(), 0);
        QCOMPARE(shownTotal(dialog), QString("Total questions: 20"));

        // Selecting all first makes the typed 7 replace the 0 rather than add to it, giving a
        // total of 20 + 7 = 27.
        lower->selectAll();
        QTest::keyClicks(lower, "7");
        QCOMPARE(lower->value(), 7);
        QCOMPARE(shownTotal(dialog), QString("Total questions: 27"));
        lower->stepDown();
        QCOMPARE(lower->value(), 6);
        lower->setValue(0);

        // A turn of the wheel, plain or with Ctrl (ten steps), changes nothing.
        for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ControlModifier}) {
            const QPointF centre = QRectF(lower->rect()).center();
            // An angle delta of (0, 120) is one notch of the wheel away from the user.
            QWheelEvent wheel(centre, lower->mapToGlobal(centre), QPoint(), QPoint(0, 120),
                              Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(lower, &wheel);
        }
        QCOMPARE(lower->value(), 0);

        // The step up from 0 gives 20 + 1 = 21, which confirms the wheel left the count at 0 and
        // that the total follows each change.
        lower->stepUp();
        QCOMPARE(shownTotal(dialog), QString("Total questions: 21"));
    }

    // What is typed or pasted over the whole count; a number past the largest
    // count is held at the largest, and what is no digit is refused.
    void takesATypedCount_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<int>("count");
        QTest::newRow("one digit") << "7" << false << 7;
        QTest::newRow("two digits") << "12" << false << 12;
        QTest::newRow("the largest") << "20" << false << 20;
        QTest::newRow("past the largest") << "25" << false << 20;
        QTest::newRow("far past the largest") << "999" << false << 20;
        QTest::newRow("letters refused") << "x1y5" << false << 15;
        QTest::newRow("no minus sign") << "-3" << false << 3;
        QTest::newRow("zero") << "0" << false << 0;
        QTest::newRow("pasted") << "14" << true << 14;
        QTest::newRow("pasted past the largest") << "35" << true << 20;
    }
    void takesATypedCount() {
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(int, count);
        // The division box starts at 9 so that a replaced value shows, and the 4 for addition
        // makes the expected total count + 4.
        storeCounts({{Operation::Division, Level::Three, 9}, {Operation::Addition, Level::One, 4}});
        LanguageLines lines = englishLines();
        WorksheetDialog dialog(lines);
        QSpinBox* box = countBox(dialog, "divisionLevelThreeCount");
        // Selecting all makes the typing or paste replace the 9 instead of joining it.
        box->selectAll();
        if (pasted) {
            QApplication::clipboard()->setText(typed);
            // Ctrl+V pastes the clipboard text over the selection, in the same way as typing over
            // it.
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(box, typed);
        }
        QCOMPARE(box->value(), count);
        QCOMPARE(shownTotal(dialog), QStringLiteral("Total questions: %1").arg(count + 4));
        dialog.reject();
        // After reject, the stored count is the clamped value that was shown.
        QCOMPARE(storedCount(Operation::Division, Level::Three), count);
    }

    void generatesAndShowsTheWorksheet() {
        storeCounts({{Operation::Addition, Level::One, 2}, {Operation::Division, Level::Three, 1}});
        LanguageLines lines = englishLines();
        WorksheetDialog dialog(lines);
        QStringList shown;
        // The fake platform runs this hook in place of the modal loop. It captures the view's text
        // line by line and answers Rejected.
        platform->whileModal = [&shown](QDialog& view) {
            shown = find<QPlainTextEdit>(view, "worksheetText")->toPlainText().split('\n');
            return int(QDialog::Rejected);
        };
        QTest::mouseClick(button(dialog, "generateButton"), Qt::LeftButton);
        // Exactly one modal call is made, and it is for the worksheet view.
        QCOMPARE(platform->callsOf("modal"), QStringList{"WorksheetView"});
        // Each question takes a question line, an options line and a blank line, except that the
        // last has no blank. So the 3 questions give 3 × 3 − 1 = 8 lines after the title and its
        // blank.
        QCOMPARE(shown.size(), 2 + 8);
        QCOMPARE(shown.mid(0, 2),
                 (QStringList{"Worksheet: Add (+) level 1; Divide (:) level 3", ""}));
        QVERIFY(shown[2].startsWith("1-) ") && shown[2].contains(" + "));
        QVERIFY(shown[5].startsWith("2-) ") && shown[5].contains(" + "));
        QVERIFY(shown[8].startsWith("3-) ") && shown[8].contains(" : "));
        // The last line is the options line of the last question.
        QVERIFY(shown[9].startsWith("a)"));
    }

    // Each box is kept on closing and read again on opening, one apart from the other.
    void keepsWhatGoesAroundTheQuestions_data() {
        QTest::addColumn<bool>("answerKey");
        QTest::addColumn<bool>("nameAndDateLine");
        QTest::newRow("answer key") << true << false;
        QTest::newRow("name and date line") << false << true;
        QTest::newRow("both") << true << true;
        QTest::newRow("neither") << false << false;
    }
    // Each row ticks the boxes its own way, so a mix-up between the two stored values would fail
    // at least one row.
    void keepsWhatGoesAroundTheQuestions() {
        QFETCH(bool, answerKey);
        QFETCH(bool, nameAndDateLine);
        LanguageLines lines = englishLines();
        {
            WorksheetDialog dialog(lines);
            find<QCheckBox>(dialog, "answerKeyBox")->setChecked(answerKey);
            find<QCheckBox>(dialog, "nameAndDateBox")->setChecked(nameAndDateLine);
            // The box states are stored on reject too, not only on Generate.
            dialog.reject();
        }
        QCOMPARE(Settings().answerKey(), answerKey);
        QCOMPARE(Settings().nameAndDateLine(), nameAndDateLine);
        // The reopened dialog must read the same states back from settings.
        WorksheetDialog reopened(lines);
        QCOMPARE(find<QCheckBox>(reopened, "answerKeyBox")->isChecked(), answerKey);
        QCOMPARE(find<QCheckBox>(reopened, "nameAndDateBox")->isChecked(), nameAndDateLine);
    }

    void generatesTheWorksheetWithItsNameLineAndKey() {
        storeCounts({{Operation::Multiplication, Level::Two, 7}});
        LanguageLines lines = englishLines();
        WorksheetDialog dialog(lines);
        find<QCheckBox>(dialog, "answerKeyBox")->setChecked(true);
        find<QCheckBox>(dialog, "nameAndDateBox")->setChecked(true);
        QStringList shown;
        platform->whileModal = [&shown](QDialog& view) {
            shown = find<QPlainTextEdit>(view, "worksheetText")->toPlainText().split('\n');
            return int(QDialog::Rejected);
        };
        button(dialog, "generateButton")->click();
        QCOMPARE(shown.mid(0, 4), (QStringList{"Worksheet: Multiply (x) level 2", "",
                                               "Name: ____________   Date: ________", ""}));
        QVERIFY(shown[4].startsWith("1-) ") && shown[4].contains(" x "));
        // The count is 4 heading lines, then 7 × 3 − 1 = 20 question lines, then 2 lines ending in
        // "Answer key", then 2 key lines, for 28 in all.
        QCOMPARE(shown.size(), 4 + 7 * 3 - 1 + 2 + 2);
        QCOMPARE(shown[shown.size() - 3], QString("Answer key"));
        // Each key line holds up to five answers three spaces apart, so 7 answers fill the first
        // line with 1–5 and the last line with 6–7.
        static const QRegularExpression keyLine(
            "^1\\) [a-d]   2\\) [a-d]   3\\) [a-d]   4\\) [a-d]   "
            "5\\) [a-d]$");
        QVERIFY2(keyLine.match(shown[shown.size() - 2]).hasMatch(),
                 qPrintable(shown[shown.size() - 2]));
        QVERIFY(QRegularExpression("^6\\) [a-d]   7\\) [a-d]$").match(shown.last()).hasMatch());
    }

    // Ticked, the worksheet follows the practice options, and a block the
    // chosen tables leave short says so; unticked, the tables change nothing.
    // The box is kept like the others.
    void followsPracticeWhenAsked_data() {
        QTest::addColumn<bool>("asInPractice");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("title");
        // Ticked with table 7, the title adds the tables, the block falls short at 17 of the 20
        // asked, and the status bar gives that message instead of the total.
        QTest::newRow("as in practice")
            << true << 17 << "Multiply (x) at level 1 has only 17 different questions."
            << "Worksheet: Multiply (x) level 1; Times tables at level 1: 7";
        QTest::newRow("as always") << false << 20 << "Total questions: 20"
                                   << "Worksheet: Multiply (x) level 1";
    }
    void followsPracticeWhenAsked() {
        QFETCH(bool, asInPractice);
        QFETCH(int, questions);
        QFETCH(QString, status);
        QFETCH(QString, title);
        storeCounts({{Operation::Multiplication, Level::One, 20}});
        // Table 7 is stored as the practice tables; the unticked row shows that it changes nothing
        // when the box is clear.
        Settings().setText(Setting::PracticeTables, QStringLiteral("7"));
        LanguageLines lines = englishLines();
        {
            WorksheetDialog dialog(lines);
            // The box opens unticked on fresh settings, so the ticked row is set only by this
            // test.
            QVERIFY(!find<QCheckBox>(dialog, "asInPracticeBox")->isChecked());
            find<QCheckBox>(dialog, "asInPracticeBox")->setChecked(asInPractice);
            QStringList shown;
            platform->whileModal = [&shown](QDialog& view) {
                shown = find<QPlainTextEdit>(view, "worksheetText")->toPlainText().split('\n');
                return int(QDialog::Rejected);
            };
            button(dialog, "generateButton")->click();
            QCOMPARE(shown.mid(0, 2), (QStringList{title, ""}));
            // There are 2 title lines plus three lines for each question less the last blank: 2 +
            // 17 × 3 − 1 = 52, or 2 + 20 × 3 − 1 = 61.
            QCOMPARE(shown.size(), 2 + questions * 3 - 1);
            QCOMPARE(shownTotal(dialog), status);
            dialog.reject();
        }
        // The box state is stored on reject, like the other boxes.
        QCOMPARE(Settings().worksheetAsInPractice(), asInPractice);
    }

    void generatesAnEmptyWorksheetForNoQuestions() {
        storeCounts({});
        LanguageLines lines = englishLines();
        WorksheetDialog dialog(lines);
        QCOMPARE(shownTotal(dialog), QString("Total questions: 0"));
        // The starting text "not shown" proves that the view really opened and held empty text,
        // instead of never being shown.
        QString shown = "not shown";
        platform->whileModal = [&shown](QDialog& view) {
            shown = find<QPlainTextEdit>(view, "worksheetText")->toPlainText();
            return int(QDialog::Rejected);
        };
        button(dialog, "generateButton")->click();
        QCOMPARE(shown, QString());
    }

private:
    // Both are created in init and freed in cleanup, so they live only for one test function or
    // data row.
    std::unique_ptr<TemporarySettings> settings;
    std::unique_ptr<FakePlatform> platform;
};

TALLIMO_TEST(WorksheetDialogTest)
#include "worksheet_dialog_test.moc"
