// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/school_log_sender.h"

#include "core/answers/answer_log.h"
#include "core/error.h"

#include <QTimer>
#include <algorithm>
#include <utility>

SchoolLogSender::SchoolLogSender(QString localPath, SchoolServer server, QString firstPupilName)
    : localPath(std::move(localPath)), server(std::move(server)),
      firstPupilName(std::move(firstPupilName)) {}

SchoolLogSender::~SchoolLogSender() = default;

AnswerLog& SchoolLogSender::localLog() {
    if (!local)
        local = std::make_unique<AnswerLog>(localPath, firstPupilName);
    return *local;
}

AnswerLog& SchoolLogSender::schoolLog() {
    if (!school)
        school = std::make_unique<AnswerLog>(server, firstPupilName);
    return *school;
}

bool SchoolLogSender::sendWaiting() {
    // What a newer Tallimo keeps waiting is its to send: sending it would
    // leave it marked unsent in a log this one may not change.
    localLog().refuseWhenReadOnly();
    try {
        const QList<Pupil> schoolPupils = schoolLog().pupils();
        const bool pupilsChanged = localLog().pupils() != schoolPupils;
        if (pupilsChanged)
            localLog().mirrorPupils(schoolPupils);
        for (QList<LoggedAnswer> batch = localLog().unsentAnswers(batchSize); !batch.isEmpty();
             batch = localLog().unsentAnswers(batchSize)) {
            const QList<LoggedAnswer> held = schoolLog().receive(batch);
            localLog().markSent(held);
            // What the school did not take (the teacher removed its pupil
            // since the pupils were copied) waits for the next go, which
            // copies the pupils again.
            if (held.size() < batch.size())
                break;
        }
        return pupilsChanged;
    } catch (const TallimoError&) {
        // A connection that failed once is not trusted again.
        school.reset();
        throw;
    }
}

SchoolLogCourierWorker::SchoolLogCourierWorker(QString localPath, SchoolServer server,
                                               QString firstPupilName)
    : sender(std::move(localPath), std::move(server), std::move(firstPupilName)),
      retryTimer(new QTimer(this)) {
    retryTimer->setSingleShot(true);
    connect(retryTimer, &QTimer::timeout, this, &SchoolLogCourierWorker::sendNow);
}

SchoolLogCourierWorker::~SchoolLogCourierWorker() = default;

std::chrono::milliseconds SchoolLogCourierWorker::retryDelay() const {
    const int doublings = std::clamp(failedGoes - 1, 0, 6);
    return std::min(firstRetryDelay * (1 << doublings), longestRetryDelay);
}

bool SchoolLogCourierWorker::retryIsDue() const {
    return retryTimer->isActive();
}

void SchoolLogCourierWorker::sendSoon() {
    if (!retryTimer->isActive())
        sendNow();
}

void SchoolLogCourierWorker::sendNow() {
    retryTimer->stop();
    try {
        const bool pupilsChanged = sender.sendWaiting();
        failedGoes = 0;
        if (pupilsChanged)
            emit this->pupilsChanged();
    } catch (const TallimoError&) {
        // Practice goes on without a word: the progress window says what
        // waits, and why the school's log cannot be used.
        ++failedGoes;
        retryTimer->start(retryDelay());
    }
}

SchoolLogCourier::SchoolLogCourier(const QString& localPath, const SchoolServer& server,
                                   const QString& firstPupilName, QObject* parent)
    : QObject(parent), worker(new SchoolLogCourierWorker(localPath, server, firstPupilName)) {
    worker->moveToThread(&thread);
    connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &SchoolLogCourierWorker::pupilsChanged, this, &SchoolLogCourier::pupilsChanged);
    thread.start();
    sendSoon();
}

SchoolLogCourier::~SchoolLogCourier() {
    thread.quit();
    thread.wait();
}

void SchoolLogCourier::sendSoon() {
    QMetaObject::invokeMethod(worker, &SchoolLogCourierWorker::sendSoon, Qt::QueuedConnection);
}
