// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

class QNetworkReply;

// The HTTP download component: fetches its address as text or into a file and
// reports the outcome as one event on the GUI thread. It runs one request at
// a time; a request made while the previous one (its completion event
// included) has not ended is ignored.
class HttpGet : public QObject {
    Q_OBJECT

public:
    static const QString userAgent;
    static const QString acceptedTypes;
    // A transfer that receives nothing for this long fails, so a server that
    // stalls mid-answer cannot hold a request open for ever.
    static constexpr int defaultStallTimeout = 20000;

    explicit HttpGet(QObject* parent = nullptr);
    ~HttpGet() override;

    // The address the next request fetches.
    void setUrl(const QString& url) { address = url; }
    // The file the next file request writes.
    void setFileName(const QString& fileName) { destination = fileName; }

    // The whole body becomes one text of 8-bit characters, one per byte.
    void getText();
    // The body goes into the file set by setFileName, created or overwritten.
    void getFile();
    // Stops the running request; no event follows for it.
    void abort();
    bool isBusy() const;

    void setStallTimeout(int milliseconds) { stallTimeout = milliseconds; }

signals:
    void textReceived(const QString& text);
    void fileReceived(const QString& fileName, qint64 fileSize);
    void progress(qint64 totalSize, qint64 received);
    void failed();

private:
    enum class Mode { Text, File };
    // What became of the request after a piece was written and reported.
    enum class Piece { Written, Failed, Stopped };

    void start(Mode mode);
    void failSoon();
    void replyReadyRead();
    void replyFinished();
    bool acceptAnswerHeaders();
    Piece writePiece();
    void fail();
    void releaseReply();
    void deliver(const std::function<void()>& emitEvent);

    QString address;
    QString destination;
    QNetworkAccessManager manager;
    QPointer<QNetworkReply> reply;
    QTimer failureTimer;
    Mode mode = Mode::Text;
    QByteArray text;
    QFile file;
    qint64 announcedLength = -1;
    qint64 written = 0;
    bool headersAccepted = false;
    bool delivering = false;
    int stallTimeout = defaultStallTimeout;
};
