// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/language/language_lines.h"
#include "core/settings/settings.h"
#include "core/update/update_catalogue.h"
#include "plugins/downloader.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <optional>

class ClipPlayer;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QTimer;
class ProgramLook;

// Where the update window reads its clip, finds and puts installed items,
// and stages its downloads.
struct UpdateFolders {
    // The program's default files.
    QString program;
    // Made when the first item is installed.
    QString installed;
    // Empty when no download folder could be made.
    QString download;

    static UpdateFolders standard();
};

// The update window: a wizard that fetches the update catalogue, lists what
// is new, downloads the chosen items and installs them into the program.
class UpdateWindow : public QDialog {
    Q_OBJECT

public:
    explicit UpdateWindow(ProgramLook& look, QWidget* parent = nullptr);
    UpdateWindow(ProgramLook& look, const UpdateFolders& folders, QWidget* parent = nullptr);

    // What Next does: 1 connect, 2 download, 3 install, 4 close.
    enum Step : qint16 { Connect = 1, Download = 2, Install = 3, Close = 4 };
    Q_ENUM(Step)

    Step currentStep() const { return step; }
    const QList<CatalogueEntry>& catalogueEntries() const { return entries; }
    qint32 connectTicks() const { return ticks; }

public slots:
    void done(int result) override;

private:
    // Handlers; each runs through the error box wrapper when Qt calls it.
    void onCreate();
    void onClose();
    void onBackClicked();
    void onNextClicked();
    void onConnectTick();
    void onCatalogueReceived(const QByteArray& catalogue);
    void onCatalogueFailed(const QString& reason);
    void onManifestReceived(const QByteArray& manifest);
    void onManifestMissing();
    void onManifestFailed(const QString& reason);
    void onSignatureReceived(const QByteArray& signature);
    void onSignatureMissing();
    void onSignatureFailed(const QString& reason);
    void listCatalogue();
    void startNextDownload();
    void onDownloadProgress(qint64 totalSize, qint64 received);
    void showDownloadProgress();
    void onDownloadDone();
    void onDownloadFailed(const QString& reason);
    void onUpdateTicked();

    void createControls();
    void createDownloads();
    void connectHandlers();
    void setStepText(const QString& text);
    void removePartFiles();
    void startConnecting();
    void stopListRequests();
    void goBackToTheStart();
    // The address of a file of the site's list: the catalogue, the signed
    // list and its signature.
    QString listFileAddress(const QString& fileName) const;
    void failConnection(const QString& address, const QString& reason);
    void showErrorSoon(const QString& text, const QString& details);
    void refuseSite(LanguageLine line, const QString& detail);
    void showFullBarBeforeListing();
    void fetchListFile(HttpDownload& request, const char* fileName);
    void arrangeUpdates();
    void startDownloads();
    void download(const CatalogueEntry& entry);
    void finishDownloads();
    void installDownloads();
    void installItem(const CatalogueEntry& entry);
    QString install(const CatalogueEntry& entry);
    QString downloadedFile(const QString& fileName) const;
    QString installedFile(const QString& fileName) const;

    ProgramLook& look;
    Settings settings;
    const LanguageLines& lines;
    UpdateFolders folders;
    bool closed = false;

    Step step = Connect;
    // The catalogue's bytes, from its arrival until it is listed.
    QByteArray receivedCatalogue;
    // The site's signed list while its signature is fetched.
    QByteArray receivedManifest;
    // The signed list once its signature is verified; none for a site that
    // publishes none.
    std::optional<UpdateManifest> signedList;
    // The catalogue entries on offer; once the downloads start, only the
    // ticked ones, in catalogue order.
    QList<CatalogueEntry> entries;
    // Ticks of the connect timer since the catalogue was asked for.
    qint32 ticks = 0;
    // The downloads done, which is also the index of the one under way.
    qsizetype downloadedCount = 0;
    // The latest progress of the download, shown at the next progress tick.
    qint64 downloadSize = 0;
    qint64 downloadReceived = 0;

    QFrame* clipFrame = nullptr;
    ClipPlayer* clip = nullptr;
    QLabel* stepText = nullptr;
    QListWidget* updateList = nullptr;
    QLabel* byteCounts = nullptr;
    QProgressBar* progressBar = nullptr;
    QPushButton* backButton = nullptr;
    QPushButton* nextButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QTimer* connectTimer = nullptr;
    QTimer* listingTimer = nullptr;
    QTimer* progressTimer = nullptr;
    QTimer* nextDownloadTimer = nullptr;
    // Without the downloads plugin the window says why, and its requests do
    // nothing.
    class UnavailableDownload final : public HttpDownload {
    public:
        void setUrl(const QString&) override {}
        void setFileName(const QString&) override {}
        void setSizeLimit(qint64) override {}
        void getText() override {}
        void getFile() override {}
        void abort() override {}
        bool isBusy() const override { return false; }
    };
    UnavailableDownload unavailableDownload;
    QString downloadsRefusal;
    HttpDownload* catalogueRequest = nullptr;
    HttpDownload* manifestRequest = nullptr;
    HttpDownload* signatureRequest = nullptr;
    HttpDownload* itemDownload = nullptr;
};
