// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_log.h"
#include "core/language/language_lines.h"
#include "platform/teacher_access.h"
#include "pupils/pupil_picker.h"
#include "pupils/pupils_window.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/test_answer_log.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// One time stamp serves both for the fixture's answers and for reading them back with
// Period::AllTime.
const QDateTime now = QDateTime::currentDateTime();

// A scratch answer log with the pupils Ana and Ben, each given one logged answer, so that removing
// a pupil can be checked to take only that pupil's answers.
struct PupilsFixture {
    // The path is built in the initialiser list from settings, which is declared earlier and so
    // already holds its folder when path is made.
    PupilsFixture() : path(settings.folder() + "/answers.sqlite") {
        AnswerLog log(path, testFirstPupilName());
        // Pupils are added in this order, so pupils[0] is Ana and pupils[1] is Ben, and the log
        // lists them the same way.
        for (const QString name : {"Ana", "Ben"})
            pupils.append(log.addPupil(name));
        for (const Pupil& pupil : pupils) {
            // The aggregate fills the first seven fields; the pupil id is set afterwards so that
            // each pupil's answer points at that pupil.
            LoggedAnswer answer{now, Operation::Addition, Level::One, "1 + 1 = ?", "2", true, 1};
            answer.pupil = pupil.id;
            log.append(answer);
        }
    }

    // A fresh AnswerLog is opened for each call, so the names come from the file as the window
    // left it, not from anything the window holds.
    QStringList namesInLog() const {
        QStringList names;
        for (const Pupil& pupil : AnswerLog(path, testFirstPupilName()).pupils())
            names.append(pupil.name);
        return names;
    }

    // Reads the list rows top to bottom; tests compare the result with namesInLog to see that the
    // window shows what is stored.
    QStringList namesShown(PupilsWindow& window) const {
        QStringList names;
        auto* list = find<QListWidget>(window, "pupilList");
        for (int row = 0; row < list->count(); ++row)
            names.append(list->item(row)->text());
        return names;
    }

    TemporarySettings settings;
    FakePlatform platform;
    LanguageLines english;
    QString path;
    QList<Pupil> pupils;
    TeacherAccess teacher;
};

// Sets the text directly, without key events, replacing whatever the field held.
void typeName(PupilsWindow& window, const QString& name) {
    find<QLineEdit>(window, "nameEdit")->setText(name);
}

void choose(PupilsWindow& window, int row) {
    find<QListWidget>(window, "pupilList")->setCurrentRow(row);
}

// Return is sent to the name field, so it reaches whichever button is default at that moment.
void pressEnter(PupilsWindow& window) {
    QTest::keyClick(find<QLineEdit>(window, "nameEdit"), Qt::Key_Return);
}

// Pastes the text into the name field as the teacher would, from the
// clipboard, in the stead of what the field held.
void paste(PupilsWindow& window, const QString& text) {
    // The clipboard is shared by the whole application, so each paste overwrites whatever an
    // earlier test left there.
    QApplication::clipboard()->setText(text);
    auto* nameEdit = find<QLineEdit>(window, "nameEdit");
    // Selecting all first makes the paste replace the field's text instead of inserting at the
    // cursor.
    nameEdit->selectAll();
    nameEdit->paste();
}

// What the list dialog showed: the names it would add, and each skipped line
// as "line|name|reason".
struct ShownList {
    // Rows of the dialog's added list, in the order the dialog shows them.
    QStringList added;
    // One entry per skipped line: its number, the line as written and the reason, joined with
    // bars; an empty line gives an empty middle part.
    QStringList skipped;
    // Texts of the dialog's visible labels; a hidden label, such as the heading of a part with
    // nothing in it, is left out.
    QStringList headings;
};

// Reads the dialog as it stands while modal; it is called from the whileModal hook before any
// button is clicked.
ShownList shownList(QDialog& dialog) {
    ShownList shown;
    auto* added = find<QListWidget>(dialog, "addedList");
    for (int row = 0; row < added->count(); ++row)
        shown.added.append(added->item(row)->text());
    auto* skipped = find<QTreeWidget>(dialog, "skippedTable");
    for (int row = 0; row < skipped->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = skipped->topLevelItem(row);
        shown.skipped.append(item->text(0) + "|" + item->text(1) + "|" + item->text(2));
    }
    // Labels are collected in findChildren order, so the expected headings list follows the order
    // in which the dialog creates them.
    for (const QLabel* heading : dialog.findChildren<QLabel*>()) {
        if (!heading->isHidden())
            shown.headings.append(heading->text());
    }
    return shown;
}

