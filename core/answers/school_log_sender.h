// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/answers/school_server.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <chrono>
#include <memory>

class AnswerLog;
class QTimer;

// Sends the answers this computer keeps for the school's log, oldest first,
// and keeps this computer's copy of the school's pupils. Each batch is
// marked sent only once the server has taken it, so a connection lost
// between the two sends that batch again, and the server takes each answer
// once by its id. Either log names a pupil it makes on its own as the caller
// says (see AnswerLog).
class SchoolLogSender {
public:
    SchoolLogSender(QString localPath, SchoolServer server, QString firstPupilName);
    ~SchoolLogSender();
    SchoolLogSender(const SchoolLogSender&) = delete;
    SchoolLogSender& operator=(const SchoolLogSender&) = delete;

    // Copies the school's pupils, then sends every waiting answer. Returns
    // whether the copy of the pupils changed. Throws the program's error when
    // either log fails: what was sent stays sent, and the next go connects
    // to the server anew.
    bool sendWaiting();

    static constexpr int batchSize = 500;

private:
    AnswerLog& localLog();
    AnswerLog& schoolLog();

    QString localPath;
    SchoolServer server;
    QString firstPupilName;
    std::unique_ptr<AnswerLog> local;
    std::unique_ptr<AnswerLog> school;
};

// Runs the sender's goes in a thread of its own, so that a server that is
// slow or away never keeps a pupil waiting. A failed go is tried again after
// a pause that grows to a minute; an answer logged meanwhile waits for it.
class SchoolLogCourierWorker : public QObject {
    Q_OBJECT

public:
    SchoolLogCourierWorker(QString localPath, SchoolServer server, QString firstPupilName);
    ~SchoolLogCourierWorker() override;

    std::chrono::milliseconds retryDelay() const;
    bool retryIsDue() const;

    static constexpr std::chrono::milliseconds firstRetryDelay{1000};
    static constexpr std::chrono::milliseconds longestRetryDelay{60000};

public slots:
    // A go now, unless a retry is already due.
    void sendSoon();
    // One go; on failure the retry timer is set.
    void sendNow();

signals:
    void pupilsChanged();

private:
    SchoolLogSender sender;
    QTimer* retryTimer = nullptr;
    int failedGoes = 0;
};

// The main window's end of the courier: it starts the thread and the first
// go, and hands over each request for another.
class SchoolLogCourier : public QObject {
    Q_OBJECT

public:
    SchoolLogCourier(const QString& localPath, const SchoolServer& server,
                     const QString& firstPupilName, QObject* parent = nullptr);
    // Waits for the go in progress: what it did not send waits for the next
    // run of the program.
    ~SchoolLogCourier() override;

    void sendSoon();

signals:
    void pupilsChanged();

private:
    QThread thread;
    SchoolLogCourierWorker* worker = nullptr;
};
