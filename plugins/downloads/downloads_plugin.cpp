// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/downloader.h"
#include "plugins/downloads/http_get.h"

// Hands out HTTP downloads, each an HttpGet whose signals become the events
// the program asked for.
class DownloadsPlugin : public QObject, public Downloader {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TALLIMO_DOWNLOADER_ID)
    Q_INTERFACES(Downloader)

public:
    HttpDownload* makeDownload(QObject* owner, const QString& name, const QString& userAgent,
                               DownloadEvents events) override {
        // Made a child of `owner`, so it is deleted with it; the caller gets it back through its
        // HttpDownload interface.
        auto* download = new HttpGet(owner);
        download->setObjectName(name);
        download->setUserAgent(userAgent);
        // Each handler has the download as its context, so it is not called once the download is
        // deleted.
        connect(download, &HttpGet::textReceived, download, events.textReceived);
        connect(download, &HttpGet::fileReceived, download, events.fileReceived);
        connect(download, &HttpGet::progress, download, events.progress);
        connect(download, &HttpGet::failed, download, events.failed);
        // Left unconnected when unset, so HttpGet, finding nothing listening to missing, reports a
        // 404 or 410 through failed.
        if (events.missing)
            connect(download, &HttpGet::missing, download, events.missing);
        return download;
    }
};

#include "downloads_plugin.moc"
