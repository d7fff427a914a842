// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/http_get.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

const QString HttpGet::userAgent = QStringLiteral("Tallimo 2.00");
const QString HttpGet::acceptedTypes = QStringLiteral("*/*");

namespace {

bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QNetworkRequest requestFor(const QUrl& url, int stallTimeout) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, HttpGet::userAgent);
    request.setRawHeader("Accept", HttpGet::acceptedTypes.toLatin1());
    // Asked for explicitly, so the body arrives as sent and its byte count
    // can be held against the announced length.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setTransferTimeout(stallTimeout);
    return request;
}

} // namespace

HttpGet::HttpGet(QObject* parent) : QObject(parent) {
    manager.setCache(nullptr);
    failureTimer.setSingleShot(true);
    failureTimer.setInterval(0);
    connect(&failureTimer, &QTimer::timeout, this, [this] { deliver([this] { emit failed(); }); });
}

HttpGet::~HttpGet() {
    abort();
}

void HttpGet::getText() {
    start(Mode::Text);
}

void HttpGet::getFile() {
    start(Mode::File);
}

bool HttpGet::isBusy() const {
    return reply || delivering || failureTimer.isActive();
}

void HttpGet::abort() {
    failureTimer.stop();
    releaseReply();
}

void HttpGet::start(Mode requestMode) {
    if (isBusy())
        return;
    mode = requestMode;
    text.clear();
    announcedLength = -1;
    written = 0;
    headersAccepted = false;
    const QUrl requestUrl(address, QUrl::StrictMode);
    if (!isWebAddress(requestUrl)) {
        failSoon();
        return;
    }
    reply = manager.get(requestFor(requestUrl, stallTimeout));
    connect(reply, &QNetworkReply::readyRead, this, &HttpGet::replyReadyRead);
    connect(reply, &QNetworkReply::finished, this, &HttpGet::replyFinished);
}

// A request returns at once; even an address it cannot use fails later, as
// an event of its own.
void HttpGet::failSoon() {
    failureTimer.start();
}

void HttpGet::replyReadyRead() {
    if (!acceptAnswerHeaders()) {
        // An error status ends the reply by itself; its page is not kept.
        if (reply->error() == QNetworkReply::NoError)
            fail();
        return;
    }
    if (mode == Mode::Text) {
        text += reply->readAll();
        return;
    }
    if (writePiece() == Piece::Failed)
        fail();
}

void HttpGet::replyFinished() {
    if (reply->error() != QNetworkReply::NoError || !acceptAnswerHeaders()) {
        fail();
        return;
    }
    if (mode == Mode::Text) {
        text += reply->readAll();
        if (text.isEmpty()) {
            fail();
            return;
        }
        const QString received = QString::fromLatin1(text);
        releaseReply();
        deliver([this, received] { emit textReceived(received); });
        return;
    }
    const Piece piece = writePiece();
    if (piece == Piece::Stopped)
        return;
    if (piece == Piece::Failed || written != announcedLength || !file.flush()) {
        fail();
        return;
    }
    const QString fileName = destination;
    const qint64 fileSize = announcedLength;
    releaseReply();
    deliver([this, fileName, fileSize] { emit fileReceived(fileName, fileSize); });
}

// An answer other than 2xx is an error page, never the thing asked for; a
// file download also needs the announced length to know when it is whole.
bool HttpGet::acceptAnswerHeaders() {
    if (headersAccepted)
        return true;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        return false;
    if (mode == Mode::File) {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!length.isValid() || length.toLongLong() < 0)
            return false;
        announcedLength = length.toLongLong();
        file.setFileName(destination);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
    }
    headersAccepted = true;
    return true;
}

// The progress handler may abort the request or close its window.
HttpGet::Piece HttpGet::writePiece() {
    const QByteArray piece = reply->readAll();
    if (piece.isEmpty())
        return Piece::Written;
    if (written + piece.size() > announcedLength || file.write(piece) != piece.size())
        return Piece::Failed;
    written += piece.size();
    const QPointer<HttpGet> alive(this);
    emit progress(announcedLength, written);
    return alive && reply ? Piece::Written : Piece::Stopped;
}

void HttpGet::fail() {
    if (!reply)
        return;
    const bool partFileWritten = mode == Mode::File && file.isOpen();
    releaseReply();
    if (partFileWritten)
        QFile::remove(destination);
    deliver([this] { emit failed(); });
}

void HttpGet::releaseReply() {
    if (reply) {
        reply->disconnect(this);
        if (!reply->isFinished())
            reply->abort();
        reply->deleteLater();
        reply = nullptr;
    }
    file.close();
    text.clear();
}

// The completion event counts as part of the request: a new request from
// inside it is ignored.
void HttpGet::deliver(const std::function<void()>& emitEvent) {
    const QPointer<HttpGet> alive(this);
    delivering = true;
    emitEvent();
    if (alive)
        delivering = false;
}
