// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/loopback_http_server.h"

#include <QTcpSocket>

namespace {

// Splitting on '\n' and trimming every line accepts both CRLF and bare LF heads; "GET /a HTTP/1.1"
// gives method "GET" and path "/a".
RecordedRequest parseRequest(const QByteArray& head) {
    RecordedRequest request;
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype index = 1; index < lines.size(); ++index) {
        const QByteArray line = lines.at(index).trimmed();
        const qsizetype colon = line.indexOf(':');
        // Lines with no colon, or with one at the very start, are skipped; a repeated header name
        // keeps its last value.
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(),
                                   line.mid(colon + 1).trimmed());
    }
    return request;
}

QByteArray answerHead(const CannedAnswer& answer) {
    // The reason phrase is always "Canned"; "Connection: close" matches the single request each
    // connection serves.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Canned\r\n";
    head += "Content-Type: application/octet-stream\r\nConnection: close\r\n";
    if (answer.sendContentLength)
        head += "Content-Length: " +
                QByteArray::number(answer.announcedLength.value_or(answer.body.size())) + "\r\n";
    return head + "\r\n";
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    // No port is given, so the system picks a free one; a failure stops the whole run.
    if (!server.listen(QHostAddress::LocalHost))
        qFatal("the loopback server cannot listen");
    connect(&server, &QTcpServer::newConnection, this, &LoopbackHttpServer::acceptConnection);
}

QString LoopbackHttpServer::baseAddress() const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
}

QString LoopbackHttpServer::refusingAddress() {
    QTcpServer closed;
    // Binding and then closing a listener yields a port on which nothing listens right afterwards.
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();
    return QStringLiteral("http://127.0.0.1:%1/").arg(port);
}

void LoopbackHttpServer::serve(const QByteArray& path, const CannedAnswer& answer) {
    answers.insert(path, answer);
}

void LoopbackHttpServer::serve(const QByteArray& path, const QByteArray& body) {
    CannedAnswer answer;
    answer.body = body;
    serve(path, answer);
}

void LoopbackHttpServer::acceptConnection() {
    // Loops because one newConnection signal can stand for several waiting connections; parenting
    // each socket to the server ties its lifetime to the server's.
    while (QTcpSocket* socket = server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // Drops any half-read head, so a dropped connection leaves no buffer behind.
            pendingRequests.remove(socket);
            socket->deleteLater();
        });
    }
}

void LoopbackHttpServer::readRequest(QTcpSocket* socket) {
    QByteArray& pending = pendingRequests[socket];
    pending += socket->readAll();
    const qsizetype headEnd = pending.indexOf("\r\n\r\n");
    // A head can arrive in several pieces; it is buffered until the blank line that ends it, and
    // whatever follows it is ignored.
    if (headEnd < 0)
        return;
    const RecordedRequest request = parseRequest(pending.left(headEnd));
    pendingRequests.remove(socket);
    requests.append(request);
    answer(socket, request);
}

void LoopbackHttpServer::answer(QTcpSocket* socket, const RecordedRequest& request) {
    CannedAnswer notFound;
    notFound.status = 404;
    notFound.body = "<html><body>Not found</body></html>";
    // Paths are matched exactly, so "/a?x=1" does not find an answer served for "/a".
    const CannedAnswer canned = answers.value(request.path, notFound);
    if (canned.ending == CannedAnswer::Ending::Complete) {
        socket->write(answerHead(canned) + canned.body);
        socket->disconnectFromHost();
        return;
    }
    socket->write(answerHead(canned) + canned.body.left(canned.bodyBytesSent));
    // The flush pushes the partial body out now, before a stalling socket is left open and silent.
    socket->flush();
    if (canned.ending == CannedAnswer::Ending::CloseEarly)
        socket->disconnectFromHost();
}
