// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/downloads/http_get.h"

#include <QFileInfo>
#include <QLocale>
#include <QMetaMethod>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStorageInfo>
#include <QUrl>

const QString HttpGet::acceptedTypes = QStringLiteral("*/*");

namespace {

const QString emptyFile = QStringLiteral("the server sent an empty file");

bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QNetworkRequest requestFor(const QUrl& url, const QString& userAgent, int stallTimeout) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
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

// Byte counts as an English reader writes them: "49,206".
QString byteCount(qint64 bytes) {
    return QLocale(QLocale::English).toString(bytes);
}

// The errors of a redirect that is not followed: a loop, or an address other
// than http or https (a request starts only with one of those).
bool isRefusedRedirect(QNetworkReply::NetworkError error) {
    return error == QNetworkReply::TooManyRedirectsError ||
           error == QNetworkReply::InsecureRedirectError ||
           error == QNetworkReply::ProtocolUnknownError;
}

QString stoppedAt(qint64 received, qint64 announced) {
    return QStringLiteral("the download stopped at %1 of %2 bytes")
        .arg(byteCount(received), byteCount(announced));
}

QString largerThan(qint64 bytes) {
    return QStringLiteral("larger than ") +
           QLocale(QLocale::English).formattedDataSize(bytes, 0, QLocale::DataSizeIecFormat);
}

} // namespace

HttpGet::HttpGet(QObject* parent) : QObject(parent) {
    manager.setCache(nullptr);
    failureTimer.setSingleShot(true);
    failureTimer.setInterval(0);
    connect(&failureTimer, &QTimer::timeout, this, [this] {
        const QString reason = pendingFailure;
        deliver([this, reason] { emit failed(reason); });
    });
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
    received = 0;
    headersAccepted = false;
    answeredMissing = false;
    const QUrl requestUrl(address, QUrl::StrictMode);
    if (!isWebAddress(requestUrl)) {
        failSoon(QStringLiteral("not a web address"));
        return;
    }
    reply = manager.get(requestFor(requestUrl, userAgent, stallTimeout));
    connect(reply, &QNetworkReply::readyRead, this, &HttpGet::replyReadyRead);
    connect(reply, &QNetworkReply::finished, this, &HttpGet::replyFinished);
}

// A request returns at once; even an address it cannot use fails later, as
// an event of its own.
void HttpGet::failSoon(const QString& reason) {
    pendingFailure = reason;
    failureTimer.start();
}

void HttpGet::replyReadyRead() {
    const QString problem = headersAccepted ? QString() : acceptAnswerHeaders();
    if (problem.isEmpty())
        takePiece();
    // An error status ends the reply by itself, and its end tells it.
    else if (reply->error() == QNetworkReply::NoError)
        fail(problem);
}

void HttpGet::replyFinished() {
    // Without a status the server never answered, and the status of a
    // redirect not followed is not the answer: the network error says why.
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() &&
                          !isRefusedRedirect(reply->error());
    if (!headersAccepted && answered) {
        const QString problem = acceptAnswerHeaders();
        if (!problem.isEmpty()) {
            fail(problem);
            return;
        }
    }
    if (reply->error() != QNetworkReply::NoError || !headersAccepted) {
        fail(transferProblem());
        return;
    }
    if (!takePiece())
        return;
    if (mode == Mode::Text) {
        if (text.isEmpty()) {
            fail(emptyFile);
            return;
        }
        const QByteArray body = text;
        releaseReply();
        deliver([this, body] { emit textReceived(body); });
        return;
    }
    const QString problem = completeFile();
    if (!problem.isEmpty()) {
        fail(problem);
        return;
    }
    const QString fileName = destination;
    const qint64 fileSize = announcedLength;
    releaseReply();
    deliver([this, fileName, fileSize] { emit fileReceived(fileName, fileSize); });
}

