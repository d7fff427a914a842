// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_log.h"
#include "core/answers/school_log_sender.h"
#include "core/error.h"
#include "tests/support/school_database.h"
#include "tests/support/test_answer_log.h"
#include "tests/support/test_registry.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDateTime now(QDate(2026, 12, 16), QTime(12, 0));

LoggedAnswer answerOf(const Pupil& pupil, int second) {
    return {now.addSecs(second),
            Operation::Addition,
            Level::One,
            QStringLiteral("%1 + 1 = ?").arg(second),
            QStringLiteral("2"),
            true,
            1.5,
            1,
            pupil.id};
}

QStringList idsOf(const QList<LoggedAnswer>& answers) {
    QStringList ids;
    for (const LoggedAnswer& answer : answers)
        ids.append(answer.id);
    return ids;
}

// A school set up by its admin with two pupils, and a class computer's file.
struct SchoolFixture {
    SchoolFixture() {
        ada = teacher.addPupil("Ada");
        ben = teacher.addPupil("Ben");
    }

    SchoolServer pupilsServer() const { return school.server(school.pupilsLogin()); }
    QList<LoggedAnswer> received() const { return teacher.answers(Period::AllTime, now); }

    TestSchoolDatabase school{TestSchoolDatabase::Layout::AsASchool};
    AnswerLog teacher{school.server(school.teachersLogin()), testFirstPupilName()};
    QTemporaryDir folder;
    QString localPath = folder.filePath("school-answers.sqlite");
    Pupil ada;
    Pupil ben;
};

} // namespace

class SchoolLogSenderTest : public QObject {
    Q_OBJECT

private slots:
    // The answers arrive in their order, each once: also those whose receipt
    // was lost, which are sent again.
    void sendsEachAnswerOnceInOrder() {
        SchoolFixture fixture;
        SchoolLogSender sender(fixture.localPath, fixture.pupilsServer(), testFirstPupilName());
        QVERIFY(sender.sendWaiting());
        AnswerLog local(fixture.localPath, testFirstPupilName());
        QCOMPARE(local.pupils(), (QList<Pupil>{fixture.ada, fixture.ben}));
        local.appendAll(
            {answerOf(fixture.ada, 1), answerOf(fixture.ben, 2), answerOf(fixture.ada, 3)},
            Sending::ToSchool);
        QCOMPARE(local.unsentCount(), 3);
        QVERIFY(!sender.sendWaiting());
        QCOMPARE(local.unsentCount(), 0);
        QCOMPARE(idsOf(fixture.received()), idsOf(local.answers(Period::AllTime, now)));
        QCOMPARE(fixture.received().at(1).pupil, fixture.ben.id);

        local.appendAll({answerOf(fixture.ben, 4), answerOf(fixture.ben, 5)}, Sending::ToSchool);
        AnswerLog(fixture.pupilsServer(), testFirstPupilName()).receive(local.unsentAnswers(10));
        sender.sendWaiting();
        QCOMPARE(fixture.received().size(), 5);
        QCOMPARE(idsOf(fixture.received()), idsOf(local.answers(Period::AllTime, now)));
        QCOMPARE(local.unsentCount(), 0);
    }

    // What a newer Tallimo left waiting in the computer's file stays there,
    // unsent and the file unchanged: this one may not mark it sent.
    void sendsNothingFromANewerLog() {
        SchoolFixture fixture;
        SchoolLogSender(fixture.localPath, fixture.pupilsServer(), testFirstPupilName())
            .sendWaiting();
        AnswerLog(fixture.localPath, testFirstPupilName())
            .appendAll({answerOf(fixture.ada, 1)}, Sending::ToSchool);
        {
            QSqlDatabase newer = QSqlDatabase::addDatabase("QSQLITE", "newer");
            newer.setDatabaseName(fixture.localPath);
            QVERIFY(newer.open());
            QVERIFY(QSqlQuery(newer).exec(
                QStringLiteral("PRAGMA user_version = %1").arg(AnswerLog::currentVersion + 1)));
            newer.close();
        }
        QSqlDatabase::removeDatabase("newer");
        fixture.teacher.renamePupil(fixture.ben.id, "Bea");
        try {
            SchoolLogSender(fixture.localPath, fixture.pupilsServer(), testFirstPupilName())
                .sendWaiting();
            QFAIL("answers were sent from a newer log");
        } catch (const TallimoError& error) {
            QVERIFY2(error.message().contains("written by a newer version of Tallimo"),
                     qPrintable(error.message()));
        }
        QVERIFY(fixture.received().isEmpty());
        AnswerLog local(fixture.localPath, testFirstPupilName());
        QCOMPARE(local.unsentCount(), 1);
        QCOMPARE(local.pupils(), (QList<Pupil>{fixture.ada, fixture.ben}));
    }

