// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/practice/practice_session.h"

#include "core/answers/answer_log.h"
#include "core/answers/school_log_sender.h"
#include "core/error.h"
#include "core/practice/missed_questions.h"

#include <QFileInfo>
#include <QGuiApplication>

PracticeSession::PracticeSession(AnswerLogPlace logPlace, FirstPupilName pupilName, QObject* parent)
    : QObject(parent), place(std::move(logPlace)), firstPupilName(std::move(pupilName)),
      writer(place.localPath, firstPupilName,
             place.school ? Sending::ToSchool : Sending::NotNeeded) {
    retryTimer.setSingleShot(true);
    connect(&retryTimer, &QTimer::timeout, this, &PracticeSession::retryOnItsOwn);
    // A logout asks the program to save its work: what waits is written.
    if (auto* desktop = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(desktop, &QGuiApplication::commitDataRequest, this,
                &PracticeSession::retryOnItsOwn);
}

// The writer tries once more as it goes; the courier waits for its go in
// progress.
PracticeSession::~PracticeSession() = default;

PupilChoice PracticeSession::pupilId() const {
    return currentPupil ? PupilChoice(currentPupil->id) : wholeClass;
}

void PracticeSession::settlePupil(bool pickAmongSeveral, const PupilChooser& choose) {
    if (!QFileInfo::exists(place.localPath))
        return;
    const QList<Pupil> pupils = AnswerLog(place.localPath, firstPupilName()).pupils();
    currentPupil = currentPupil ? findPupil(pupils, currentPupil->id) : std::nullopt;
    severalPupils = pupils.size() > 1;
    if (pupils.size() == 1)
        currentPupil = pupils.first();
    else if (severalPupils && (pickAmongSeveral || !currentPupil)) {
        if (const std::optional<Pupil> chosen = choose(pupils, pupilId()))
            currentPupil = chosen;
    }
}

// Every judged answer goes into the answer log, in order. One the log cannot
// take yet waits in its journal on the disk and is tried again later; a log
// that cannot be used is reported once, and practice goes on.
void PracticeSession::logAnswer(LoggedAnswer answer) {
    answer.pupil = pupilId();
    writeToLog([&] { writer.append(answer); });
}

void PracticeSession::writeWaitingAnswers() {
    writeToLog([this] { writer.retry(); });
}

// The retry is set for whatever waits after the write, even when the write's
// failure goes on to the caller; once nothing waits, the courier may send.
void PracticeSession::writeToLog(const std::function<void()>& write) {
    try {
        write();
    } catch (const TallimoError&) {
        scheduleRetry();
        throw;
    }
    scheduleRetry();
    if (courier && !writer.hasWaiting())
        courier->sendSoon();
}

void PracticeSession::scheduleRetry() {
    if (!writer.hasWaiting())
        retryTimer.stop();
    else
        retryTimer.start(writer.retryDelay());
}

void PracticeSession::retryOnItsOwn() {
    try {
        writeWaitingAnswers();
    } catch (const TallimoError& error) {
        emit answersNotWritten(error.message());
    }
}

QStringList PracticeSession::missedInEarlierPractice(Level level) const {
    if (!QFileInfo::exists(place.localPath))
        return {};
    try {
        const AnswerLog log(place.localPath, firstPupilName());
        return stillMissed(log.answers(Period::AllTime, QDateTime::currentDateTime(), pupilId()),
                           practice.operation(), level);
    } catch (const AnswerLogBusy&) {
        // Another program holds the log locked: the questions come back in
        // a later practice.
        return {};
    }
}

void PracticeSession::startSchoolCourier() {
    if (!place.school || courier)
        return;
    courier = std::make_unique<SchoolLogCourier>(place.localPath, *place.school, firstPupilName());
    connect(courier.get(), &SchoolLogCourier::pupilsChanged, this,
            &PracticeSession::schoolPupilsChanged);
}

void PracticeSession::fetchSchoolPupils() {
    if (courier)
        courier->sendSoon();
}
