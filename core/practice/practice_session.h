// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/answers/answer_log_writer.h"
#include "core/answers/logged_answer.h"
#include "core/answers/pupils.h"
#include "core/practice/exercise.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class SchoolLogCourier;

// One practice at one computer, apart from the window that shows it: who
// practises, the exercise, where the answers go, and keeping every judged
// answer. An answer is on the disk (in the answer log, or in its journal
// while the log cannot take it) before logAnswer returns; what waits in the
// journal is tried again by the session's own retry timer, and written when
// the desktop session asks the program to save its work. On a classroom
// computer a courier sends the answers on to the school's log.
class PracticeSession : public QObject {
    Q_OBJECT

public:
    // The place is read once: a school's server is the admin's, not changed
    // in a run. The name of a first pupil is asked for whenever a log is
    // opened.
    PracticeSession(AnswerLogPlace place, FirstPupilName firstPupilName, QObject* parent = nullptr);
    ~PracticeSession() override;

    Exercise& exercise() { return practice; }
    const Exercise& exercise() const { return practice; }
    // This computer's log, and the school's server when one is named.
    const AnswerLogPlace& logPlace() const { return place; }

    // Who practises: none while the log names nobody, or while several are
    // in it and none was chosen.
    const std::optional<Pupil>& pupil() const { return currentPupil; }
    PupilChoice pupilId() const;
    // Whether the log held more than one pupil when they were last read:
    // then practice waits for a pupil to be chosen.
    bool hasSeveralPupils() const { return severalPupils; }
    bool mayPractise() const { return currentPupil || !severalPupils; }

    // Asked to choose among several pupils; the pupil chosen, or none when
    // the question was closed unanswered.
    using PupilChooser =
        std::function<std::optional<Pupil>(const QList<Pupil>& pupils, PupilChoice current)>;
    // Reads the log's pupils and finds who practises: the only one, the one
    // still chosen, or, with several, the one `choose` gives, asked when
    // `pickAmongSeveral` or when none is chosen. A log not made yet names
    // nobody and is not made by asking. Throws the log's error (AnswerLogBusy
    // while another program holds it).
    void settlePupil(bool pickAmongSeveral, const PupilChooser& choose);

    // Keeps a judged answer as the pupil practising's; throws the log's
    // error the first time in the run that it cannot be written, and the
    // answer waits all the same.
    void logAnswer(LoggedAnswer answer);
    // Writes what waits now, what a killed run left in the journal among
    // it; throws as logAnswer does.
    void writeWaitingAnswers();
    bool hasWaitingAnswers() const { return writer.hasWaiting(); }
    // Set while answers wait; each timeout writes them again.
    QTimer& answerLogRetryTimer() { return retryTimer; }
    // The next answer opens the log's file anew (after it was set aside, or
    // once a first pupil is to be named in other words).
    void reopenLog() { writer.reopen(); }

    // What the pupil missed before at the operation picked and this level
    // and has not made good yet; nothing while another program holds the
    // log. Throws the log's error when it cannot be read.
    QStringList missedInEarlierPractice(Level level) const;

    // Starts the courier to the school's log, when one is named and it has
    // not started yet; its first go brings the school's list of pupils.
    void startSchoolCourier();
    // Whether answers go on to the school's log from this computer.
    bool sendsToSchool() const { return courier != nullptr; }
    // Asks the courier for a go soon: the school's list of pupils changed.
    void fetchSchoolPupils();

signals:
    // The school's list of pupils changed this computer's copy of it.
    void schoolPupilsChanged();
    // A write the session tried on its own (a retry, a logout) failed.
    void answersNotWritten(const QString& message);

private:
    void writeToLog(const std::function<void()>& write);
    void scheduleRetry();
    void retryOnItsOwn();

    AnswerLogPlace place;
    FirstPupilName firstPupilName;
    Exercise practice;
    AnswerLogWriter writer;
    QTimer retryTimer;
    std::unique_ptr<SchoolLogCourier> courier;
    std::optional<Pupil> currentPupil;
    bool severalPupils = false;
};
