// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_journal.h"
#include "core/answers/answer_log.h"
#include "core/settings/settings_store.h"
#include "core/settings/stored_names.h"
#include "tests/support/test_answer_log.h"
#include "tests/support/test_registry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

// The program asked to stop by the system, as at a logout or shutdown
// (SIGTERM) or with Ctrl+C (SIGINT): it ends as its window's closing ends it,
// and answers a killed run left waiting reach the log on the way.
class StoppingTest : public QObject {
    Q_OBJECT

private slots:
    // Signal numbers travel as int in the test's data column.
    void endsAsClosingDoes_data() {
        QTest::addColumn<int>("stop");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void endsAsClosingDoes() {
        QFETCH(int, stop);
        QTemporaryDir home;
        // This folder is under the XDG_DATA_HOME given to the program below, so the program and
        // the test use the same log.
        const QString data = home.filePath("data/Brackenfold Technologies/Tallimo");
        const QString log = data + QStringLiteral("/answers.sqlite");
        const Pupil ana = AnswerLog(log, testFirstPupilName()).addPupil("Ana");
        // Three answers go to the journal and not to the log, as a killed run leaves them; the
        // program has to carry them into the log before it ends.
        AnswerJournal journal(log);
        for (int number = 1; number <= 3; ++number) {
            LoggedAnswer answer{QDateTime::currentDateTime(),
                                Operation::Addition,
                                Level::One,
                                QStringLiteral("%1 + 1 = ?").arg(number),
                                QString::number(number + 1),
                                true,
                                1.5,
                                1,
                                ana.id,
                                newAnswerId()};
            journal.add(answer);
        }

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_CONFIG_DIRS", home.filePath("school"));
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
        // Runs it offscreen, with no display needed.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TALLIMO_PROGRAM_FOLDER "/tallimo"), {});
        QVERIFY(program.waitForStarted());
        // Its settings are written once it listens for the signals.
        const QString settingsFile =
            home.filePath(QStringLiteral("config/%1/%2.conf")
                              .arg(SettingsStore::organisation, settingsStoreName()));
        // Polls every 20 ms for up to 30 seconds. Signalling before the program listens could end
        // it by the signal itself, which would fail the normal-exit check.
        QElapsedTimer started;
        started.start();
        while (!QFileInfo::exists(settingsFile) && started.elapsed() < 30000)
            QThread::msleep(20);
        QVERIFY(QFileInfo::exists(settingsFile));
        // The POSIX kill returns 0 once the signal is sent.
        QCOMPARE(::kill(pid_t(program.processId()), stop), 0);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        // All three journal answers are now in the log for Ana, and the journal's file has been
        // removed.
        QCOMPARE(AnswerLog(log, testFirstPupilName())
                     .answers(Period::AllTime, QDateTime::currentDateTime(), ana.id)
                     .size(),
                 3);
        QVERIFY(!QFileInfo::exists(journal.path()));
    }
};

TALLIMO_TEST(StoppingTest)
#include "stopping_test.moc"
