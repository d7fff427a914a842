// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_log.h"
#include "core/practice/practice_session.h"
#include "tests/support/step_timer.h"
#include "tests/support/test_answer_log.h"
#include "tests/support/test_registry.h"
#include "tests/support/write_lock.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDateTime now = QDateTime::currentDateTime();

LoggedAnswer answerTo(int number) {
    return {now.addSecs(number - 100),
            Operation::Addition,
            Level::One,
            QStringLiteral("%1 + 1 = ?").arg(number),
            QString::number(number + 1),
            true,
            1};
}

// Each pupil's questions, by name, in the order the log holds them.
QMap<QString, QStringList> questionsByPupil(const QString& path) {
    const AnswerLog log(path, testFirstPupilName());
    QMap<QString, QStringList> byPupil;
    for (const LoggedAnswer& answer : log.answers(Period::AllTime, now.addSecs(1))) {
        const std::optional<Pupil> pupil =
            answer.pupil ? findPupil(log.pupils(), *answer.pupil) : std::nullopt;
        byPupil[pupil ? pupil->name : QStringLiteral("nobody")].append(answer.question);
    }
    return byPupil;
}

// The picker as the pupil answers it: a name, or closed unanswered; and how
// often it was asked.
struct Picker {
    QString answer;
    int asked = 0;

    PracticeSession::PupilChooser chooser() {
        return [this](const QList<Pupil>& pupils, PupilChoice) -> std::optional<Pupil> {
            ++asked;
            for (const Pupil& pupil : pupils) {
                if (pupil.name == answer)
                    return pupil;
            }
            return std::nullopt;
        };
    }
};

} // namespace

class PracticeSessionTest : public QObject {
    Q_OBJECT

private slots:
    // However long another program holds the log, every answer is on the
    // disk as it is given, the session keeps one retry due, no more than
    // two seconds away, and one retry after the lock ends writes them all,
    // in order and the pupil's, without a further answer.
    void keepsEveryAnswerWhileAnotherProgramLocksTheLog() {
        QTemporaryDir folder;
        const QString path = folder.filePath("answers.sqlite");
        AnswerLog(path, testFirstPupilName()).addPupil("Ana");
        PracticeSession session(path, testFirstPupilName);
        Picker picker;
        session.settlePupil(false, picker.chooser());
        QCOMPARE(session.pupil()->name, QStringLiteral("Ana"));
        QCOMPARE(picker.asked, 0);

        QTimer& retry = session.answerLogRetryTimer();
        WriteLock backup(path);
        QStringList given;
        for (int number = 1; number <= 10; ++number) {
            session.logAnswer(answerTo(number));
            given.append(answerTo(number).question);
            QVERIFY(retry.isActive());
        }
        QVERIFY(QFileInfo(path + ".waiting").size() > 0);
        for (int tries = 0; tries < 8; ++tries)
            stepTimer(retry);
        QVERIFY(retry.isActive());
        QVERIFY(retry.interval() <= 2000);
        backup.release();

        stepTimer(retry);
        QVERIFY(!retry.isActive());
        QVERIFY(!session.hasWaitingAnswers());
        const QMap<QString, QStringList> expected{{"Ana", given}};
        QCOMPARE(questionsByPupil(path), expected);
    }

    // With several pupils, practice waits until one is chosen, and each
    // answer is the pupil's who practised when it was given: never another
    // child's, not even once the one chosen is removed.
    void keepsEachAnswerWithThePupilPractising() {
        QTemporaryDir folder;
        const QString path = folder.filePath("answers.sqlite");
        PracticeSession session(path, testFirstPupilName);
        Picker picker;
        // No log yet: nobody to choose, and asking makes none.
        session.settlePupil(true, picker.chooser());
        QVERIFY(session.mayPractise());
        QVERIFY(!QFileInfo::exists(path));

        AnswerLog log(path, testFirstPupilName());
        log.addPupil("Ana");
        const Pupil ben = log.addPupil("Ben");
        session.settlePupil(false, picker.chooser());
        QCOMPARE(picker.asked, 1);
        QVERIFY(!session.mayPractise());

        picker.answer = "Ben";
        session.settlePupil(false, picker.chooser());
        QVERIFY(session.mayPractise());
        session.logAnswer(answerTo(1));
        // Still listed, Ben goes on practising without being asked again.
        session.settlePupil(false, picker.chooser());
        QCOMPARE(picker.asked, 2);

        // Removed, Ben's number goes to nobody else: the newcomer is asked
        // for, not taken for Ben.
        log.removePupil(ben.id);
        log.addPupil("Cem");
        picker.answer = "Cem";
        session.settlePupil(false, picker.chooser());
        QCOMPARE(picker.asked, 3);
        session.logAnswer(answerTo(2));
        const QMap<QString, QStringList> expected{{"Cem", {answerTo(2).question}}};
        QCOMPARE(questionsByPupil(path), expected);
    }
};

TALLIMO_TEST(PracticeSessionTest)
#include "practice_session_test.moc"
