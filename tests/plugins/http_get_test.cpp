// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/program_version.h"
#include "plugins/downloads/http_get.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fills each byte with its index times 7, modulo 251, so neighbouring bytes differ and any shift
// or loss of bytes changes the content; for example, index 36 gives 252 % 251 = 1.
QByteArray patternBytes(qsizetype size) {
    QByteArray bytes(size, '\0');
    for (qsizetype index = 0; index < size; ++index)
        bytes[index] = char(index * 7 % 251);
    return bytes;
}

// The number of events of every kind a component has fired.
struct EventCounts {
    // The spies connect only when they are built, so an EventCounts must exist before the request
    // starts; any signal fired before it was made is never counted.
    explicit EventCounts(HttpGet& component)
        : textReceived(&component, &HttpGet::textReceived),
          fileReceived(&component, &HttpGet::fileReceived),
          progress(&component, &HttpGet::progress), failed(&component, &HttpGet::failed) {}

    // Tests compare this with 1 to prove that a request fired exactly one event, with no stray
    // progress or second outcome.
    qsizetype total() const {
        return textReceived.count() + fileReceived.count() + progress.count() + failed.count();
    }
    // Gives the first argument of the first failed signal, or an empty string when nothing failed,
    // so rows that expect success can compare the reason with QString().
    QString reason() const { return failed.isEmpty() ? QString() : failed.at(0).at(0).toString(); }

    QSignalSpy textReceived;
    QSignalSpy fileReceived;
    QSignalSpy progress;
    QSignalSpy failed;
};

// Sets only the status and body; every other CannedAnswer field keeps its default until a test
// changes it.
CannedAnswer cannedAnswer(int status, const QByteArray& body) {
    CannedAnswer answer;
    answer.status = status;
    answer.body = body;
    return answer;
}

// Answers every request with the same bytes, head and all: the answers a
// canned one cannot give, with headers of the test's own.
class RawAnswerServer : public QObject {
public:
    // Listens on the loopback address at a port the system picks; if it cannot listen, qFatal
    // stops the whole run instead of letting each test time out.
    explicit RawAnswerServer(const QByteArray& answer) {
        if (!server.listen(QHostAddress::LocalHost))
            qFatal("the raw answer server cannot listen");
        connect(&server, &QTcpServer::newConnection, this, [this, answer] {
            // Takes every queued connection in one go, because one newConnection signal can stand
            // for several sockets.
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                // Ties each socket's lifetime to its connection, so the server never has to track
                // or delete sockets itself.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [socket, answer] {
                    // readyRead can fire before the whole request head has arrived. peek leaves
                    // the bytes in the buffer, so the check repeats on the next readyRead until
                    // the blank line that ends the head is there.
                    if (!socket->peek(socket->bytesAvailable()).contains("\r\n\r\n"))
                        return;
                    // Throws the request away, sends the fixed bytes and closes, so every request,
                    // redirects included, gets the same answer.
                    socket->readAll();
                    socket->write(answer);
                    socket->disconnectFromHost();
                });
            }
        });
    }

    // The port is known only after listen, so each address is built from serverPort.
    QString address(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()) + path;
    }

private:
    QTcpServer server;
};

// A file download into a scratch folder whose file already holds an older
// download, which only a complete new one may replace.
struct FileDownload {
    // The file is written before setFileName, so every test starts with an older download on disk
    // that a failure must leave alone. events is declared after component, so it is built on a
    // component that already exists.
    FileDownload() : events(component) {
        writeFile(path(), "older");
        component.setFileName(path());
    }

    // The file name is fixed, so tests can expect the folder to list exactly "a.lng".
    QString path() const { return folder.filePath(QStringLiteral("a.lng")); }
    // Adds downloadPartSuffix to get the file the component fills while a download runs;
    // fetchesIntoAFileWithProgress checks that its size matches each progress report.
    QString partPath() const { return path() + QLatin1String(downloadPartSuffix); }
    // Lists only files, so a result of just "a.lng" shows that no part file was left behind.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files); }

    // Declared first, so it is destroyed last, after the component, and the folder is still there
    // while the component is torn down.
    QTemporaryDir folder;
    HttpGet component;
    EventCounts events;
};

} // namespace

