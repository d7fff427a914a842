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
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

const QDateTime now = QDateTime::currentDateTime();

struct PupilsFixture {
    PupilsFixture() : path(settings.folder() + "/answers.sqlite") {
        AnswerLog log(path, testFirstPupilName());
        for (const QString name : {"Ana", "Ben"})
            pupils.append(log.addPupil(name));
        for (const Pupil& pupil : pupils) {
            LoggedAnswer answer{now, Operation::Addition, Level::One, "1 + 1 = ?", "2", true, 1};
            answer.pupil = pupil.id;
            log.append(answer);
        }
    }

    QStringList namesInLog() const {
        QStringList names;
        for (const Pupil& pupil : AnswerLog(path, testFirstPupilName()).pupils())
            names.append(pupil.name);
        return names;
    }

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

void typeName(PupilsWindow& window, const QString& name) {
    find<QLineEdit>(window, "nameEdit")->setText(name);
}

void choose(PupilsWindow& window, int row) {
    find<QListWidget>(window, "pupilList")->setCurrentRow(row);
}

} // namespace

class PupilsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void addsAndRenamesPupilsAsTyped() {
        PupilsFixture fixture;
        PupilsWindow window(fixture.english, fixture.path, fixture.teacher);
        window.show();
        QCOMPARE(fixture.namesShown(window), (QStringList{"Ana", "Ben"}));
        QVERIFY(!button(window, "renameButton")->isEnabled());
        const QString name =
            QString::fromUtf8("Zo\xc3\xab <i>Li</i> \U0001F984 & \xd7\xa9\xd7\xa8\xd7\x94");
        typeName(window, name);
        // Enter in the name adds it.
        QTest::keyClick(find<QLineEdit>(window, "nameEdit"), Qt::Key_Return);
        QCOMPARE(fixture.namesInLog(), (QStringList{"Ana", "Ben", name}));
        QCOMPARE(fixture.namesShown(window), fixture.namesInLog());
        QCOMPARE(find<QLineEdit>(window, "nameEdit")->text(), QString());

        choose(window, 1);
        QCOMPARE(find<QLineEdit>(window, "nameEdit")->text(), QStringLiteral("Ben"));
        typeName(window, "BEN");
        button(window, "renameButton")->click();
        QCOMPARE(fixture.namesInLog(), (QStringList{"Ana", "BEN", name}));
        QVERIFY(fixture.platform.callsOf("message").isEmpty());
    }

    // A name that cannot be given is refused with the reason, in the pack's
    // words, and nothing changes.
    void refusesNamesWithTheReason_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("reason");
        QTest::newRow("empty") << "" << int(LanguageLine::PupilNameEmpty);
        QTest::newRow("only spaces") << "    " << int(LanguageLine::PupilNameEmpty);
        QTest::newRow("41 characters") << QString(41, 'x') << int(LanguageLine::PupilNameTooLong);
        QTest::newRow("another's in capitals") << "ANA" << int(LanguageLine::PupilNameTaken);
    }
    void refusesNamesWithTheReason() {
        QFETCH(QString, name);
        QFETCH(int, reason);
        PupilsFixture fixture;
        PupilsWindow window(fixture.english, fixture.path, fixture.teacher);
        typeName(window, name);
        button(window, "addButton")->click();
        choose(window, 1);
        typeName(window, name);
        button(window, "renameButton")->click();
        const QString expected = QStringLiteral("Pupils|%1|%2")
                                     .arg(fixture.english.text(LanguageLine(reason)))
                                     .arg(int(MessageKind::Warning));
        QCOMPARE(fixture.platform.callsOf("message"), (QStringList{expected, expected}));
        QCOMPARE(fixture.namesInLog(), (QStringList{"Ana", "Ben"}));
    }

    // Removing asks first, with No as the default; yes removes the pupil
    // and their answers, and nothing of anyone else's.
    void removesAPupilWithTheirAnswersAfterAsking() {
        PupilsFixture fixture;
        PupilsWindow window(fixture.english, fixture.path, fixture.teacher);
        choose(window, 0);
        fixture.platform.yesNoAnswers.enqueue(false);
        button(window, "removeButton")->click();
        QCOMPARE(fixture.namesInLog(), (QStringList{"Ana", "Ben"}));
        QVERIFY(fixture.platform.callsOf("askYesNo").last().endsWith("\n\nAna"));
        QCOMPARE(fixture.platform.yesNoDefaults.last(), YesNoAnswer::No);
        fixture.platform.yesNoAnswers.enqueue(true);
        button(window, "removeButton")->click();
        QCOMPARE(fixture.namesInLog(), QStringList{"Ben"});
        const QList<LoggedAnswer> left =
            AnswerLog(fixture.path, testFirstPupilName()).answers(Period::AllTime, now);
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().pupil, fixture.pupils[1].id);
    }
};

class PupilPickerTest : public QObject {
    Q_OBJECT

private slots:
    void choosesByNumberKeyArrowsAndClick() {
        TemporarySettings settings;
        const LanguageLines english;
        QList<Pupil> pupils;
        for (int number = 1; number <= 11; ++number)
            pupils.append({number, QStringLiteral("Pupil %1").arg(number)});
        pupils[3].name = "Tom & Jerry";
        {
            PupilPicker picker(english, pupils, std::nullopt);
            QCOMPARE(picker.windowTitle(), QStringLiteral("Who is practising?"));
            QCOMPARE(button(picker, "pupilButton4")->text(), QStringLiteral("4   Tom && Jerry"));
            QCOMPARE(button(picker, "pupilButton10")->text(), QStringLiteral("Pupil 10"));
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
            QCOMPARE(QApplication::focusWidget(), button(picker, "pupilButton3"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QCOMPARE(QApplication::focusWidget(), button(picker, "pupilButton4"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), button(picker, "pupilButton10"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), button(picker, "pupilButton10"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(picker.chosenPupil(), pupils[9]);
        }
        {
            PupilPicker picker(english, pupils, std::nullopt);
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
