// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/update_window.h"

#include "core/error.h"
#include "core/language_lines.h"
#include "core/update/update_catalogue.h"
#include "core/update/update_locations.h"
#include "platform/button_glyphs.h"
#include "platform/clip_player.h"
#include "platform/handler.h"
#include "platform/http_get.h"
#include "platform/platform.h"
#include "platform/program_look.h"
#include "platform/timers.h"
#include "platform/window_frame.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace {

constexpr int clientWidth = 280;
constexpr int clientHeight = 144;
constexpr int stepTextWidth = 208;
constexpr int updateListItemHeight = 13;
constexpr int firstClipFrame = 1;
constexpr int lastClipFrame = 45;
constexpr int connectTickMilliseconds = 200;
constexpr int nextDownloadMilliseconds = 1;
constexpr int timeoutTicks = 100;
constexpr unsigned long listingPauseMilliseconds = 500;

const QString languagePackKind = QStringLiteral("1");
const QString backgroundKind = QStringLiteral("2");
const QString catalogueName = QStringLiteral("update2");
const QString installCaption = QStringLiteral("Update");
const QString builtInIntroduction = QStringLiteral(
    "Tallimo has the ability of connecting to our web server and checking the availability of "
    "updates. Please click Next and wait for the process of downloading. Be sure you are "
    "connected to internet.");

void makeTickableItem(QListWidgetItem& item, Qt::ItemFlags flags, Qt::CheckState state) {
    item.setFlags(flags | Qt::ItemIsUserCheckable);
    item.setCheckState(state);
    item.setSizeHint(QSize(0, updateListItemHeight));
}

// A downloaded pack replaces the program's texts only when it has all of them;
// a short one would leave the windows unlabelled at every start.
void checkLanguagePack(const QString& path) {
    LanguageLines pack;
    pack.load(path);
    if (pack.count() < linesOfACompletePack)
        throw TallimoError::listIndexOutOfBounds(pack.count());
}

} // namespace

UpdateFolders UpdateFolders::standard() {
    return {programFolder(), downloadFolder()};
}

UpdateWindow::UpdateWindow(ProgramLook& look, QWidget* parent)
    : UpdateWindow(look, UpdateFolders::standard(), parent) {}

UpdateWindow::UpdateWindow(ProgramLook& look, const UpdateFolders& folders, QWidget* parent)
    : QDialog(parent), look(look), lines(look.lines()), folders(folders) {
    setObjectName(QStringLiteral("updateWindow"));
    createControls();
    connectHandlers();
    runHandler([this] { onCreate(); });
}

