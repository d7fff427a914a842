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

    void FormCreate();
    void FormClose();
    void Button1Click();
    void Button2Click();
    void Timer1Timer();
    void Timer2Timer();
    void HTTPGet1DoneString(const QString& result);
    void HTTPGet2Progress(qint64 totalSize, qint64 readed);
    void HTTPGet2DoneFile();
    void CheckListBox1ClickCheck();
    void ConnectionError();
    void arrangeUpdates(const QString& catalogue);
    void DownloadIt(const QString& entry);

    // Window state shared by the handlers.
    qint16 UpdateStep = Connect;
    QStringList CatalogueEntries;
    qint32 ConnectTicks = 0;
    qint64 DownloadedCount = 0;

public slots:
    void done(int result) override;

private:
    void createControls();
    void connectHandlers();
    void setStepText(const QString& text);
    void startConnecting();
    void listCatalogue();
    void startDownloads();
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

    QFrame* Bevel1 = nullptr;
    ClipPlayer* Animate1 = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    HttpGet* HTTPGet1 = nullptr;
    HttpGet* HTTPGet2 = nullptr;
};
