// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/http_get.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Byte i is i * 7 % 251, so shifted, lost or repeated bytes show in a comparison. For example,
// index 40 gives 280 % 251 = 29.
QByteArray patternBytes(qsizetype size) {
    QByteArray bytes(size, '\0');
    for (qsizetype index = 0; index < size; ++index)
        bytes[index] = char(index * 7 % 251);
    return bytes;
}

// The number of events of every kind a component has fired.
struct EventCounts {
    // The spies record only from construction, so each test builds one before starting a request.
    explicit EventCounts(HttpGet& component)
        : textReceived(&component, &HttpGet::textReceived),
          fileReceived(&component, &HttpGet::fileReceived),
          progress(&component, &HttpGet::progress), failed(&component, &HttpGet::failed) {}

    // Tests compare this with the count they expect so that any extra event of any kind fails
    // them.
    qsizetype total() const {
        return textReceived.count() + fileReceived.count() + progress.count() + failed.count();
    }

    QSignalSpy textReceived;
    QSignalSpy fileReceived;
    QSignalSpy progress;
    QSignalSpy failed;
};

// The other CannedAnswer fields keep their defaults.
CannedAnswer cannedAnswer(int status, const QByteArray& body) {
    CannedAnswer answer;
    answer.status = status;
    answer.body = body;
    return answer;
}

} // namespace

// Drives HttpGet against a loopback server. It covers text and file fetches, refused answers,
// stalls, aborts, and one request at a time, counting every event the component fires.
class HttpGetTest : public QObject {
    Q_OBJECT

private slots:
    // Two rounds to the same address must each reach the server, which records two requests with
    // the same headers.
    void sendsItsRequestToTheServerEveryTime() {
        LoopbackHttpServer server;
        server.serve("/tallimo/update2", "1-A-a.lng");
        HttpGet component;
        EventCounts events(component);
        component.setUrl(server.baseAddress() + QStringLiteral("tallimo/update2"));
        for (int round = 1; round <= 2; ++round) {
            component.getText();
            // QTRY_COMPARE runs the event loop until the count reaches the round or its time runs
            // out.
            QTRY_COMPARE(events.textReceived.count(), round);
        }
        QCOMPARE(server.requests.size(), 2);
        for (const RecordedRequest& request : server.requests) {
            QCOMPARE(request.method, QByteArray("GET"));
            QCOMPARE(request.path, QByteArray("/tallimo/update2"));
            QCOMPARE(request.headers.value("user-agent"), QByteArray("Tallimo 2.00"));
            QCOMPARE(request.headers.value("accept"), QByteArray("*/*"));
        }
    }