    // Practice goes on while the server is away; the answers wait in the
    // file, and the courier tries again after a pause that grows.
    void keepsAnswersWhileTheServerIsAway() {
        SchoolFixture fixture;
        SchoolLogSender(fixture.localPath, fixture.pupilsServer(), testFirstPupilName())
            .sendWaiting();
        AnswerLog local(fixture.localPath, testFirstPupilName());
        local.appendAll({answerOf(fixture.ada, 1), answerOf(fixture.ada, 2)}, Sending::ToSchool);
        QTemporaryDir nowhere;
        SchoolServer away = fixture.pupilsServer();
        away.host = nowhere.path();
        QVERIFY_THROWS_EXCEPTION(
            TallimoError,
            SchoolLogSender(fixture.localPath, away, testFirstPupilName()).sendWaiting());
        QCOMPARE(local.unsentCount(), 2);

        SchoolLogCourierWorker courier(fixture.localPath, away, testFirstPupilName());
        courier.sendNow();
        QVERIFY(courier.retryIsDue());
        QCOMPARE(courier.retryDelay(), SchoolLogCourierWorker::firstRetryDelay);
        courier.sendNow();
        QCOMPARE(courier.retryDelay(), 2 * SchoolLogCourierWorker::firstRetryDelay);
        // An answer logged while a retry is due waits for it.
        courier.sendSoon();
        QCOMPARE(courier.retryDelay(), 2 * SchoolLogCourierWorker::firstRetryDelay);
        for (int go = 0; go < 10; ++go)
            courier.sendNow();
        QCOMPARE(courier.retryDelay(), SchoolLogCourierWorker::longestRetryDelay);

        SchoolLogCourierWorker back(fixture.localPath, fixture.pupilsServer(),
                                    testFirstPupilName());
        back.sendNow();
        QVERIFY(!back.retryIsDue());
        QCOMPARE(local.unsentCount(), 0);
        QCOMPARE(fixture.received().size(), 2);
    }

    // The computer's copy of the pupils follows the teacher's changes; the
    // answers of a pupil the teacher removed are not sent, and one given
    // before the school had pupils belongs to no one: it is not sent either,
    // and waits rather than being taken as sent.
    void followsTheSchoolsPupils() {
        SchoolFixture fixture;
        QTemporaryDir otherFolder;
        const QString early = otherFolder.filePath("school-answers.sqlite");
        AnswerLog(early, testFirstPupilName()).appendAll({answerOf(Pupil{}, 1)}, Sending::ToSchool);
        QVERIFY(AnswerLog(early, testFirstPupilName()).pupils().isEmpty());

        SchoolLogSender sender(fixture.localPath, fixture.pupilsServer(), testFirstPupilName());
        sender.sendWaiting();
        AnswerLog local(fixture.localPath, testFirstPupilName());
        local.appendAll({answerOf(fixture.ada, 1), answerOf(fixture.ben, 2)}, Sending::ToSchool);
        fixture.teacher.removePupil(fixture.ada.id);
        fixture.teacher.renamePupil(fixture.ben.id, "Benjamin");
        QVERIFY(sender.sendWaiting());
        QCOMPARE(local.pupils(), (QList<Pupil>{{fixture.ben.id, "Benjamin"}}));
        QCOMPARE(local.unsentCount(), 0);
        QCOMPARE(fixture.received().size(), 1);
        QCOMPARE(fixture.received().first().pupil, fixture.ben.id);

        // Given before the computer knew the school's pupils, it waits: it
        // is no pupil's the school has, and it is not counted as sent.
        SchoolLogSender(early, fixture.pupilsServer(), testFirstPupilName()).sendWaiting();
        QCOMPARE(AnswerLog(early, testFirstPupilName()).unsentCount(), 1);
        QCOMPARE(fixture.received().size(), 1);
    }
};

TALLIMO_TEST(SchoolLogSenderTest)
#include "school_log_sender_test.moc"
