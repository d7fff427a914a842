// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_log.h"
#include "core/answers/school_log_sender.h"
#include "core/language/language_lines.h"
#include "platform/teacher_access.h"
#include "progress/progress_window.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/school_database.h"
#include "tests/support/test_answer_log.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

const QDateTime now = QDateTime::currentDateTime();

// Logs the answers as a classroom computer does while its courier sends:
// the courier may hold the file for a moment, and the answers wait for it.
// Tried until it is done, and not again after (QTRY_VERIFY looks twice).
bool appendedWhenFree(const QString& path, const QList<LoggedAnswer>& answers) {
    try {
        AnswerLog(path, testFirstPupilName()).appendAll(answers, Sending::ToSchool);
        return true;
    } catch (const AnswerLogBusy&) {
        return false;
    }
}

QList<LoggedAnswer> answersOf(const Pupil& pupil, int count) {
    QList<LoggedAnswer> answers;
    for (int answer = 0; answer < count; ++answer)
        answers.append({now.addSecs(answer - 60), Operation::Addition, Level::One,
                        QStringLiteral("%1 + 1 = ?").arg(answer), QStringLiteral("2"), true, 2, 1,
                        pupil.id});
    return answers;
}

QStringList classRows(QWidget& window) {
    const auto* table = find<QTableWidget>(window, "classTable");
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row)
        rows.append(table->item(row, 0)->text() + QLatin1Char(' ') + table->item(row, 1)->text());
    return rows;
}

// Two classroom computers, each with a file of its own, sending to one
// school's log that a teacher set up with two pupils.
struct ClassFixture {
    ClassFixture() {
        ada = teacher.addPupil("Ada");
        ben = teacher.addPupil("Ben");
    }

    AnswerLogPlace computer(int number, const QString& login) const {
        return {settings.folder() + QStringLiteral("/computer-%1.sqlite").arg(number),
                school.server(login)};
    }

    TemporarySettings settings;
    FakePlatform platform;
    LanguageLines english;
    TeacherAccess access;
    TestSchoolDatabase school{TestSchoolDatabase::Layout::AsASchool};
    AnswerLog teacher{school.server(school.teachersLogin()), testFirstPupilName()};
    Pupil ada;
    Pupil ben;
};

} // namespace

class SchoolClassTest : public QObject {
    Q_OBJECT

private slots:
    // Each computer's courier sends in its own thread; the teacher's
    // progress window shows one class with both pupils' answers.
    void showsOneClassFromTwoComputers() {
        ClassFixture fixture;
        const AnswerLogPlace first = fixture.computer(1, fixture.school.pupilsLogin());
        const AnswerLogPlace second = fixture.computer(2, fixture.school.pupilsLogin());
        {
            SchoolLogCourier firstCourier(first.localPath, *first.school, testFirstPupilName());
            SchoolLogCourier secondCourier(second.localPath, *second.school, testFirstPupilName());
            QTRY_COMPARE(AnswerLog(first.localPath, testFirstPupilName()).pupils().size(), 2);
            QTRY_COMPARE(AnswerLog(second.localPath, testFirstPupilName()).pupils().size(), 2);
            bool firstAppended = false;
            QTRY_VERIFY(firstAppended || (firstAppended = appendedWhenFree(
                                              first.localPath, answersOf(fixture.ada, 3))));
            firstCourier.sendSoon();
            bool secondAppended = false;
            QTRY_VERIFY(secondAppended || (secondAppended = appendedWhenFree(
                                               second.localPath, answersOf(fixture.ben, 2))));
            secondCourier.sendSoon();
            QTRY_COMPARE(fixture.teacher.answers(Period::AllTime, now).size(), 5);
        }
        ProgressWindow window(fixture.english, fixture.computer(1, fixture.school.teachersLogin()),
                              fixture.access, nullptr, fixture.ada.id);
        auto* pupilChoice = find<QComboBox>(window, "pupilChoice");
        QCOMPARE(pupilChoice->currentText(), QStringLiteral("Ada"));
        QCOMPARE(find<QTableWidget>(window, "tallyTable")->item(0, 2)->text(), QStringLiteral("3"));
        pupilChoice->setCurrentIndex(0);
        QCOMPARE(classRows(window), (QStringList{"Ada 3", "Ben 2"}));
        QVERIFY(find<QLabel>(window, "schoolText")->isHidden());
        QVERIFY(find<QPushButton>(window, "startAfreshButton")->isEnabled());
        QCOMPARE(fixture.platform.errorBoxes(), QStringList());
    }

    // On a pupils' login, or with the server away, the window shows this
    // computer's answers and says why, and how many wait; a server that
    // cannot be used is said once, as the window opens.
    void showsThisComputersAnswersWhenTheClassCannotBeRead() {
        ClassFixture fixture;
        const AnswerLogPlace place = fixture.computer(1, fixture.school.pupilsLogin());
        SchoolLogSender(place.localPath, *place.school, testFirstPupilName()).sendWaiting();
        AnswerLog(place.localPath, testFirstPupilName())
            .appendAll(answersOf(fixture.ada, 4), Sending::ToSchool);
        {
            ProgressWindow window(fixture.english, place, fixture.access);
            QCOMPARE(classRows(window), (QStringList{"Ada 4", "Ben 0"}));
            QCOMPARE(find<QLabel>(window, "schoolText")->text(),
                     QStringLiteral("This login may not read the class's answers: the answers "
                                    "given on this computer are shown. Answers waiting to be sent "
                                    "to the school's answer log: 4."));
            QCOMPARE(fixture.platform.errorBoxes(), QStringList());
        }
        QTemporaryDir nowhere;
        AnswerLogPlace away = place;
        away.school->host = nowhere.path();
        ProgressWindow window(fixture.english, away, fixture.access);
        QCOMPARE(find<QLabel>(window, "schoolText")->text(),
                 QStringLiteral("The school's answer log cannot be used now: the answers given "
                                "on this computer are shown. Answers waiting to be sent to the "
                                "school's answer log: 4."));
        QVERIFY(!find<QPushButton>(window, "startAfreshButton")->isEnabled());
        QCOMPARE(fixture.platform.errorBoxes().size(), 1);
        QVERIFY2(fixture.platform.errorBoxes().first().contains(schoolLogName(*away.school)),
                 qPrintable(fixture.platform.errorBoxes().first()));
    }

    // A computer that never reached the school has no pupils to choose from:
    // its answers belong to nobody, wait, and the window says why.
    void saysWhyAnswersOfNoPupilWait() {
        ClassFixture fixture;
        QTemporaryDir nowhere;
        AnswerLogPlace away = fixture.computer(1, fixture.school.pupilsLogin());
        away.school->host = nowhere.path();
        AnswerLog(away.localPath, testFirstPupilName())
            .appendAll(answersOf({}, 3), Sending::ToSchool);
        ProgressWindow window(fixture.english, away, fixture.access);
        QVERIFY2(find<QLabel>(window, "schoolText")
                     ->text()
                     .endsWith(QStringLiteral(
                         "Answers waiting to be sent to the school's answer log: 3. 3 of them "
                         "belong to no pupil on the school's list: they were given before this "
                         "computer first reached the school, and are not sent.")),
                 qPrintable(find<QLabel>(window, "schoolText")->text()));
    }
};

TALLIMO_TEST(SchoolClassTest)
#include "school_class_test.moc"