    void fetchesTheBodyAsText_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("catalogue")
            << QByteArray("1-A-a.lng:2-B-b.bmp") << QStringLiteral("1-A-a.lng:2-B-b.bmp");
        // The literal is split because a hex escape is greedy: "\xe7ais" would read as one longer
        // escape. The byte 0xe7 coming back as 'ç' shows text is read one byte per character.
        QTest::newRow("one byte per character") << QByteArray("1-Fran\xe7"
                                                              "ais-f.lng\r\n")
                                                << QString::fromUtf8("1-Français-f.lng\r\n");
        QTest::newRow("one byte") << QByteArray("x") << QStringLiteral("x");
    }
    void fetchesTheBodyAsText() {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        LoopbackHttpServer server;
        server.serve("/cat", body);
        HttpGet component;
        EventCounts events(component);
        component.setUrl(server.baseAddress() + QStringLiteral("cat"));
        component.getText();
        QTRY_COMPARE(events.textReceived.count(), 1);
        QCOMPARE(events.textReceived.at(0).at(0).toString(), text);
        // One event in all: fetching text sends no progress and no failure.
        QCOMPARE(events.total(), 1);
    }

    void failsOnAnythingButABody_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<CannedAnswer>("answer");
        CannedAnswer cut = cannedAnswer(200, "1-A-a.lng:2-B-b.bmp");
        cut.ending = CannedAnswer::Ending::CloseEarly;
        cut.bodyBytesSent = 5;
        // An empty address column means the row uses the loopback server. Other rows give their
        // own address.
        QTest::newRow("not found page") << QString() << cannedAnswer(404, "<html>Not found</html>");
        QTest::newRow("server error page") << QString() << cannedAnswer(500, "oops");
        QTest::newRow("empty body") << QString() << cannedAnswer(200, "");
        // The answer announces its body but closes after 5 of its bytes.
        QTest::newRow("closed before the announced end") << QString() << cut;
        QTest::newRow("refused") << LoopbackHttpServer::refusingAddress() << CannedAnswer();
        QTest::newRow("not a web address") << QStringLiteral("file:///etc/") << CannedAnswer();
        QTest::newRow("no host") << QStringLiteral("http:///cat/") << CannedAnswer();
    }
    void failsOnAnythingButABody() {
        QFETCH(QString, address);
        QFETCH(CannedAnswer, answer);
        LoopbackHttpServer server;
        server.serve("/cat/passwd", answer);
        HttpGet component;
        EventCounts events(component);
        // The test appends "passwd" to whichever address the row uses, which matches the served
        // /cat/passwd path when the server is used.
        component.setUrl(
            (address.isEmpty() ? server.baseAddress() + QStringLiteral("cat/") : address) +
            QStringLiteral("passwd"));
        component.getText();
        // The request is still running after getText returns, even for addresses that cannot work,
        // so the failure comes later as an event.
        QVERIFY(component.isBusy());
        QTRY_COMPARE(events.failed.count(), 1);
        QCOMPARE(events.total(), 1);
        QVERIFY(!component.isBusy());
    }

    void fetchesIntoAFileWithProgress() {
        QTemporaryDir folder;
        LoopbackHttpServer server;
        const QByteArray body = patternBytes(600 * 1024);
        server.serve("/big.bmp", body);
        // Puts 5 MiB of 'x' where the 600 KiB download goes. The comparison below then shows the
        // old file's tail is not left behind.
        writeOver(folder.filePath("big.bmp"));
        HttpGet component;
        EventCounts events(component);
        component.setUrl(server.baseAddress() + QStringLiteral("big.bmp"));
        component.setFileName(folder.filePath("big.bmp"));
        component.getFile();
        QTRY_COMPARE(events.fileReceived.count(), 1);
        QCOMPARE(events.fileReceived.at(0).at(0).toString(), folder.filePath("big.bmp"));
        // The second argument of fileReceived is the byte count.
        QCOMPARE(events.fileReceived.at(0).at(1).toLongLong(), body.size());
        QCOMPARE(readFile(folder.filePath("big.bmp")), body);
        QVERIFY(events.progress.count() >= 1);
        qint64 previous = 0;
        // Every progress event gives the full size as its total and a received count that strictly
        // grows, ending at the full size.
        for (const QList<QVariant>& progress : events.progress) {
            QCOMPARE(progress.at(0).toLongLong(), body.size());
            QVERIFY(progress.at(1).toLongLong() > previous);
            previous = progress.at(1).toLongLong();
        }
        QCOMPARE(previous, body.size());
        QCOMPARE(events.failed.count(), 0);
    }

    void keepsOnlyTheAnnouncedBytes() {
        QTemporaryDir folder;
        LoopbackHttpServer server;
        CannedAnswer longer = cannedAnswer(200, "0123456789");
        // The body is 10 bytes but only 4 are announced, and the file keeps just "0123".
        longer.announcedLength = 4;
        server.serve("/a.lng", longer);
        HttpGet component;
        EventCounts events(component);
        component.setUrl(server.baseAddress() + QStringLiteral("a.lng"));
        component.setFileName(folder.filePath("a.lng"));
        component.getFile();
        // Two events in all, one of which is fileReceived.
        QTRY_COMPARE(events.total(), qsizetype(2));
        QCOMPARE(events.fileReceived.count(), 1);
        QCOMPARE(readFile(folder.filePath("a.lng")), QByteArray("0123"));
    }

    void fileFailures_data() {
        QTest::addColumn<CannedAnswer>("answer");
        // progressAllowed is true where some bytes arrive before the failure shows, so progress
        // may already have been reported.
        QTest::addColumn<bool>("progressAllowed");
        CannedAnswer unannounced = cannedAnswer(200, patternBytes(4096));
        // A file fetch fails without a Content-Length header, even though the whole body arrives.
        unannounced.sendContentLength = false;
        CannedAnswer shorter = cannedAnswer(200, patternBytes(4096));
        shorter.ending = CannedAnswer::Ending::CloseEarly;
        shorter.bodyBytesSent = 1000;
        CannedAnswer announcedMore = cannedAnswer(200, patternBytes(100));
        announcedMore.announcedLength = 200;
        QTest::newRow("no Content-Length") << unannounced << false;
        QTest::newRow("closed early") << shorter << true;
        QTest::newRow("fewer bytes than announced") << announcedMore << true;
        QTest::newRow("not found page") << cannedAnswer(404, "<html>Not found</html>") << false;
        QTest::newRow("redirect page") << cannedAnswer(304, "") << false;
    }
    void fileFailures() {
        QFETCH(CannedAnswer, answer);
        QFETCH(bool, progressAllowed);
        QTemporaryDir folder;
        LoopbackHttpServer server;
        server.serve("/a.lng", answer);
        HttpGet component;
        EventCounts events(component);
        component.setUrl(server.baseAddress() + QStringLiteral("a.lng"));
        component.setFileName(folder.filePath("a.lng"));
        component.getFile();
        QTRY_COMPARE(events.failed.count(), 1);
        QCOMPARE(events.fileReceived.count(), 0);
        if (!progressAllowed)
            QCOMPARE(events.progress.count(), 0);
        // The target file must not exist after a failed fetch.
        QVERIFY2(!QFile::exists(folder.filePath("a.lng")), "a partial file was left behind");
    }

    void failsWhenTheFileCannotBeWritten() {
        QTemporaryDir folder;
        LoopbackHttpServer server;
        server.serve("/a.lng", "pack");
        HttpGet component;
        EventCounts events(component);
        component.setUrl(server.baseAddress() + QStringLiteral("a.lng"));
        // The folder "missing" is never created, so the file cannot be opened. The failure is the
        // only event.
        component.setFileName(folder.filePath("missing/a.lng"));
        component.getFile();
        QTRY_COMPARE(events.failed.count(), 1);
        QCOMPARE(events.total(), 1);
    }

    void failsWhenTheServerStalls_data() {
        QTest::addColumn<bool>("toFile");
        QTest::newRow("text") << false;
        QTest::newRow("file") << true;
    }
    void failsWhenTheServerStalls() {
        QFETCH(bool, toFile);
        QTemporaryDir folder;
        LoopbackHttpServer server;
        CannedAnswer stall = cannedAnswer(200, patternBytes(5000));
        stall.ending = CannedAnswer::Ending::Stall;
        // 100 of the 5000 bytes are sent, then the server goes quiet. Only the stall timeout can
        // end the request.
        stall.bodyBytesSent = 100;
        server.serve("/slow", stall);
        HttpGet component;
        component.setStallTimeout(300);
        EventCounts events(component);
        component.setUrl(server.baseAddress() + QStringLiteral("slow"));
        component.setFileName(folder.filePath("slow"));
        // The setup is the same for both modes. The file name matters only to getFile.
        toFile ? component.getFile() : component.getText();
        QTRY_COMPARE(events.failed.count(), 1);
        QCOMPARE(events.fileReceived.count() + events.textReceived.count(), 0);
    }

    void reportsNothingAfterAbort_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("waitForProgress");
        QTest::newRow("at once") << QStringLiteral("a.lng") << false;
        QTest::newRow("mid-body") << QStringLiteral("a.lng") << true;
        QTest::newRow("address it cannot use") << QStringLiteral("\\bad") << false;
    }
    void reportsNothingAfterAbort() {
        QFETCH(QString, path);
        QFETCH(bool, waitForProgress);
        QTemporaryDir folder;
        LoopbackHttpServer server;
        CannedAnswer stall = cannedAnswer(200, patternBytes(2000));
        stall.ending = CannedAnswer::Ending::Stall;
        stall.bodyBytesSent = 100;
        server.serve("/a.lng", stall);
        HttpGet component;
        // The stall timeout is shorter than the 300 ms wait below. If abort did not end the
        // request, a failure would arrive within that wait.
        component.setStallTimeout(100);
        EventCounts events(component);
        component.setUrl(server.baseAddress() + path);
        component.setFileName(folder.filePath("a.lng"));
        component.getFile();
        if (waitForProgress)
            QTRY_COMPARE(events.progress.count(), 1);
        component.abort();
        QVERIFY(!component.isBusy());
        QTest::qWait(300);
        // Only a progress event reported before the abort may be counted.
        QCOMPARE(events.total(), waitForProgress ? 1 : 0);
    }

    void abortFromTheProgressEventEndsTheRequest() {
        QTemporaryDir folder;
        LoopbackHttpServer server;
        server.serve("/a.lng", patternBytes(2000));
        HttpGet component;
        EventCounts events(component);
        // abort runs inside the first progress event itself.
        connect(&component, &HttpGet::progress, &component, &HttpGet::abort);
        component.setUrl(server.baseAddress() + QStringLiteral("a.lng"));
        component.setFileName(folder.filePath("a.lng"));
        component.getFile();
        QTRY_COMPARE(events.progress.count(), 1);
        QTest::qWait(100);
        // Nothing follows the progress event in which abort ran.
        QCOMPARE(events.total(), 1);
        QVERIFY(!component.isBusy());
    }

    void runsOneRequestAtATime() {
        LoopbackHttpServer server;
        server.serve("/first", "first");
        server.serve("/second", "second");
        HttpGet component;
        EventCounts events(component);
        int requestsFromTheEvent = 0;
        // Starts another request from inside the textReceived event. The server's count below
        // shows it is not sent.
        connect(&component, &HttpGet::textReceived, this, [&] {
            component.setUrl(server.baseAddress() + QStringLiteral("second"));
            component.getText();
            ++requestsFromTheEvent;
        });
        component.setUrl(server.baseAddress() + QStringLiteral("first"));
        component.getText();
        component.setUrl(server.baseAddress() + QStringLiteral("second"));
        // Issued while the first request runs, so it is ignored, and the running request keeps the
        // "first" address.
        component.getText();
        QTRY_COMPARE(events.textReceived.count(), 1);
        QTest::qWait(100);
        QCOMPARE(events.total(), 1);
        QCOMPARE(requestsFromTheEvent, 1);
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(events.textReceived.at(0).at(0).toString(), QStringLiteral("first"));
        // The address set earlier still points at "second". Once idle, getText fetches it.
        component.getText();
        QTRY_COMPARE(events.textReceived.count(), 2);
        QCOMPARE(events.textReceived.at(1).at(0).toString(), QStringLiteral("second"));
    }

private:
    // The file is longer than the 600 KiB download, so any leftover bytes would show.
    static void writeOver(const QString& path) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(5 * 1024 * 1024, 'x'));
    }
};

TALLIMO_TEST(HttpGetTest)
#include "http_get_test.moc"