// Why the answer is not the body asked for, judged by its headers; empty when
// it may be. An answer other than 2xx is an error page; a compressed body is
// not the file itself; with two lengths the body's end is unknown. A file
// download also needs the announced length, to know when it is whole and that
// it fits; once accepted, its part file is open.
QString HttpGet::acceptAnswerHeaders() {
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answeredMissing = status == 404 || status == 410;
    if (status < 200 || status > 299)
        return QStringLiteral("HTTP %1").arg(status);
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed();
    if (!encoding.isEmpty() && encoding.compare("identity", Qt::CaseInsensitive) != 0)
        return QStringLiteral("the server sent it compressed, which was not asked for");
    const QList<QByteArray> lengths = reply->rawHeader("Content-Length").split(',');
    for (const QByteArray& length : lengths) {
        if (length.trimmed() != lengths.first().trimmed())
            return QStringLiteral("the server announced two different lengths");
    }
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    announcedLength = length.isValid() ? length.toLongLong() : -1;
    if (announcedLength > sizeLimit)
        return largerThan(sizeLimit);
    if (mode == Mode::File) {
        if (announcedLength < 0)
            return QStringLiteral("the server did not announce its length");
        if (announcedLength == 0)
            return emptyFile;
        const QStorageInfo storage(QFileInfo(destination).absolutePath());
        if (storage.isValid() && storage.bytesAvailable() >= 0 &&
            storage.bytesAvailable() < announcedLength)
            return QStringLiteral("not enough free space: %1 bytes needed, %2 free")
                .arg(byteCount(announcedLength), byteCount(storage.bytesAvailable()));
        file.setFileName(destination + QLatin1String(downloadPartSuffix));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return cannotWrite();
    }
    headersAccepted = true;
    return QString();
}

// Why a transfer the network layer ended did not bring the whole body.
QString HttpGet::transferProblem() const {
    switch (reply->error()) {
    // This component's own aborts report nothing; a cancelled transfer is
    // one that stalled past its timeout.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return QStringLiteral("the connection timed out");
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("the connection was refused");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("the server was not found");
    case QNetworkReply::TooManyRedirectsError:
        return QStringLiteral("too many redirects");
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("a redirect to an address that is not allowed");
    default:
        break;
    }
    // What arrived with the end is counted too, though it is not kept.
    const qint64 arrived = received + reply->bytesAvailable();
    if (headersAccepted && arrived < announcedLength)
        return stoppedAt(arrived, announcedLength);
    return reply->errorString();
}

QString HttpGet::cannotWrite() const {
    return QStringLiteral("the download could not be written: ") + file.errorString();
}

// Takes what has arrived; false when the request has ended meanwhile, failed
// or stopped by the progress handler, which may abort the request or close
// its window.
bool HttpGet::takePiece() {
    const QByteArray piece = reply->readAll();
    if (piece.isEmpty())
        return true;
    if (mode == Mode::Text) {
        if (text.size() + piece.size() > sizeLimit) {
            fail(largerThan(sizeLimit));
            return false;
        }
        text += piece;
        received = text.size();
        return true;
    }
    if (received + piece.size() > announcedLength) {
        fail(QStringLiteral("more bytes than the %1 announced").arg(byteCount(announcedLength)));
        return false;
    }
    if (file.write(piece) != piece.size()) {
        fail(cannotWrite());
        return false;
    }
    received += piece.size();
    const QPointer<HttpGet> alive(this);
    emit progress(announcedLength, received);
    return alive && reply;
}

// The part file takes the file's name once every announced byte is in it.
QString HttpGet::completeFile() {
    if (received != announcedLength)
        return stoppedAt(received, announcedLength);
    if (!file.flush())
        return cannotWrite();
    file.close();
    // Renaming keeps a file already there, so the old one goes first.
    QFile old(destination);
    if (old.exists() && !old.remove()) {
        file.remove();
        return QStringLiteral("the old file could not be replaced: ") + old.errorString();
    }
    if (!file.rename(destination)) {
        const QString problem = cannotWrite();
        file.remove();
        return problem;
    }
    return QString();
}

void HttpGet::fail(const QString& reason) {
    if (!reply)
        return;
    releaseReply();
    if (answeredMissing && isSignalConnected(QMetaMethod::fromSignal(&HttpGet::missing))) {
        deliver([this] { emit missing(); });
        return;
    }
    deliver([this, reason] { emit failed(reason); });
}

void HttpGet::releaseReply() {
    if (reply) {
        reply->disconnect(this);
        if (!reply->isFinished())
            reply->abort();
        reply->deleteLater();
        reply = nullptr;
    }
    // Still open, the part file is a download that did not complete.
    if (file.isOpen())
        file.remove();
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