// Answers the list dialog with one of its buttons, keeping what it showed.
void answerListWith(PupilsFixture& fixture, const QString& buttonName, ShownList& shown) {
    // The fake platform runs this hook in place of the dialog's modal loop; shown is captured by
    // reference, which holds because the hook runs within the same test that owns the variable.
    fixture.platform.whileModal = [buttonName, &shown](QDialog& dialog) {
        shown = shownList(dialog);
        button(dialog, buttonName)->click();
        // Returning the dialog's own result lets the window see Accepted or Rejected as the
        // clicked button set it.
        return dialog.result();
    };
}

} // namespace

class PupilsWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Adding then renaming goes through both paths to the log, with no message box shown on
    // either.
    void addsAndRenamesPupilsAsTyped() {
        PupilsFixture fixture;
        PupilsWindow window(fixture.english, fixture.path, fixture.teacher);
        window.show();
        QCOMPARE(fixture.namesShown(window), (QStringList{"Ana", "Ben"}));
        QVERIFY(!button(window, "renameButton")->isEnabled());
        // A name mixing markup-like text, an ampersand and characters beyond ASCII must come back
        // from the log and from the list exactly as typed.
        const QString name =
            QString::fromUtf8("Zo\xc3\xab <i>Li</i> \U0001F984 & \xd7\xa9\xd7\xa8\xd7\x94");
        typeName(window, name);
        // Enter in the name adds it.
        QTest::keyClick(find<QLineEdit>(window, "nameEdit"), Qt::Key_Return);
        QCOMPARE(fixture.namesInLog(), (QStringList{"Ana", "Ben", name}));
        QCOMPARE(fixture.namesShown(window), fixture.namesInLog());
        // A successful add empties the field, ready for the next name.
        QCOMPARE(find<QLineEdit>(window, "nameEdit")->text(), QString());

        // Choosing row 1 copies Ben's name into the field, so typing afterwards replaces it rather
        // than adding to it.
        choose(window, 1);
        QCOMPARE(find<QLineEdit>(window, "nameEdit")->text(), QStringLiteral("Ben"));
        typeName(window, "BEN");
        button(window, "renameButton")->click();
        // The renamed pupil keeps its place in the list: BEN stays second, before the name added
        // earlier.
        QCOMPARE(fixture.namesInLog(), (QStringList{"Ana", "BEN", name}));
        QVERIFY(fixture.platform.callsOf("message").isEmpty());
    }

    // A name that cannot be given is refused with the reason, in the pack's
    // words, and nothing changes.
    void refusesNamesWithTheReason_data() {
        // Each row gives a name and the LanguageLine expected in the warning; the line is carried
        // as an int so it fits a test column.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("reason");
        QTest::newRow("empty") << "" << int(LanguageLine::PupilNameEmpty);
        // Spaces alone count as empty, so names are trimmed before the check.
        QTest::newRow("only spaces") << "    " << int(LanguageLine::PupilNameEmpty);
        // Forty-one characters is one over the limit of 40 that the pack's reason states.
        QTest::newRow("41 characters") << QString(41, 'x') << int(LanguageLine::PupilNameTooLong);
        // Taken names are matched without regard to case, and the next row shows they are matched
        // after trimming too.
        QTest::newRow("another's in capitals") << "ANA" << int(LanguageLine::PupilNameTaken);
        QTest::newRow("another's with spaces") << " Ana  " << int(LanguageLine::PupilNameTaken);
        QTest::newRow("a control character")
            << "Cem\x1b" << int(LanguageLine::PupilNameControlCharacters);
    }
    // Each name is tried twice, as an add with no pupil chosen and then as a rename of Ben; both
    // must give the same warning and leave the log as it was.
    void refusesNamesWithTheReason() {
        QFETCH(QString, name);
        QFETCH(int, reason);
        PupilsFixture fixture;
        PupilsWindow window(fixture.english, fixture.path, fixture.teacher);
        typeName(window, name);
        button(window, "addButton")->click();
        // Choosing comes before typing, since choosing copies Ben's name into the field and would
        // undo the typed name.
        choose(window, 1);
        typeName(window, name);
        button(window, "renameButton")->click();
        // The fake platform records a message as title, text and kind joined with bars; the text
        // is looked up in the same English lines the window was given.
        const QString expected = QStringLiteral("Pupils|%1|%2")
                                     .arg(fixture.english.text(LanguageLine(reason)))
                                     .arg(int(MessageKind::Warning));
        QCOMPARE(fixture.platform.callsOf("message"), (QStringList{expected, expected}));
        QCOMPARE(fixture.namesInLog(), (QStringList{"Ana", "Ben"}));
    }

    // Enter does what the default button says: with a pupil chosen, whose
    // name choosing put in the field, it renames them; with none it adds.
    // After an add no pupil is chosen, so that names typed one after another
    // are each added.
    void entersAddOrRenameAsTheDefaultButtonShows() {
        PupilsFixture fixture;
        PupilsWindow window(fixture.english, fixture.path, fixture.teacher);
        window.show();
        // With nothing chosen Add is the default button, so Enter adds.
        QVERIFY(button(window, "addButton")->isDefault());
        QVERIFY(!button(window, "renameButton")->isDefault());

        choose(window, 1);
        QCOMPARE(find<QLineEdit>(window, "nameEdit")->text(), QStringLiteral("Ben"));
        QVERIFY(button(window, "renameButton")->isDefault());
        QVERIFY(!button(window, "addButton")->isDefault());
        // Leading and trailing spaces are dropped and the inner run of spaces shrinks to one, so
        // the rename stores Benjamin Lopez.
        typeName(window, "  Benjamin   Lopez ");
        pressEnter(window);
        QCOMPARE(fixture.namesInLog(), (QStringList{"Ana", "Benjamin Lopez"}));
        // After a rename the field shows the cleaned name and the pupil stays chosen, so Rename
        // remains default.
        QCOMPARE(find<QLineEdit>(window, "nameEdit")->text(), QStringLiteral("Benjamin Lopez"));
        QVERIFY(button(window, "renameButton")->isDefault());

        // Row -1 clears the choice, which makes Add default again.
        find<QListWidget>(window, "pupilList")->setCurrentRow(-1);
        QVERIFY(button(window, "addButton")->isDefault());
        // Typed one after another with Enter, both names are added, Dev without its spaces,
        // because an add leaves no pupil chosen.
        for (const QString name : {"Cem", " Dev "}) {
            typeName(window, name);
            pressEnter(window);
        }
        QCOMPARE(fixture.namesInLog(), (QStringList{"Ana", "Benjamin Lopez", "Cem", "Dev"}));
        QCOMPARE(find<QListWidget>(window, "pupilList")->currentRow(), -1);
        QVERIFY(button(window, "addButton")->isDefault());
        QVERIFY(!button(window, "renameButton")->isEnabled());
        QVERIFY(fixture.platform.callsOf("message").isEmpty());
    }

    // Lines pasted into the name field are a list: Enter adds it even with a
    // pupil chosen, after the teacher has seen which names are added and
    // which lines are skipped and why. Cancel adds none.
    void addsAPastedListAfterShowingIt_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("namesAfter");
        // With Add, the three names the dialog listed follow Ana and Ben in the order of the
        // paste.
        QTest::newRow("add") << "addButton" << QStringList{"Ana", "Ben", "Cem", "Dev Ray", "Ela"};
        // With Cancel the log keeps only the fixture's two pupils.
        QTest::newRow("cancel") << "cancelButton" << QStringList{"Ana", "Ben"};
    }
    void addsAPastedListAfterShowingIt() {
        QFETCH(QString, answer);
        QFETCH(QStringList, namesAfter);
        PupilsFixture fixture;
        PupilsWindow window(fixture.english, fixture.path, fixture.teacher);
        window.show();
        // Ana is chosen first to show that a pasted list is added, not taken as a rename of her.
        choose(window, 0);
        const QString list =
            "Cem\r\n Dev\tRay\r\n\r\nben\r\n" + QString(41, 'x') + "\r\nCEM\r\nE\x01la\r\nEla\r\n";
        paste(window, list);
        // The field keeps the line breaks, which is what marks its text as a list.
        QCOMPARE(find<QLineEdit>(window, "nameEdit")->text(), list);
        QVERIFY(button(window, "addButton")->isDefault());
        // Rename is disabled while the field holds a list, so Enter can only add.
        QVERIFY(!button(window, "renameButton")->isEnabled());
        ShownList shown;
        answerListWith(fixture, answer, shown);
        pressEnter(window);

        // Exactly one modal dialog opens, the list dialog.
        QCOMPARE(fixture.platform.callsOf("modal"), QStringList{"PupilListDialog"});
        QCOMPARE(shown.added, (QStringList{"Cem", "Dev Ray", "Ela"}));
        QCOMPARE(
            shown.skipped,
            (QStringList{"3||The line is empty.", "4|ben|There is already a pupil with this name.",
                         "5|" + QString(41, 'x') + "|A name has at most 40 characters.",
                         "6|CEM|The same name is on line 1.",
                         "7|E\x01la|A name cannot hold control characters."}));
        // The headings count each part: three names added, five lines skipped.
        QCOMPARE(shown.headings, (QStringList{"Pupils to add: 3", "Lines skipped: 5"}));
        QCOMPARE(fixture.namesInLog(), namesAfter);
        QCOMPARE(fixture.namesShown(window), namesAfter);
        // A cancelled list stays in the field, to be mended.
        QCOMPARE(find<QLineEdit>(window, "nameEdit")->text().isEmpty(), answer == "addButton");
        QVERIFY(fixture.platform.callsOf("message").isEmpty());
    }

    // A list of a whole school year goes in at once, and the dialog has no
    // skipped part when nothing is skipped.
    void addsTwoHundredPastedNames() {
        PupilsFixture fixture;
        PupilsWindow window(fixture.english, fixture.path, fixture.teacher);
        QStringList names;
        // Names Child 001 to Child 200: each number is padded to three digits with zeros.
        for (int number = 1; number <= 200; ++number)
            names.append(QStringLiteral("Child %1").arg(number, 3, 10, QLatin1Char('0')));
        // Joined with bare line feeds and no final break.
        paste(window, names.join("\n"));
        ShownList shown;
        answerListWith(fixture, "addButton", shown);
        // A click on Add goes to the list dialog just as Enter does.
        button(window, "addButton")->click();
        QCOMPARE(shown.added, names);
        // Nothing is skipped, so only the added heading is visible.
        QCOMPARE(shown.headings, QStringList{"Pupils to add: 200"});
        QCOMPARE(fixture.namesInLog(), (QStringList{"Ana", "Ben"} + names));
        // The 200 new rows follow Ana and Ben, 202 in all.
        QCOMPARE(fixture.namesShown(window).size(), 202);
        // An accepted list empties the field.
        QCOMPARE(find<QLineEdit>(window, "nameEdit")->text(), QString());
    }

    // When another copy of Tallimo takes one of the names while the list is
    // shown, none of the list is added and the error box says why.
    void addsNoneOfAListWhenANameIsTakenMeanwhile() {
        PupilsFixture fixture;
        PupilsWindow window(fixture.english, fixture.path, fixture.teacher);
        paste(window, "Cem\nDev");
        // While the dialog is open, a second AnswerLog on the same file adds Dev, so the add that
        // follows meets a name taken after the list was checked.
        fixture.platform.whileModal = [&fixture](QDialog& dialog) {
            AnswerLog(fixture.path, testFirstPupilName()).addPupil("Dev");
            button(dialog, "addButton")->click();
            return dialog.result();
        };
        button(window, "addButton")->click();
        // Cem, which was free, is not added either: the log holds only the fixture's pupils and
        // the Dev added meanwhile.
        QCOMPARE(fixture.namesInLog(), (QStringList{"Ana", "Ben", "Dev"}));
        QCOMPARE(fixture.platform.errorBoxes().size(), 1);
        QVERIFY2(fixture.platform.errorBoxes().first().contains("Dev"),
                 qPrintable(fixture.platform.errorBoxes().first()));
    }

    // A list with nothing to add can only be cancelled.
    void offersNothingToAddFromAListOfTakenNames() {
        PupilsFixture fixture;
        PupilsWindow window(fixture.english, fixture.path, fixture.teacher);
        // Both lines match existing pupils, Ana exactly and Ben in capitals, so nothing is left to
        // add.
        paste(window, "Ana\nBEN\n");
        bool addEnabled = true;
        fixture.platform.whileModal = [&addEnabled](QDialog& dialog) {
            addEnabled = button(dialog, "addButton")->isEnabled();
            // Enter in the dialog cannot add while Add is disabled; the log is unchanged
            // afterwards.
            QTest::keyClick(&dialog, Qt::Key_Return);
            return dialog.result();
        };
        button(window, "addButton")->click();
        QVERIFY(!addEnabled);
        QCOMPARE(fixture.namesInLog(), (QStringList{"Ana", "Ben"}));
        // The refused list stays in the field, line breaks included.
        QCOMPARE(find<QLineEdit>(window, "nameEdit")->text(), QStringLiteral("Ana\nBEN\n"));
    }

    // Removing asks first, with No as the default; yes removes the pupil
    // and their answers, and nothing of anyone else's.
    void removesAPupilWithTheirAnswersAfterAsking() {
        PupilsFixture fixture;
        PupilsWindow window(fixture.english, fixture.path, fixture.teacher);
        choose(window, 0);
        // The yes-no answers are taken from the queue in order: No for the first press, Yes for
        // the second.
        fixture.platform.yesNoAnswers.enqueue(false);
        button(window, "removeButton")->click();
        QCOMPARE(fixture.namesInLog(), (QStringList{"Ana", "Ben"}));
        // The question ends with a blank line followed by the pupil's name.
        QVERIFY(fixture.platform.callsOf("askYesNo").last().endsWith("\n\nAna"));
        QCOMPARE(fixture.platform.yesNoDefaults.last(), YesNoAnswer::No);
        fixture.platform.yesNoAnswers.enqueue(true);
        button(window, "removeButton")->click();
        // The choice survives the refused removal, so the second press removes Ana.
        QCOMPARE(fixture.namesInLog(), QStringList{"Ben"});
        const QList<LoggedAnswer> left =
            AnswerLog(fixture.path, testFirstPupilName()).answers(Period::AllTime, now);
        QCOMPARE(left.size(), 1);
        // The one answer left is Ben's, matched by the id the fixture kept.
        QCOMPARE(left.first().pupil, fixture.pupils[1].id);
    }
};

