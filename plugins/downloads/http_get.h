// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plugins/downloader.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <limits>

class QNetworkReply;

// The HTTP download component: fetches its address as 8-bit text or into a
// file and reports the outcome as one signal on the GUI thread. It runs one
// request at a time; a request made while the previous one (its completion
// signal included) has not ended is ignored.
class HttpGet : public QObject, public HttpDownload {
    Q_OBJECT
    Q_PROPERTY(bool busy READ isBusy)

public:
    static const QString acceptedTypes;
    // A transfer that receives nothing for this long fails, so a server that
    // stalls mid-answer cannot hold a request open for ever.
    static constexpr int defaultStallTimeout = 20000;

    explicit HttpGet(QObject* parent = nullptr);
    ~HttpGet() override;

    // What the requests send as their User-Agent.
    void setUserAgent(const QString& agent) { userAgent = agent; }
    void setUrl(const QString& url) override { address = url; }
    void setFileName(const QString& fileName) override { destination = fileName; }
    void setSizeLimit(qint64 bytes) override { sizeLimit = bytes; }

    void getText() override;
    // Also: the part file replaces what was at the file's name, and the
    // download folder must have room for the announced length before
    // anything is written.
    void getFile() override;
    void abort() override;
    bool isBusy() const override;

    void setStallTimeout(int milliseconds) { stallTimeout = milliseconds; }

signals:
    void textReceived(const QByteArray& text);
    void fileReceived(const QString& fileName, qint64 fileSize);
    void progress(qint64 totalSize, qint64 received);
    // Why the request failed, in plain words for the error box: "HTTP 404",
    // "the connection timed out", "larger than 64 MiB".
    void failed(const QString& reason);
    // The server has no file at the address: HTTP 404 or 410. Sent in place
    // of failed when something listens to it.
    void missing();

private:
    enum class Mode { Text, File };

    void start(Mode mode);
    void failSoon(const QString& reason);
    void replyReadyRead();
    void replyFinished();
    QString acceptAnswerHeaders();
    QString transferProblem() const;
    QString cannotWrite() const;
    bool takePiece();
    QString completeFile();
    void fail(const QString& reason);
    void releaseReply();
    void deliver(const std::function<void()>& emitEvent);

    QString userAgent;
    QString address;
    QString destination;
    QNetworkAccessManager manager;
    QPointer<QNetworkReply> reply;
    QTimer failureTimer;
    QString pendingFailure;
    Mode mode = Mode::Text;
    QByteArray text;
    QFile file;
    qint64 sizeLimit = std::numeric_limits<qint64>::max();
    qint64 announcedLength = -1;
    qint64 received = 0;
    bool headersAccepted = false;
    // The answer said there is no such file.
    bool answeredMissing = false;
    bool delivering = false;
    int stallTimeout = defaultStallTimeout;
};