class HttpGetTest : public QObject {
    Q_OBJECT

private slots:
    // Runs two rounds on one component and waits for each text before the next, so the second
    // request shows that nothing from the first round is reused or cached.
    void sendsItsRequestToTheServerEveryTime() {
        LoopbackHttpServer server;
        server.serve("/tallimo/update2", "1-A-a.lng");
        HttpGet component;
        component.setUserAgent(QLatin1String(programNameAndVersion));
        EventCounts events(component);
        component.setUrl(server.baseAddress() + QStringLiteral("tallimo/update2"));
        for (int round = 1; round <= 2; ++round) {
            component.getText();
            QTRY_COMPARE(events.textReceived.count(), round);
        }
        QCOMPARE(server.requests.size(), 2);
        for (const RecordedRequest& request : server.requests) {
            QCOMPARE(request.method, QByteArray("GET"));
            QCOMPARE(request.path, QByteArray("/tallimo/update2"));
            // programNameAndVersion must give exactly this agent string.
            QCOMPARE(request.headers.value("user-agent"), QByteArray("Tallimo 2.00"));
            QCOMPARE(request.headers.value("accept"), QByteArray("*/*"));
            // Asks for the body uncompressed; judgesTheAnswerHead rejects a gzip answer because of
            // this.
            QCOMPARE(request.headers.value("accept-encoding"), QByteArray("identity"));
        }
    }