// Choosing a pupil from a grid of numbered buttons, by number key, by arrows and Enter, and by
// click.
class PupilPickerTest : public QObject {
    Q_OBJECT

private slots:
    void choosesByNumberKeyArrowsAndClick() {
        TemporarySettings settings;
        const LanguageLines english;
        QList<Pupil> pupils;
        for (int number = 1; number <= 11; ++number)
            pupils.append({number, QStringLiteral("Pupil %1").arg(number)});
        // An ampersand in a name must be shown as text, not taken as a shortcut marker.
        pupils[3].name = "Tom & Jerry";
        {
            PupilPicker picker(english, pupils, std::nullopt);
            QCOMPARE(picker.windowTitle(), QStringLiteral("Who is practising?"));
            // Button 4 carries its number, and the ampersand is doubled so the button shows it
            // literally.
            QCOMPARE(button(picker, "pupilButton4")->text(), QStringLiteral("4   Tom && Jerry"));
            // Button 10 carries no number before the name.
            QCOMPARE(button(picker, "pupilButton10")->text(), QStringLiteral("Pupil 10"));
            // Pressing 4 on the picker chooses pupils[3] and accepts at once.
            QTest::keyClick(&picker, Qt::Key_4);
            QCOMPARE(picker.chosenPupil(), pupils[3]);
            QCOMPARE(picker.result(), int(QDialog::Accepted));
        }
        {
            // The focus starts on the pupil named; Right runs on into the
            // next row, Down keeps the column, Enter chooses.
            PupilPicker picker(english, pupils, pupils[2].id);
            picker.show();
            QApplication::setActiveWindow(&picker);
            QVERIFY(QTest::qWaitForWindowActive(&picker));
            // Focus starts on button 3, the button of pupils[2], whose id was passed to the
            // picker.
            QCOMPARE(QApplication::focusWidget(), button(picker, "pupilButton3"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QCOMPARE(QApplication::focusWidget(), button(picker, "pupilButton4"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            // Two Downs from button 4 reach button 10, so each row of this grid holds three
            // buttons.
            QCOMPARE(QApplication::focusWidget(), button(picker, "pupilButton10"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            // With no button below 10, Down leaves the focus where it is.
            QCOMPARE(QApplication::focusWidget(), button(picker, "pupilButton10"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(picker.chosenPupil(), pupils[9]);
        }
        {
            PupilPicker picker(english, pupils, std::nullopt);
            // Escape chooses nobody; the same picker still takes a later click.
            QTest::keyClick(&picker, Qt::Key_Escape);
            QCOMPARE(picker.chosenPupil(), std::nullopt);
            button(picker, "pupilButton11")->click();
            QCOMPARE(picker.chosenPupil(), pupils[10]);
        }
    }
};

TALLIMO_TEST(PupilsWindowTest)
TALLIMO_TEST(PupilPickerTest)
#include "pupils_window_test.moc"