void UpdateWindow::createControls() {
    makeFixedDialog(*this, clientWidth, clientHeight);

    clipFrame = new QFrame(this);
    clipFrame->setObjectName(QStringLiteral("clipFrame"));
    clipFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    clipFrame->setGeometry(8, 8, 51, 51);

    clip = new ClipPlayer(this);
    clip->setObjectName(QStringLiteral("clip"));
    clip->setGeometry(9, 9, 48, 48);

    stepText = new QLabel(this);
    stepText->setObjectName(QStringLiteral("stepText"));
    stepText->setWordWrap(true);
    stepText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    stepText->move(64, 8);

    updateList = new QListWidget(this);
    updateList->setObjectName(QStringLiteral("updateList"));
    updateList->setGeometry(64, 24, 209, 81);
    updateList->setUniformItemSizes(true);
    updateList->hide();

    byteCounts = new QLabel(this);
    byteCounts->setObjectName(QStringLiteral("byteCounts"));
    byteCounts->move(64, 72);

    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setGeometry(64, 88, 208, 16);
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
    progressBar->hide();

    backButton = new QPushButton(this);
    backButton->setObjectName(QStringLiteral("backButton"));
    backButton->setGeometry(64, 112, 65, 25);
    backButton->setAutoDefault(false);
    backButton->setEnabled(false);

    nextButton = new QPushButton(this);
    nextButton->setObjectName(QStringLiteral("nextButton"));
    nextButton->setGeometry(136, 112, 65, 25);
    nextButton->setDefault(true);

    cancelButton = new QPushButton(this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(208, 112, 65, 25);
    cancelButton->setAutoDefault(false);
    cancelButton->setIcon(cancelGlyph());

    connectTimer = new QTimer(this);
    connectTimer->setObjectName(QStringLiteral("connectTimer"));
    setRepeatingInterval(*connectTimer, connectTickMilliseconds);

    nextDownloadTimer = new QTimer(this);
    nextDownloadTimer->setObjectName(QStringLiteral("nextDownloadTimer"));
    nextDownloadTimer->setSingleShot(true);
    nextDownloadTimer->setInterval(nextDownloadMilliseconds);

    catalogueRequest = new HttpGet(this);
    catalogueRequest->setObjectName(QStringLiteral("catalogueRequest"));
    itemDownload = new HttpGet(this);
    itemDownload->setObjectName(QStringLiteral("itemDownload"));

    centreOnScreen(*this);
}

void UpdateWindow::connectHandlers() {
    connectHandler(backButton, &QPushButton::clicked, this, &UpdateWindow::onBackClicked);
    connectHandler(nextButton, &QPushButton::clicked, this, &UpdateWindow::onNextClicked);
    connectHandler(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connectHandler(connectTimer, &QTimer::timeout, this, &UpdateWindow::onConnectTick);
    connectHandler(nextDownloadTimer, &QTimer::timeout, this, &UpdateWindow::startNextDownload);
    connectHandler(updateList, &QListWidget::itemChanged, this, &UpdateWindow::onUpdateTicked);
    connectHandler(catalogueRequest, &HttpGet::textReceived, this,
                   &UpdateWindow::onCatalogueReceived);
    connectHandler(catalogueRequest, &HttpGet::failed, this, &UpdateWindow::onConnectionError);
    connectHandler(itemDownload, &HttpGet::progress, this, &UpdateWindow::onDownloadProgress);
    connectHandler(itemDownload, &HttpGet::fileReceived, this, &UpdateWindow::onDownloadDone);
    connectHandler(itemDownload, &HttpGet::failed, this, &UpdateWindow::onConnectionError);
}

void UpdateWindow::onCreate() {
    clip->setFileName(programFile(folders.program, QStringLiteral("update.avi")));
    ticks = 0;
    step = Connect;
    entries.clear();
    setWindowTitle(lines.text(LanguageLine::CheckForUpdates));
    setStepText(lines.text(LanguageLine::UpdateIntroduction));
    backButton->setText(QStringLiteral("<<< ") + lines.text(LanguageLine::UpdateBack));
    nextButton->setText(lines.text(LanguageLine::UpdateNext) + QStringLiteral(" >>>"));
    cancelButton->setText(lines.text(LanguageLine::Cancel));
}

// However the window closes, nothing it started may report to it afterwards.
void UpdateWindow::done(int result) {
    if (!closed) {
        closed = true;
        runHandler([this] { onClose(); });
    }
    QDialog::done(result);
}

void UpdateWindow::onClose() {
    connectTimer->stop();
    nextDownloadTimer->stop();
    clip->stop();
    ticks = 0;
    catalogueRequest->abort();
    itemDownload->abort();
}

void UpdateWindow::setStepText(const QString& text) {
    stepText->setText(text);
    stepText->resize(stepTextWidth, stepText->heightForWidth(stepTextWidth));
}

void UpdateWindow::onNextClicked() {
    switch (step) {
    case Connect:
        startConnecting();
        break;
    case Download:
        startDownloads();
        break;
    case Install:
        installDownloads();
        break;
    default:
        accept();
        break;
    }
}

void UpdateWindow::startConnecting() {
    entries.clear();
    updateList->clear();
    catalogueRequest->abort();
    setStepText(lines.text(LanguageLine::Connecting));
    backButton->setEnabled(true);
    nextButton->setEnabled(false);
    progressBar->show();
    clip->play(firstClipFrame, lastClipFrame);
    connectTimer->start();
}

void UpdateWindow::onConnectTick() {
    if (ticks == 0) {
        ticks = 1;
        progressBar->setValue(ticks);
        catalogueRequest->setUrl(updateBaseAddress(settings) + catalogueName);
        catalogueRequest->getText();
    } else if (ticks == timeoutTicks) {
        onConnectionError();
    } else {
        ++ticks;
        progressBar->setValue(ticks);
    }
}

void UpdateWindow::onBackClicked() {
    if (step != Connect)
        return;
    connectTimer->stop();
    clip->stop();
    ticks = 0;
    catalogueRequest->abort();
    setStepText(builtInIntroduction);
    progressBar->setValue(0);
    progressBar->hide();
    backButton->setEnabled(false);
    nextButton->setEnabled(true);
}

void UpdateWindow::onConnectionError() {
    connectTimer->stop();
    Platform::instance().beep();
    step = Connect;
    byteCounts->clear();
    catalogueRequest->abort();
    itemDownload->abort();
    progressBar->setValue(0);
    clip->stop();
    setStepText(lines.text(LanguageLine::ConnectionFailed));
    backButton->setEnabled(false);
    nextButton->setEnabled(true);
    ticks = 0;
}

void UpdateWindow::onCatalogueReceived(const QString& catalogue) {
    connectTimer->stop();
    progressBar->setValue(100);
    // The full bar stays in sight a moment before the list replaces it.
    progressBar->repaint();
    QThread::msleep(listingPauseMilliseconds);
    arrangeUpdates(catalogue);
    listCatalogue();
}

void UpdateWindow::arrangeUpdates(const QString& catalogue) {
    entries = ::arrangeUpdates(catalogue, [this](const QString& name, const QString& fileName) {
        return isInstalledItem(settings, folders.program, name, fileName);
    });
}

void UpdateWindow::listCatalogue() {
    const QSignalBlocker quiet(updateList);
    updateList->clear();
    QStringList names;
    names.reserve(entries.size());
    for (const QString& entry : entries)
        names.append(entryField(entry, 2));
    updateList->addItems(names);
    for (int index = 0; index < updateList->count(); ++index)
        makeTickableItem(*updateList->item(index), Qt::ItemIsEnabled, Qt::Checked);
    clip->stop();
    progressBar->setValue(0);
    progressBar->hide();
    backButton->setEnabled(false);
    nextButton->setEnabled(true);
    updateList->setEnabled(true);
    updateList->show();
    step = Download;
    setStepText(lines.text(LanguageLine::ChooseUpdates));
    if (updateList->count() > 0)
        return;
    makeTickableItem(*new QListWidgetItem(lines.text(LanguageLine::NothingNew), updateList),
                     Qt::NoItemFlags, Qt::Unchecked);
    updateList->setEnabled(false);
    step = Close;
    nextButton->setText(lines.text(LanguageLine::Close));
    cancelButton->hide();
}

void UpdateWindow::onUpdateTicked() {
    for (int index = 0; index < updateList->count(); ++index) {
        if (updateList->item(index)->checkState() == Qt::Checked) {
            step = Download;
            nextButton->setText(lines.text(LanguageLine::Next) + QStringLiteral(" >>>"));
            cancelButton->show();
            return;
        }
    }
    step = Close;
    nextButton->setText(lines.text(LanguageLine::Close));
    cancelButton->hide();
}

void UpdateWindow::startDownloads() {
    for (qsizetype index = entries.size() - 1; index >= 0; --index) {
        const QListWidgetItem* item = updateList->item(int(index));
        if (!item || item->checkState() != Qt::Checked)
            entries.removeAt(index);
    }
    downloadedCount = 0;
    if (!entries.isEmpty())
        download(entries.first());
}

void UpdateWindow::download(const QString& entry) {
    const QString fileName = entryField(entry, 3);
    itemDownload->setUrl(updateItemAddress(settings, fileName));
    itemDownload->setFileName(downloadedFile(fileName));
    updateList->hide();
    setStepText(lines.text(LanguageLine::Downloading) + QStringLiteral(": ") +
                entryField(entry, 2) + QStringLiteral("..."));
    backButton->setEnabled(false);
    nextButton->setEnabled(false);
    progressBar->setValue(0);
    progressBar->show();
    clip->play(firstClipFrame, lastClipFrame);
    if (folders.download.isEmpty()) {
        onConnectionError();
        return;
    }
    itemDownload->getFile();
}

void UpdateWindow::onDownloadProgress(qint64 totalSize, qint64 received) {
    if (totalSize > 0)
        progressBar->setValue(int(received * 100 / totalSize));
    byteCounts->setText(lines.text(LanguageLine::Downloaded) + QStringLiteral(": ") +
                        QString::number(received) + QLatin1Char(' ') +
                        lines.text(LanguageLine::TotalSize) + QStringLiteral(": ") +
                        QString::number(totalSize));
    if (received == totalSize)
        byteCounts->clear();
    byteCounts->adjustSize();
}

void UpdateWindow::onDownloadDone() {
    ++downloadedCount;
    nextDownloadTimer->start();
}

// The next download starts here, once the finished one's event has returned:
// the download component ignores a request made from inside that event.
void UpdateWindow::startNextDownload() {
    nextDownloadTimer->stop();
    if (downloadedCount < entries.size()) {
        download(entries.at(downloadedCount));
        return;
    }
    finishDownloads();
}

void UpdateWindow::finishDownloads() {
    clip->stop();
    setStepText(lines.text(LanguageLine::DownloadsDone));
    progressBar->setValue(0);
    progressBar->hide();
    byteCounts->clear();
    nextButton->setText(lines.text(LanguageLine::Finish) + QStringLiteral("..."));
    nextButton->setEnabled(true);
    step = Install;
}

void UpdateWindow::installDownloads() {
    for (const QString& entry : entries)
        installItem(entry);
    accept();
}

void UpdateWindow::installItem(const QString& entry) {
    const QString kind = entryField(entry, 1);
    const bool languagePack = kind == languagePackKind;
    if (!languagePack && kind != backgroundKind)
        return;
    const QString name = entryField(entry, 2);
    const QString fileName = entryField(entry, 3);
    const QString question = lines.text(LanguageLine::InstallQuestion) + QStringLiteral(": ") +
                             name + QChar(13) + lines.text(LanguageLine::InstallQuestionSecondLine);
    if (!Platform::instance().askYesNo(installCaption, question)) {
        QFile::remove(downloadedFile(fileName));
        return;
    }
    const QString target = installedFile(fileName);
    // A file of that name already in the program folder is kept and used.
    const bool moved = QFile::rename(downloadedFile(fileName), target);
    try {
        if (languagePack)
            checkLanguagePack(target);
        else
            look.loadBackground(target);
    } catch (const TallimoError&) {
        // The settings keep pointing at what works; a broken file that this
        // install brought in goes again, so a mended one can take its place.
        if (moved)
            QFile::remove(target);
        throw;
    }
    if (languagePack) {
        settings.setFilePath(FileSetting::LanguagePack, target);
        look.loadLanguagePack(target);
    } else {
        settings.setFilePath(FileSetting::BackgroundImage, target);
    }
    settings.markInstalled(name);
}

QString UpdateWindow::downloadedFile(const QString& fileName) const {
    return programFile(folders.download, fileName);
}

QString UpdateWindow::installedFile(const QString& fileName) const {
    return programFile(folders.program, fileName);
}
