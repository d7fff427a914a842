// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <optional>

class QTcpSocket;

// One canned answer of the loopback server.
struct CannedAnswer {
    enum class Ending {
        Complete,   // the whole body, then the connection closes
        CloseEarly, // bodyBytesSent bytes of the body, then the connection closes
        Stall,      // bodyBytesSent bytes of the body, then nothing more
    };

    int status = 200;
    QByteArray body;
    bool sendContentLength = true;
    // Announced in place of the body's true length.
    std::optional<qint64> announcedLength;
    Ending ending = Ending::Complete;
    qint64 bodyBytesSent = 0;
};

// What the server saw of one request.
struct RecordedRequest {
    QByteArray method;
    QByteArray path;
    // Header names in lower case.
    QMap<QByteArray, QByteArray> headers;
};

// A small HTTP server on 127.0.0.1 that serves canned answers by path and
// records every request; unknown paths get 404. It runs on the test's own
// event loop.
class LoopbackHttpServer : public QObject {
    Q_OBJECT

public:
    LoopbackHttpServer();

    // "http://127.0.0.1:<port>/"
    QString baseAddress() const;
    // An address on which nothing listens, for refused connections.
    static QString refusingAddress();

    void serve(const QByteArray& path, const CannedAnswer& answer);
    void serve(const QByteArray& path, const QByteArray& body);

    QList<RecordedRequest> requests;

private:
    void acceptConnection();
    void readRequest(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const RecordedRequest& request);

    QTcpServer server;
    QHash<QByteArray, CannedAnswer> answers;
    QHash<QTcpSocket*, QByteArray> pendingRequests;
};