    void fetchesTheBodyAsText_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("catalogue") << QByteArray("1-A-a.lng:2-B-b.bmp");
        // The literal is split after \xe7 because a hex escape would otherwise swallow the "a"
        // that follows it as another hex digit.
        QTest::newRow("8-bit bytes as sent") << QByteArray("1-Fran\xe7"
                                                           "ais-f.lng:2-\x80-\x81\xff.bmp\r\n");
        QTest::newRow("one byte") << QByteArray("x");
        // Exactly the 1024-byte limit set below, so the limit is inclusive; one more byte fails in
        // failsOnAnythingButABody.
        QTest::newRow("as large as allowed") << patternBytes(1024);
    }
    void fetchesTheBodyAsText() {
        QFETCH(QByteArray, body);
        LoopbackHttpServer server;
        server.serve("/cat", body);
        HttpGet component;
        component.setSizeLimit(1024);
        EventCounts events(component);
        component.setUrl(server.baseAddress() + QStringLiteral("cat"));
        component.getText();
        QTRY_COMPARE(events.textReceived.count(), 1);
        QCOMPARE(events.textReceived.at(0).at(0).toByteArray(), body);
        // A text fetch reports the body alone, with no progress events.
        QCOMPARE(events.total(), 1);
    }

    void failsOnAnythingButABody_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<QString>("reason");
        // The body is 19 bytes, 9 for each name plus the colon; the server closes after 5 of them,
        // which gives the reason "5 of 19 bytes".
        CannedAnswer cut = cannedAnswer(200, "1-A-a.lng:2-B-b.bmp");
        cut.ending = CannedAnswer::Ending::CloseEarly;
        cut.bodyBytesSent = 5;
        // 4096 bytes with no Content-Length, so the 1024-byte limit can only be found while the
        // body is arriving.
        CannedAnswer streamed = cannedAnswer(200, patternBytes(4096));
        streamed.sendContentLength = false;
        QTest::newRow("not found page")
            << QString() << cannedAnswer(404, "<html>Not found</html>") << "HTTP 404";
        QTest::newRow("server error page") << QString() << cannedAnswer(500, "oops") << "HTTP 500";
        QTest::newRow("empty body")
            << QString() << cannedAnswer(200, "") << "the server sent an empty file";
        QTest::newRow("closed before the announced end")
            << QString() << cut << "the download stopped at 5 of 19 bytes";
        // 1025 bytes is one past the limit, so the announced length alone is enough to refuse it.
        QTest::newRow("announced past the limit")
            << QString() << cannedAnswer(200, patternBytes(1025)) << "larger than 1 KiB";
        QTest::newRow("streamed past the limit") << QString() << streamed << "larger than 1 KiB";
        QTest::newRow("refused") << LoopbackHttpServer::refusingAddress() << CannedAnswer()
                                 << "the connection was refused";
        QTest::newRow("not a web address")
            << QStringLiteral("file:///etc/") << CannedAnswer() << "not a web address";
        QTest::newRow("no host") << QStringLiteral("http:///cat/") << CannedAnswer()
                                 << "not a web address";
    }
    void failsOnAnythingButABody() {
        QFETCH(QString, address);
        QFETCH(CannedAnswer, answer);
        QFETCH(QString, reason);
        LoopbackHttpServer server;
        server.serve("/cat/passwd", answer);
        HttpGet component;
        component.setSizeLimit(1024);
        EventCounts events(component);
        // An empty address column means the loopback server's cat/ folder; any other value
        // replaces the server entirely.
        component.setUrl(
            (address.isEmpty() ? server.baseAddress() + QStringLiteral("cat/") : address) +
            QStringLiteral("passwd"));
        component.getText();
        // The component is busy straight after getText even for addresses it rejects, so every
        // failure, even an early one, arrives later as an event and never during the call.
        QVERIFY(component.isBusy());
        QTRY_COMPARE(events.failed.count(), 1);
        QCOMPARE(events.reason(), reason);
        QCOMPARE(events.total(), 1);
        QVERIFY(!component.isBusy());
    }

    // Listened to, "no such file" is told apart from a failure: an update
    // site without a signed list is not a broken one.
    void reportsAMissingFileWhenAsked_data() {
        // Only 404 and 410 count as a missing file; other error statuses stay failures.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("missing");
        QTest::newRow("404") << 404 << true;
        QTest::newRow("410") << 410 << true;
        QTest::newRow("403") << 403 << false;
        QTest::newRow("500") << 500 << false;
    }
    void reportsAMissingFileWhenAsked() {
        QFETCH(int, status);
        QFETCH(bool, missing);
        LoopbackHttpServer server;
        server.serve("/update2.manifest", cannedAnswer(status, "<html>Sorry</html>"));
        HttpGet component;
        EventCounts events(component);
        QSignalSpy missingEvents(&component, &HttpGet::missing);
        component.setUrl(server.baseAddress() + QStringLiteral("update2.manifest"));
        component.getText();
        // Waits for exactly one outcome: either missing or one of the usual events.
        QTRY_COMPARE(events.total() + missingEvents.count(), 1);
        QCOMPARE(missingEvents.count(), missing ? 1 : 0);
        // A missing file is not also reported as a failure.
        QCOMPARE(events.reason(), missing ? QString() : QStringLiteral("HTTP %1").arg(status));
        QVERIFY(!component.isBusy());
    }

    void fetchesIntoAFileWithProgress() {
        LoopbackHttpServer server;
        // 600 KiB is large enough to arrive in several pieces, which gives several progress
        // reports to check.
        const QByteArray body = patternBytes(600 * 1024);
        server.serve("/big.bmp", body);
        FileDownload download;
        EventCounts& events = download.events;
        // What the folder holds at each piece: the piece so far in the part
        // file, the older file untouched until the new one is whole.
        QList<qint64> partSizes;
        QList<QByteArray> olderFiles;
        // Runs during each progress signal, so it records the part file's size and the target's
        // contents exactly when that piece is reported.
        connect(&download.component, &HttpGet::progress, this, [&] {
            partSizes.append(QFileInfo(download.partPath()).size());
            olderFiles.append(readFile(download.path()));
        });
        download.component.setUrl(server.baseAddress() + QStringLiteral("big.bmp"));
        download.component.getFile();
        QTRY_COMPARE(events.fileReceived.count(), 1);
        QCOMPARE(events.fileReceived.at(0).at(0).toString(), download.path());
        QCOMPARE(events.fileReceived.at(0).at(1).toLongLong(), body.size());
        QCOMPARE(readFile(download.path()), body);
        // The only file left is the target, so the part file has replaced it and was not left next
        // to it.
        QCOMPARE(download.files(), QStringList{"a.lng"});
        QVERIFY(events.progress.count() >= 1);
        qint64 previous = 0;
        for (qsizetype index = 0; index < events.progress.count(); ++index) {
            const QList<QVariant>& progress = events.progress.at(index);
            QCOMPARE(progress.at(0).toLongLong(), body.size());
            // Bytes received must grow strictly with each report, and each report gives the full
            // size as its total.
            QVERIFY(progress.at(1).toLongLong() > previous);
            previous = progress.at(1).toLongLong();
            // The part file already holds every byte reported, so the data is on disk before
            // progress is fired.
            QCOMPARE(partSizes.at(index), previous);
            QCOMPARE(olderFiles.at(index), QByteArray("older"));
        }
        // The last report covers the whole body.
        QCOMPARE(previous, body.size());
        QCOMPARE(events.failed.count(), 0);
    }

    void keepsOnlyTheAnnouncedBytes() {
        LoopbackHttpServer server;
        CannedAnswer longer = cannedAnswer(200, "0123456789");
        // Announces 4 bytes but sends 10; only the first 4 may end up in the file.
        longer.announcedLength = 4;
        server.serve("/a.lng", longer);
        FileDownload download;
        download.component.setUrl(server.baseAddress() + QStringLiteral("a.lng"));
        download.component.getFile();
        // Two events in all, one of them fileReceived.
        QTRY_COMPARE(download.events.total(), qsizetype(2));
        QCOMPARE(download.events.fileReceived.count(), 1);
        QCOMPARE(readFile(download.path()), QByteArray("0123"));
    }

    void fileFailures_data() {
        QTest::addColumn<CannedAnswer>("answer");
        // True for rows where some body bytes arrive before the failure, so progress may already
        // have been reported.
        QTest::addColumn<bool>("progressAllowed");
        QTest::addColumn<QString>("reason");
        CannedAnswer unannounced = cannedAnswer(200, patternBytes(4096));
        unannounced.sendContentLength = false;
        CannedAnswer shorter = cannedAnswer(200, patternBytes(4096));
        shorter.ending = CannedAnswer::Ending::CloseEarly;
        shorter.bodyBytesSent = 1000;
        CannedAnswer announcedMore = cannedAnswer(200, patternBytes(100));
        announcedMore.announcedLength = 200;
        CannedAnswer oversized = cannedAnswer(200, patternBytes(100));
        // One byte past the 64 MiB limit set below; the server stalls after 100 bytes, so the
        // refusal has to come from the announced length and not from counting what arrives.
        oversized.announcedLength = qint64(64) * 1024 * 1024 + 1;
        oversized.ending = CannedAnswer::Ending::Stall;
        oversized.bodyBytesSent = 100;
        QTest::newRow("no Content-Length")
            << unannounced << false << "the server did not announce its length";
        // The reason groups thousands with commas: 1,000 of 4,096.
        QTest::newRow("closed early")
            << shorter << true << "the download stopped at 1,000 of 4,096 bytes";
        QTest::newRow("fewer bytes than announced")
            << announcedMore << true << "the download stopped at 100 of 200 bytes";
        QTest::newRow("announced empty")
            << cannedAnswer(200, "") << false << "the server sent an empty file";
        QTest::newRow("announced past the limit") << oversized << false << "larger than 64 MiB";
        QTest::newRow("not found page")
            << cannedAnswer(404, "<html>Not found</html>") << false << "HTTP 404";
        // 304 with an empty body is still a failure, reported by its status.
        QTest::newRow("redirect page") << cannedAnswer(304, "") << false << "HTTP 304";
    }
    void fileFailures() {
        QFETCH(CannedAnswer, answer);
        QFETCH(bool, progressAllowed);
        QFETCH(QString, reason);
        LoopbackHttpServer server;
        server.serve("/a.lng", answer);
        FileDownload download;
        download.component.setSizeLimit(qint64(64) * 1024 * 1024);
        download.component.setUrl(server.baseAddress() + QStringLiteral("a.lng"));
        download.component.getFile();
        QTRY_COMPARE(download.events.failed.count(), 1);
        QCOMPARE(download.events.reason(), reason);
        QCOMPARE(download.events.fileReceived.count(), 0);
        if (!progressAllowed)
            QCOMPARE(download.events.progress.count(), 0);
        // After any failure the part file is gone and the older file still holds "older".
        QCOMPARE(download.files(), QStringList{"a.lng"});
        QCOMPARE(readFile(download.path()), QByteArray("older"));
    }

    // Answers whose head leaves the body in doubt; a doubt-free one is taken.
    void judgesTheAnswerHead_data() {
        // Each head is given without its "HTTP/1.1 " prefix, its Connection header and its blank
        // line; judgesTheAnswerHead adds them, followed by the 7-byte body "abcdefg".
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QString>("reason");
        QTest::newRow("two different lengths")
            << QByteArray("200 OK\r\nContent-Length: 5\r\nContent-Length: 7")
            << "the server announced two different lengths";
        QTest::newRow("two lengths in one header") << QByteArray("200 OK\r\nContent-Length: 5, 7")
                                                   << "the server announced two different lengths";
        // Repeating the same length leaves no doubt, so the answer is taken.
        QTest::newRow("the same length twice")
            << QByteArray("200 OK\r\nContent-Length: 5\r\nContent-Length: 5") << QString();
        QTest::newRow("compressed without being asked")
            << QByteArray("200 OK\r\nContent-Length: 5\r\nContent-Encoding: gzip")
            << "the server sent it compressed, which was not asked for";
        // The encoding name is compared without regard to case.
        QTest::newRow("identity encoding")
            << QByteArray("200 OK\r\nContent-Length: 5\r\nContent-Encoding: Identity") << QString();
        QTest::newRow("redirect to a local file")
            << QByteArray("302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0")
            << "a redirect to an address that is not allowed";
        // The raw server gives the same redirect to every request, so following it loops until the
        // component's redirect count runs out.
        QTest::newRow("redirect to itself")
            << QByteArray("302 Found\r\nLocation: /a.lng\r\nContent-Length: 0")
            << "too many redirects";
    }
    void judgesTheAnswerHead() {
        QFETCH(QByteArray, head);
        QFETCH(QString, reason);
        RawAnswerServer server("HTTP/1.1 " + head + "\r\nConnection: close\r\n\r\nabcdefg");
        FileDownload download;
        download.component.setUrl(server.address(QStringLiteral("a.lng")));
        download.component.getFile();
        // Waits for either outcome, because rows with an empty reason succeed.
        QTRY_COMPARE(download.events.failed.count() + download.events.fileReceived.count(), 1);
        QCOMPARE(download.events.reason(), reason);
        QCOMPARE(download.files(), QStringList{"a.lng"});
        // An accepted head with Content-Length 5 keeps only "abcde" of the 7 bytes sent.
        QCOMPARE(readFile(download.path()), reason.isEmpty() ? QByteArray("abcde") : "older");
    }

    void refusesADownloadThatDoesNotFit() {
        LoopbackHttpServer server;
        CannedAnswer huge = cannedAnswer(200, patternBytes(100));
        // 2 to the 60th power, 1,152,921,504,606,846,976 bytes, matching the number in the
        // expected reason.
        huge.announcedLength = qint64(1) << 60;
        huge.ending = CannedAnswer::Ending::Stall;
        huge.bodyBytesSent = 100;
        server.serve("/a.lng", huge);
        FileDownload download;
        download.component.setUrl(server.baseAddress() + QStringLiteral("a.lng"));
        download.component.getFile();
        QTRY_COMPARE(download.events.failed.count(), 1);
        // Only the start of the reason is checked, since the rest depends on the machine's free
        // space. No size limit is set here, so the free-space check is the one that refuses.
        QVERIFY2(download.events.reason().startsWith(
                     "not enough free space: 1,152,921,504,606,846,976 bytes needed, "),
                 qPrintable(download.events.reason()));
        QCOMPARE(download.events.total(), 1);
        QCOMPARE(download.files(), QStringList{"a.lng"});
    }

    void failsWhenTheFileCannotBeWritten() {
        QTemporaryDir folder;
        LoopbackHttpServer server;
        server.serve("/a.lng", "pack");
        HttpGet component;
        EventCounts events(component);
        component.setUrl(server.baseAddress() + QStringLiteral("a.lng"));
        // The "missing" subfolder is never created, so the file cannot be written there.
        component.setFileName(folder.filePath("missing/a.lng"));
        component.getFile();
        QTRY_COMPARE(events.failed.count(), 1);
        QVERIFY2(events.reason().startsWith("the download could not be written: "),
                 qPrintable(events.reason()));
        QCOMPARE(events.total(), 1);
    }

    void failsWhenTheServerStalls_data() {
        QTest::addColumn<bool>("toFile");
        QTest::newRow("text") << false;
        QTest::newRow("file") << true;
    }
    // The server sends 100 of 5000 bytes and then goes silent; after a 300 ms stall timeout both
    // text and file fetches must fail with a timeout and leave the older file in place.
    void failsWhenTheServerStalls() {
        QFETCH(bool, toFile);
        LoopbackHttpServer server;
        CannedAnswer stall = cannedAnswer(200, patternBytes(5000));
        stall.ending = CannedAnswer::Ending::Stall;
        stall.bodyBytesSent = 100;
        server.serve("/slow", stall);
        FileDownload download;
        download.component.setStallTimeout(300);
        download.component.setUrl(server.baseAddress() + QStringLiteral("slow"));
        toFile ? download.component.getFile() : download.component.getText();
        QTRY_COMPARE(download.events.failed.count(), 1);
        QCOMPARE(download.events.reason(), QStringLiteral("the connection timed out"));
        QCOMPARE(download.events.fileReceived.count() + download.events.textReceived.count(), 0);
        QCOMPARE(download.files(), QStringList{"a.lng"});
    }

    void reportsNothingAfterAbort_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("waitForProgress");
        QTest::newRow("at once") << QStringLiteral("a.lng") << false;
        QTest::newRow("mid-body") << QStringLiteral("a.lng") << true;
        // Appends "\\bad" to the base address in place of a normal path.
        QTest::newRow("address it cannot use") << QStringLiteral("\\bad") << false;
    }
    void reportsNothingAfterAbort() {
        QFETCH(QString, path);
        QFETCH(bool, waitForProgress);
        LoopbackHttpServer server;
        CannedAnswer stall = cannedAnswer(200, patternBytes(2000));
        stall.ending = CannedAnswer::Ending::Stall;
        stall.bodyBytesSent = 100;
        server.serve("/a.lng", stall);
        FileDownload download;
        // With a 100 ms stall timeout, the 300 ms wait below is long enough for a timeout that
        // abort failed to stop to show up as an extra event.
        download.component.setStallTimeout(100);
        download.component.setUrl(server.baseAddress() + path);
        download.component.getFile();
        if (waitForProgress) {
            QTRY_COMPARE(download.events.progress.count(), 1);
            // The part file exists mid-download, and the files check after abort shows that abort
            // removes it.
            QVERIFY(QFile::exists(download.partPath()));
        }
        download.component.abort();
        QVERIFY(!download.component.isBusy());
        QCOMPARE(download.files(), QStringList{"a.lng"});
        QTest::qWait(300);
        // The one progress event seen before abort is the only one; nothing arrives after abort.
        QCOMPARE(download.events.total(), waitForProgress ? 1 : 0);
        QCOMPARE(readFile(download.path()), QByteArray("older"));
    }

    void abortFromTheProgressEventEndsTheRequest() {
        LoopbackHttpServer server;
        server.serve("/a.lng", patternBytes(2000));
        FileDownload download;
        // abort runs inside the progress signal itself, while the component is still handling that
        // piece.
        connect(&download.component, &HttpGet::progress, &download.component, &HttpGet::abort);
        download.component.setUrl(server.baseAddress() + QStringLiteral("a.lng"));
        download.component.getFile();
        QTRY_COMPARE(download.events.progress.count(), 1);
        // The 2000-byte body would otherwise complete, so this wait gives any late fileReceived or
        // failed time to appear.
        QTest::qWait(100);
        QCOMPARE(download.events.total(), 1);
        QVERIFY(!download.component.isBusy());
        QCOMPARE(download.files(), QStringList{"a.lng"});
    }

    void runsOneRequestAtATime() {
        LoopbackHttpServer server;
        server.serve("/first", "first");
        server.serve("/second", "second");
        HttpGet component;
        EventCounts events(component);
        int requestsFromTheEvent = 0;
        // Tries to start the second request from inside textReceived, while the component is still
        // finishing the first.
        connect(&component, &HttpGet::textReceived, this, [&] {
            component.setUrl(server.baseAddress() + QStringLiteral("second"));
            component.getText();
            ++requestsFromTheEvent;
        });
        component.setUrl(server.baseAddress() + QStringLiteral("first"));
        component.getText();
        component.setUrl(server.baseAddress() + QStringLiteral("second"));
        // Called while the first request is still running; it must start nothing.
        component.getText();
        QTRY_COMPARE(events.textReceived.count(), 1);
        QTest::qWait(100);
        QCOMPARE(events.total(), 1);
        QCOMPARE(requestsFromTheEvent, 1);
        // Neither the overlapping call nor the one made inside the event reached the server.
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(events.textReceived.at(0).at(0).toByteArray(), QByteArray("first"));
        // Once the event has returned, a new call works again and uses the URL set last, the
        // second one.
        component.getText();
        QTRY_COMPARE(events.textReceived.count(), 2);
        QCOMPARE(events.textReceived.at(1).at(0).toByteArray(), QByteArray("second"));
    }
};

TALLIMO_TEST(HttpGetTest)
#include "http_get_test.moc"
