// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QtPlugin>
#include <functional>

class QObject;

// Added to a file's name while its download is under way.
constexpr char downloadPartSuffix[] = ".part";

// What a download reports, each as one event on the GUI thread.
struct DownloadEvents {
    std::function<void(const QByteArray& text)> textReceived;
    std::function<void(const QString& fileName, qint64 fileSize)> fileReceived;
    std::function<void(qint64 totalSize, qint64 received)> progress;
    // Why the request failed, in plain words for the error box: "HTTP 404",
    // "the connection timed out", "larger than 64 MiB".
    std::function<void(const QString& reason)> failed;
    // The server answered that it has no such file (HTTP 404 or 410). When
    // unset, that is reported through `failed` like any other failure.
    std::function<void()> missing;
};

// One HTTP download: fetches its address as 8-bit text or into a file. It
// runs one request at a time; a request made while the previous one (its
// completion event included) has not ended is ignored.
class HttpDownload {
public:
    virtual ~HttpDownload() = default;
    // The address the next request fetches.
    virtual void setUrl(const QString& url) = 0;
    // The file the next file request writes.
    virtual void setFileName(const QString& fileName) = 0;
    // The largest body a request takes, announced or received; a larger one
    // fails, and a file request fails before writing anything.
    virtual void setSizeLimit(qint64 bytes) = 0;
    // The whole body, the server's bytes as they came.
    virtual void getText() = 0;
    // The body goes into the file with downloadPartSuffix added, which takes
    // the file's own name only once every announced byte has arrived. A
    // request that fails or is aborted leaves no part file behind.
    virtual void getFile() = 0;
    // Stops the running request; no event follows for it.
    virtual void abort() = 0;
    virtual bool isBusy() const = 0;
};

// Makes downloads. Loaded as a plugin, so that starting the program does not
// load the network library: the update window does.
class Downloader {
public:
    virtual ~Downloader() = default;
    // A download owned by `owner` (deleted with it), named `name` among its
    // children, that sends `userAgent` and reports through `events`.
    virtual HttpDownload* makeDownload(QObject* owner, const QString& name,
                                       const QString& userAgent, DownloadEvents events) = 0;
};

// The version after the slash changes with every change to the classes above,
// so a plugin built against another one is refused rather than called.
#define TALLIMO_DOWNLOADER_ID "org.tallimo.Downloader/2"
Q_DECLARE_INTERFACE(Downloader, TALLIMO_DOWNLOADER_ID)
