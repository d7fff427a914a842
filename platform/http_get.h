// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
// file and reports the outcome as one event on the GUI thread. It runs one
// request at a time; a request made while the previous one (its completion
// event included) has not ended is ignored.
class HttpGet : public QObject {
    Q_OBJECT

public:
    static const QString userAgent;
    static const QString acceptedTypes;
    // Added to a file's name while its download is under way.
    static const QString partSuffix;
    // A transfer that receives nothing for this long fails, so a server that
    // stalls mid-answer cannot hold a request open for ever.
    static constexpr int defaultStallTimeout = 20000;

    explicit HttpGet(QObject* parent = nullptr);
    ~HttpGet() override;

    // The address the next request fetches.
    void setUrl(const QString& url) { address = url; }
    // The file the next file request writes.
    void setFileName(const QString& fileName) { destination = fileName; }
    // The largest body a request takes, announced or received; a larger one
    // fails, and a file request fails before writing anything.
    void setSizeLimit(qint64 bytes) { sizeLimit = bytes; }

    // The whole body, the server's bytes as they came.
    void getText();
    // The body goes into the file set by setFileName with partSuffix added,
    // which takes the file's own name, replacing what was there, only once
    // every announced byte has arrived. The download folder must have room
    // for the announced length before anything is written. A request that
    // fails or is aborted leaves no part file behind.
    void getFile();
    // Stops the running request; no event follows for it.
    void abort();
    bool isBusy() const;

    void setStallTimeout(int milliseconds) { stallTimeout = milliseconds; }

signals:
    void textReceived(const QByteArray& text);
    void fileReceived(const QString& fileName, qint64 fileSize);
    void progress(qint64 totalSize, qint64 received);
    // Why the request failed, in plain words for the error box: "HTTP 404",
    // "the connection timed out", "larger than 64 MiB".
    void failed(const QString& reason);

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
    bool delivering = false;
    int stallTimeout = defaultStallTimeout;
};
