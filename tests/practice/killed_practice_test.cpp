// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_journal.h"
#include "core/answers/answer_log.h"
#include "core/settings/settings.h"
#include "practice/main_window.h"
#include "tests/support/fake_platform.h"
#include "tests/support/test_answer_log.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

// A classroom computer's answers, the hard way: a real Tallimo practice in a
// process of its own, with the buttons animated as a pupil has them, gives
// five answers while another program holds the answer log locked, and is
// killed (SIGKILL: no destructor, no closing). The next start finds every
// answer whose verdict showed, once each.
class KilledPracticeTest : public QObject {
    Q_OBJECT

private slots:
    void keepsTheAnswersOfAKilledRun() {
        TemporarySettings settings;
        FakePlatform platform;
        {
            Settings store;
            seedSettings(store, QStringLiteral(TALLIMO_DATA_FOLDER));
        }
        const Pupil ana = AnswerLog(standardAnswerLogPath(), testFirstPupilName()).addPupil("Ana");
        const QString lock = QStringLiteral("backup");
        {
            QSqlDatabase backup = QSqlDatabase::addDatabase("QSQLITE", lock);
            backup.setDatabaseName(standardAnswerLogPath());
            QVERIFY(backup.open());
            QVERIFY(QSqlQuery(backup).exec("BEGIN EXCLUSIVE"));

            QProcess practice;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // The settings the test made, where the other process finds them.
            const QDir userSettings = QFileInfo(settings.filePath()).dir();
            const QDir schoolSettings = QFileInfo(settings.presetFilePath()).dir();
            environment.insert("XDG_CONFIG_HOME", QFileInfo(userSettings.absolutePath()).path());
            environment.insert("XDG_CONFIG_DIRS", QFileInfo(schoolSettings.absolutePath()).path());
            environment.insert("QT_QPA_PLATFORM", "offscreen");
            practice.setProcessEnvironment(environment);
            practice.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            practice.start(QStringLiteral(TALLIMO_PRACTISING_PROGRAM),
                           {QStringLiteral("5"), QCoreApplication::organizationName(),
                            QCoreApplication::applicationName()});
            QVERIFY(practice.waitForStarted());
            QByteArray said;
            while (!said.contains("answered 5") && practice.waitForReadyRead(60000))
                said += practice.readAllStandardOutput();
            QVERIFY2(said.contains("answered 5"), said.constData());
            practice.kill();
            QVERIFY(practice.waitForFinished());

            // Only the journal holds them: the log was locked throughout.
            QCOMPARE(AnswerJournal(standardAnswerLogPath()).read().answers.size(), 5);
            QVERIFY(QSqlQuery(backup).exec("ROLLBACK"));
            backup.close();
        }
        QSqlDatabase::removeDatabase(lock);
        QVERIFY(AnswerLog(standardAnswerLogPath(), testFirstPupilName())
                    .answers(Period::AllTime, QDateTime::currentDateTime(), ana.id)
                    .isEmpty());

        for (int start = 0; start < 2; ++start)
            MainWindow next;
        const QList<LoggedAnswer> kept =
            AnswerLog(standardAnswerLogPath(), testFirstPupilName())
                .answers(Period::AllTime, QDateTime::currentDateTime(), ana.id);
        QCOMPARE(kept.size(), 5);
        QSet<QString> ids;
        for (const LoggedAnswer& answer : kept)
            ids.insert(answer.id);
        QCOMPARE(ids.size(), 5);
        QVERIFY(!QFileInfo::exists(AnswerJournal(standardAnswerLogPath()).path()));
        QVERIFY(platform.errorBoxes().isEmpty());
    }
};

TALLIMO_TEST(KilledPracticeTest)
#include "killed_practice_test.moc"
