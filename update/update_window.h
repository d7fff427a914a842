// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class ClipPlayer;
class LanguageLines;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QTimer;
class ProgramLook;
class HttpGet;

// Where the update window finds installed items and stages its downloads.
struct UpdateFolders {
    QString program;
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

    // Handlers; each runs through the error box wrapper when Qt calls it. The
    // timer and network handlers are public so that a test can step them.
    void onCreate();
    void onClose();
    void onBackClicked();
    void onNextClicked();
    void onConnectTick();
    void startNextDownload();
    void onCatalogueReceived(const QString& catalogue);
    void onDownloadProgress(qint64 totalSize, qint64 received);
    void onDownloadDone();
    void onUpdateTicked();
    void onConnectionError();

    Step currentStep() const { return step; }
    const QStringList& catalogueEntries() const { return entries; }
    qint32 connectTicks() const { return ticks; }

public slots:
    void done(int result) override;

private:
    void createControls();
    void connectHandlers();
    void setStepText(const QString& text);
    void startConnecting();
    void arrangeUpdates(const QString& catalogue);
    void listCatalogue();
    void startDownloads();
    void download(const QString& entry);
    void finishDownloads();
    void installDownloads();
    void installItem(const QString& entry);
    QString downloadedFile(const QString& fileName) const;
    QString installedFile(const QString& fileName) const;

    ProgramLook& look;
    Settings settings;
    const LanguageLines& lines;
    UpdateFolders folders;
    bool closed = false;

    Step step = Connect;
    // The catalogue entries on offer; once the downloads start, only the
    // ticked ones, in catalogue order.
    QStringList entries;
    // Ticks of the connect timer since the catalogue was asked for.
    qint32 ticks = 0;
    qint64 downloadedCount = 0;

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
    QTimer* nextDownloadTimer = nullptr;
    HttpGet* catalogueRequest = nullptr;
    HttpGet* itemDownload = nullptr;
};
