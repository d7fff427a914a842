// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/update_window.h"

#include "core/error.h"
#include "core/language/language_lines.h"
#include "core/settings/program_version.h"
#include "core/update/update_checks.h"
#include "core/update/update_locations.h"
#include "core/update/update_manifest.h"
#include "core/update/update_signature.h"
#include "platform/bitmap.h"
#include "platform/button_glyphs.h"
#include "platform/clip_player.h"
#include "platform/handler.h"
#include "platform/platform.h"
#include "platform/plugins.h"
#include "platform/program_look.h"
#include "platform/text_fit.h"
#include "platform/timers.h"
#include "platform/window_frame.h"
#include "plugins/downloader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

// The fixed client area, in pixels; every rectangle below is placed inside these 280 by 144.
constexpr int clientWidth = 280;
// The space kept between the window's edge and what it shows.
constexpr int windowMargin = 8;
constexpr int clientHeight = 144;
// The 51-pixel frame around the clip; the clip's own 48-pixel rectangle sits one pixel inside it.
constexpr QRect clipFrameRect(windowMargin, windowMargin, 51, 51);
// One pixel inside the clip's frame.
constexpr QRect clipRect(9, 9, 48, 48);
// The step's text, the list, the progress and the buttons stand right of the clip.
constexpr int contentLeft = 64;
// 208 = 280 - 64 - 8, so the step text runs from contentLeft to the right margin.
constexpr int stepTextWidth = 208;
constexpr QPoint stepTextPlace(contentLeft, windowMargin);
// The list and the byte counts overlap in place, but the list is hidden while a download shows its
// counts.
constexpr QRect updateListRect(contentLeft, 24, 209, 81);
constexpr QPoint byteCountsPlace(contentLeft, 72);
constexpr QRect progressBarRect(contentLeft, 88, stepTextWidth, 16);
constexpr int buttonRowTop = 112;
constexpr QSize buttonSize(65, 25);
constexpr QRect backButtonRect(QPoint(contentLeft, buttonRowTop), buttonSize);
constexpr QRect nextButtonRect(QPoint(136, buttonRowTop), buttonSize);
constexpr QRect cancelButtonRect(QPoint(208, buttonRowTop), buttonSize);
// Rows are kept to 13 pixels, so several items fit in the 81-pixel list.
constexpr int updateListItemHeight = 13;
// The clip plays frames 1 to 45 while connecting and while downloading.
constexpr int firstClipFrame = 1;
constexpr int lastClipFrame = 45;
// The connection gives up after 100 ticks of 200 ms, about 20 seconds after the first tick.
constexpr int connectTickMilliseconds = 200;
// One millisecond is enough: what matters is that the next download starts from the event loop,
// not how long it waits.
constexpr int nextDownloadMilliseconds = 1;
constexpr int timeoutTicks = 100;
constexpr int listingPauseMilliseconds = 500;
// Relabelling at every piece that arrives would cost more than the download.
constexpr int progressTickMilliseconds = 33;

// The catalogue is fetched under this bare name, and a signed list must name it under the same
// name for the catalogue to be accepted.
const QString catalogueName = QStringLiteral("update2");
const QString installCaption = QStringLiteral("Update");
const QString builtInIntroduction = QStringLiteral(
    "Tallimo has the ability of connecting to our web server and checking the availability of "
    "updates. Please click Next and wait for the process of downloading. Be sure you are "
    "connected to internet.");

// Items are made tickable here and kept 13 pixels high. For the "nothing new" line, listCatalogue
// passes no flags, so it shows a box that cannot be ticked.
void makeTickableItem(QListWidgetItem& item, Qt::ItemFlags flags, Qt::CheckState state) {
    item.setFlags(flags | Qt::ItemIsUserCheckable);
    item.setCheckState(state);
    item.setSizeHint(QSize(0, updateListItemHeight));
}

// Why a file is not the pack or picture it should be, in the words the error
// box shows; empty when it is.
QString itemProblem(UpdateKind kind, const QString& path) {
    // Backgrounds are checked as pictures by path; every other kind is read whole and checked as a
    // language pack.
    if (kind == UpdateKind::Background)
        return pictureProblem(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read");
    return languagePackProblem(file.readAll());
}

// What a downloaded file holds; empty when it cannot be read.
QByteArray readWhole(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What exactly failed, behind the error box's Details button: the address
// asked for, then what came of it.
QString addressAndReason(const QString& address, const QString& reason) {
    return address + QLatin1Char('\n') + reason;
}

// Prefixes a reason with the file it concerns, e.g. "x.lng: cannot be read", for the error box's
// details.
QString detail(const QString& fileName, const QString& reason) {
    return fileName + QStringLiteral(": ") + reason;
}

} // namespace

// The program's defaults and updates folders, with downloads going to the per-platform download
// folder, which may be empty.
UpdateFolders UpdateFolders::standard() {
    const ProgramFolders program = programFolders();
    return {program.defaults, program.updates, downloadFolder()};
}

UpdateWindow::UpdateWindow(ProgramLook& look, QWidget* parent)
    : UpdateWindow(look, UpdateFolders::standard(), parent) {}

// The order matters: the controls must exist before the downloads and handlers are wired to them,
// and onCreate fills in their texts last.
UpdateWindow::UpdateWindow(ProgramLook& look, const UpdateFolders& folders, QWidget* parent)
    : QDialog(parent), look(look), lines(look.lines()), folders(folders) {
    setObjectName(QStringLiteral("updateWindow"));
    createControls();
    createDownloads();
    connectHandlers();
    runHandler([this] { onCreate(); });
}

void UpdateWindow::createControls() {
    // Fixes the dialog at 280 by 144, so the absolute rectangles below stay valid.
    makeFixedDialog(*this, clientWidth, clientHeight);

    clipFrame = new QFrame(this);
    clipFrame->setObjectName(QStringLiteral("clipFrame"));
    clipFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    clipFrame->setGeometry(clipFrameRect);

    clip = new ClipPlayer(this);
    clip->setObjectName(QStringLiteral("clip"));
    clip->setGeometry(clipRect);

    // Item names come from the update site and texts from a language pack:
    // shown as written, never as markup.
    stepText = new QLabel(this);
    stepText->setObjectName(QStringLiteral("stepText"));
    stepText->setTextFormat(Qt::PlainText);
    stepText->setWordWrap(true);
    stepText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    stepText->move(stepTextPlace);

    updateList = new QListWidget(this);
    updateList->setObjectName(QStringLiteral("updateList"));
    updateList->setGeometry(updateListRect);
    // All rows share one size, so the list need not measure each of possibly thousands of items.
    updateList->setUniformItemSizes(true);
    updateList->hide();

    byteCounts = new QLabel(this);
    byteCounts->setObjectName(QStringLiteral("byteCounts"));
    byteCounts->setTextFormat(Qt::PlainText);
    byteCounts->move(byteCountsPlace);

    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setGeometry(progressBarRect);
    // 0 to 100 serves both as a percentage for downloads and as the connect tick count, which also
    // ends at 100.
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
    progressBar->hide();

    backButton = new QPushButton(this);
    backButton->setObjectName(QStringLiteral("backButton"));
    backButton->setGeometry(backButtonRect);
    backButton->setAutoDefault(false);
    backButton->setEnabled(false);

    nextButton = new QPushButton(this);
    nextButton->setObjectName(QStringLiteral("nextButton"));
    nextButton->setGeometry(nextButtonRect);
    // Next is the default button, so Enter moves the wizard on; Back and Cancel have auto-default
    // turned off so they never take that role.
    nextButton->setDefault(true);

    cancelButton = new QPushButton(this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(cancelButtonRect);
    cancelButton->setAutoDefault(false);
    cancelButton->setIcon(cancelGlyph());

    connectTimer = new QTimer(this);
    connectTimer->setObjectName(QStringLiteral("connectTimer"));
    // Repeats every 200 ms while connecting; each tick advances the bar or times out.
    setRepeatingInterval(*connectTimer, connectTickMilliseconds);

    listingTimer = new QTimer(this);
    listingTimer->setObjectName(QStringLiteral("listingTimer"));
    listingTimer->setSingleShot(true);
    listingTimer->setInterval(listingPauseMilliseconds);

    progressTimer = new QTimer(this);
    progressTimer->setObjectName(QStringLiteral("progressTimer"));
    progressTimer->setSingleShot(true);
    progressTimer->setInterval(progressTickMilliseconds);

    nextDownloadTimer = new QTimer(this);
    nextDownloadTimer->setObjectName(QStringLiteral("nextDownloadTimer"));
    nextDownloadTimer->setSingleShot(true);
    nextDownloadTimer->setInterval(nextDownloadMilliseconds);

    // Once shown, the window is placed by placeWhenShown.
    placeWhenShown(*this);
}

void UpdateWindow::createDownloads() {
    // Without the downloads plugin, every request points at the same unavailable download, so the
    // rest of the code can call it unconditionally; the refusal text is kept for onCreate to show.
    Downloader* downloader = optionalPart<Downloader>(downloadsPluginName(), &downloadsRefusal);
    if (!downloader) {
        catalogueRequest = &unavailableDownload;
        manifestRequest = &unavailableDownload;
        signatureRequest = &unavailableDownload;
        itemDownload = &unavailableDownload;
        return;
    }
    const QString userAgent = QLatin1String(programNameAndVersion);
    DownloadEvents catalogueEvents;
    catalogueEvents.textReceived = wrappedHandler(this, &UpdateWindow::onCatalogueReceived);
    catalogueEvents.failed = wrappedHandler(this, &UpdateWindow::onCatalogueFailed);
    catalogueRequest = downloader->makeDownload(this, QStringLiteral("catalogueRequest"), userAgent,
                                                catalogueEvents);
    // Each list file has its own size limit, so a site cannot push an oversized catalogue, list or
    // signature.
    catalogueRequest->setSizeLimit(largestCatalogue);
    DownloadEvents manifestEvents;
    manifestEvents.textReceived = wrappedHandler(this, &UpdateWindow::onManifestReceived);
    manifestEvents.missing = wrappedHandler(this, &UpdateWindow::onManifestMissing);
    manifestEvents.failed = wrappedHandler(this, &UpdateWindow::onManifestFailed);
    manifestRequest = downloader->makeDownload(this, QStringLiteral("manifestRequest"), userAgent,
                                               manifestEvents);
    manifestRequest->setSizeLimit(largestManifest);
    DownloadEvents signatureEvents;
    signatureEvents.textReceived = wrappedHandler(this, &UpdateWindow::onSignatureReceived);
    signatureEvents.missing = wrappedHandler(this, &UpdateWindow::onSignatureMissing);
    signatureEvents.failed = wrappedHandler(this, &UpdateWindow::onSignatureFailed);
    signatureRequest = downloader->makeDownload(this, QStringLiteral("signatureRequest"), userAgent,
                                                signatureEvents);
    signatureRequest->setSizeLimit(largestManifestSignature);
    DownloadEvents itemEvents;
    // Progress is wrapped as a repeating handler whose fallback sends the window back to the
    // start, as the connect timer's is.
    itemEvents.progress = wrappedRepeatingHandler(this, &UpdateWindow::onDownloadProgress,
                                                  [this] { goBackToTheStart(); });
    itemEvents.fileReceived = wrappedHandler(this, &UpdateWindow::onDownloadDone);
    itemEvents.failed = wrappedHandler(this, &UpdateWindow::onDownloadFailed);
    itemDownload =
        downloader->makeDownload(this, QStringLiteral("itemDownload"), userAgent, itemEvents);
    // This is only the default limit; download() replaces it for each item.
    itemDownload->setSizeLimit(largestItem);
}

void UpdateWindow::connectHandlers() {
    connectHandler(backButton, &QPushButton::clicked, this, &UpdateWindow::onBackClicked);
    connectHandler(nextButton, &QPushButton::clicked, this, &UpdateWindow::onNextClicked);
    connectHandler(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connectRepeatingHandler(connectTimer, &QTimer::timeout, this, &UpdateWindow::onConnectTick,
                            [this] { goBackToTheStart(); });
    connectHandler(listingTimer, &QTimer::timeout, this, &UpdateWindow::listCatalogue);
    connectHandler(progressTimer, &QTimer::timeout, this, &UpdateWindow::showDownloadProgress);
    connectHandler(nextDownloadTimer, &QTimer::timeout, this, &UpdateWindow::startNextDownload);
    // Ticking or unticking any row recomputes whether Next downloads or closes.
    connectHandler(updateList, &QListWidget::itemChanged, this, &UpdateWindow::onUpdateTicked);
}

// Resets to the Connect step with all texts from the language lines; it runs once from the
// constructor.
void UpdateWindow::onCreate() {
    removePartFiles();
    clip->setFileName(programFile(folders.program, QStringLiteral("update.avi")));
    ticks = 0;
    step = Connect;
    entries.clear();
    setWindowTitle(lines.text(LanguageLine::CheckForUpdates));
    setStepText(lines.text(LanguageLine::UpdateIntroduction));
    setFittedText(*backButton, QStringLiteral("<<< ") + lines.text(LanguageLine::UpdateBack));
    setFittedText(*nextButton, lines.text(LanguageLine::UpdateNext) + QStringLiteral(" >>>"));
    setFittedText(*cancelButton, lines.text(LanguageLine::Cancel));
    // When downloads are unavailable, the refusal replaces the introduction and Next stays
    // disabled, so no step past Connect can be reached.
    if (!downloadsRefusal.isEmpty()) {
        setStepText(downloadsRefusal);
        nextButton->setEnabled(false);
    }
}

// A download cut off by a crash or a power cut leaves its part file behind;
// the next visit clears it away.
void UpdateWindow::removePartFiles() {
    // With no download folder there are no part files to look for.
    if (folders.download.isEmpty())
        return;
    QDir folder(folders.download);
    const QStringList partFiles =
        folder.entryList({QLatin1Char('*') + QLatin1String(downloadPartSuffix)},
                         QDir::Files | QDir::Hidden | QDir::System);
    // Hidden and system files are included so that every leftover part file is matched.
    for (const QString& partFile : partFiles)
        folder.remove(partFile);
}

// However the window closes, nothing it started may report to it afterwards.
void UpdateWindow::done(int result) {
    // The closed flag makes onClose run only once and tells queued error boxes to stay away.
    if (!closed) {
        closed = true;
        runHandler([this] { onClose(); });
    }
    QDialog::done(result);
}

// Stops every timer and aborts every request, so no event arrives after the window has gone.
void UpdateWindow::onClose() {
    connectTimer->stop();
    listingTimer->stop();
    progressTimer->stop();
    nextDownloadTimer->stop();
    clip->stop();
    ticks = 0;
    stopListRequests();
    itemDownload->abort();
}

void UpdateWindow::setStepText(const QString& text) {
    stepText->setText(text);
    // The label is resized to the height its wrapped text needs at the fixed width.
    stepText->resize(stepTextWidth, stepText->heightForWidth(stepTextWidth));
}

// The step decides what Next does; the Close step, and any other, just accepts the dialog.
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

// Anything from an earlier attempt is dropped before a new one starts.
void UpdateWindow::startConnecting() {
    entries.clear();
    updateList->clear();
    stopListRequests();
    setStepText(lines.text(LanguageLine::Connecting));
    backButton->setEnabled(true);
    nextButton->setEnabled(false);
    progressBar->show();
    clip->play(firstClipFrame, lastClipFrame);
    connectTimer->start();
}

// The catalogue, the signed list and its signature are fetched one after the
// other; stopping drops whatever of them has come.
void UpdateWindow::stopListRequests() {
    catalogueRequest->abort();
    manifestRequest->abort();
    signatureRequest->abort();
    receivedCatalogue.clear();
    receivedManifest.clear();
    signedList.reset();
}

// The first tick sends the catalogue request and sets the bar to 1; each later tick adds one; when
// the count reaches 100, the connection fails. For example, a site that never answers fails on the
// 101st tick.
void UpdateWindow::onConnectTick() {
    if (ticks == 0) {
        ticks = 1;
        progressBar->setValue(ticks);
        catalogueRequest->setUrl(listFileAddress(catalogueName));
        catalogueRequest->getText();
    } else if (ticks == timeoutTicks) {
        failConnection(listFileAddress(catalogueName), QStringLiteral("the connection timed out"));
    } else {
        ++ticks;
        progressBar->setValue(ticks);
    }
}

// Back only means something while connecting; in any other step the click is ignored.
void UpdateWindow::onBackClicked() {
    if (step != Connect)
        return;
    connectTimer->stop();
    listingTimer->stop();
    clip->stop();
    ticks = 0;
    stopListRequests();
    setStepText(builtInIntroduction);
    progressBar->setValue(0);
    progressBar->hide();
    backButton->setEnabled(false);
    nextButton->setEnabled(true);
}

// Stops whatever runs, with its part file, and offers to connect again.
void UpdateWindow::goBackToTheStart() {
    // Unlike Back, this also stops an item download and shows the connection-failed text;
    // refuseSite replaces that text afterwards.
    connectTimer->stop();
    listingTimer->stop();
    progressTimer->stop();
    step = Connect;
    byteCounts->clear();
    stopListRequests();
    itemDownload->abort();
    progressBar->setValue(0);
    clip->stop();
    setStepText(lines.text(LanguageLine::ConnectionFailed));
    backButton->setEnabled(false);
    nextButton->setEnabled(true);
    ticks = 0;
}

QString UpdateWindow::listFileAddress(const QString& fileName) const {
    // List file names are appended without percent-encoding, unlike item names in
    // updateItemAddress.
    return updateBaseAddress(settings) + fileName;
}

// The window is reset first, so the error box appears over a window that is already back at its
// start.
void UpdateWindow::failConnection(const QString& address, const QString& reason) {
    goBackToTheStart();
    Platform::instance().beep();
    showErrorSoon(lines.text(LanguageLine::ConnectionFailed), addressAndReason(address, reason));
}

// The box waits for the event loop: a box opened inside a transfer's own
// event would run the event loop inside that event.
void UpdateWindow::showErrorSoon(const QString& text, const QString& details) {
    // The box is queued, and it is skipped if the window has closed by the time it runs.
    QMetaObject::invokeMethod(
        this,
        [this, text = errorBoxText(text), details] {
            if (!closed)
                Platform::instance().showErrorBox(text, details);
        },
        Qt::QueuedConnection);
}

// The three list files come in a chain: the catalogue, then the signed list, then its signature,
// each request starting from the last one's arrival.
void UpdateWindow::onCatalogueReceived(const QByteArray& catalogue) {
    receivedCatalogue = catalogue;
    fetchListFile(*manifestRequest, manifestName);
}

void UpdateWindow::onCatalogueFailed(const QString& reason) {
    failConnection(listFileAddress(catalogueName), reason);
}

void UpdateWindow::fetchListFile(HttpDownload& request, const char* fileName) {
    request.setUrl(listFileAddress(QLatin1String(fileName)));
    request.getText();
}

void UpdateWindow::onManifestReceived(const QByteArray& manifest) {
    receivedManifest = manifest;
    fetchListFile(*signatureRequest, manifestSignatureName);
}

// A site without a signed list is listed as sites were before there were
// any, unless the school takes signed updates only.
void UpdateWindow::onManifestMissing() {
    // When signatures are required, a missing list refuses the site instead of listing the
    // catalogue unsigned.
    if (settings.isYes(Setting::RequireSignature)) {
        refuseSite(LanguageLine::UnsignedSiteRefused,
                   QStringLiteral("%1: HTTP 404").arg(QLatin1String(manifestName)));
        return;
    }
    showFullBarBeforeListing();
}

void UpdateWindow::onManifestFailed(const QString& reason) {
    failConnection(listFileAddress(QLatin1String(manifestName)), reason);
}

// The list is read only once its signature is known to be trusted, and the
// catalogue it came with must be the one it names.
void UpdateWindow::onSignatureReceived(const QByteArray& signature) {
    // The raw bytes of the list are checked before they are parsed, against the keys in the
    // TrustedKeys setting.
    if (!isSignedByOneOf(receivedManifest, signature,
                         trustedKeys(settings.text(Setting::TrustedKeys)))) {
        refuseSite(LanguageLine::UpdatesNotSigned,
                   QStringLiteral("%1: the signature does not verify with a trusted key")
                       .arg(QLatin1String(manifestSignatureName)));
        return;
    }
    try {
        // signedList stays empty if parsing throws, so the site is refused and arrangeUpdates
        // never sees a half-read list.
        signedList = readUpdateManifest(receivedManifest);
    } catch (const TallimoError& error) {
        refuseSite(LanguageLine::SignedListUnreadable, error.message());
        return;
    }
    const SignedFile* catalogueFile = signedList->find(catalogueName);
    // Both a list that lacks the catalogue and a catalogue whose bytes differ from its entry
    // refuse the whole site.
    if (!catalogueFile || !matchesSignedFile(receivedCatalogue, *catalogueFile)) {
        refuseSite(LanguageLine::UpdatesNotSigned,
                   catalogueName + QStringLiteral(": ") +
                       lines.text(LanguageLine::DoesNotMatchSignedList));
        return;
    }
    showFullBarBeforeListing();
}

void UpdateWindow::onSignatureMissing() {
    refuseSite(LanguageLine::UpdatesNotSigned,
               QStringLiteral("%1: HTTP 404").arg(QLatin1String(manifestSignatureName)));
}

void UpdateWindow::onSignatureFailed(const QString& reason) {
    failConnection(listFileAddress(QLatin1String(manifestSignatureName)), reason);
}

void UpdateWindow::showFullBarBeforeListing() {
    connectTimer->stop();
    progressBar->setValue(100);
    // The full bar stays in sight a moment before the list replaces it.
    listingTimer->start();
}

// Nothing of the site is listed: the step's text and the error box say why,
// and the box's details name the site and what exactly was wrong.
void UpdateWindow::refuseSite(LanguageLine line, const QString& why) {
    const QString site = updateBaseAddress(settings);
    goBackToTheStart();
    // This replaces the connection-failed text that goBackToTheStart has just set.
    setStepText(lines.text(line));
    Platform::instance().beep();
    showErrorSoon(lines.text(LanguageLine::UpdateSiteRefused) + QStringLiteral(": ") +
                      lines.text(line),
                  addressAndReason(site, why));
}

void UpdateWindow::arrangeUpdates() {
    // Installed items are judged against the settings and the installed folder as they are at the
    // moment of listing.
    const InstalledItems installed(settings, folders.installed);
    const InstalledTest isInstalled = [&installed](const QString& name, const QString& fileName) {
        return installed.contains(name, fileName);
    };
    // A signed list gives a signed arrangement that also uses the records of earlier signed
    // installs; without one, the catalogue alone is arranged.
    if (signedList) {
        entries = arrangeSignedUpdates(
            receivedCatalogue, *signedList, isInstalled,
            [this](const QString& fileName) { return settings.signedInstall(fileName); });
    } else {
        entries = ::arrangeUpdates(receivedCatalogue, isInstalled);
    }
    // The catalogue is dropped once arranged; entries now hold all that the later steps need.
    receivedCatalogue.clear();
}

void UpdateWindow::listCatalogue() {
    listingTimer->stop();
    arrangeUpdates();
    // Signals stay blocked while rows are added and ticked, so onUpdateTicked does not run once
    // for each row.
    const QSignalBlocker quiet(updateList);
    updateList->clear();
    QStringList names;
    names.reserve(entries.size());
    for (const CatalogueEntry& entry : std::as_const(entries)) {
        names.append(entry.newer ? entry.name + QStringLiteral(" (") +
                                       lines.text(LanguageLine::NewerUpdate) + QLatin1Char(')')
                                 : entry.name);
    }
    updateList->addItems(names);
    // Every offered item starts ticked.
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
    // With no entries, a single row that cannot be ticked says so, and Next becomes Close.
    if (updateList->count() > 0)
        return;
    makeTickableItem(*new QListWidgetItem(lines.text(LanguageLine::NothingNew), updateList),
                     Qt::NoItemFlags, Qt::Unchecked);
    updateList->setEnabled(false);
    step = Close;
    setFittedText(*nextButton, lines.text(LanguageLine::Close));
    cancelButton->hide();
}

void UpdateWindow::onUpdateTicked() {
    // Any ticked row keeps the Download step; with none ticked, Next becomes Close and Cancel is
    // hidden.
    for (int index = 0; index < updateList->count(); ++index) {
        if (updateList->item(index)->checkState() == Qt::Checked) {
            step = Download;
            setFittedText(*nextButton, lines.text(LanguageLine::Next) + QStringLiteral(" >>>"));
            cancelButton->show();
            return;
        }
    }
    step = Close;
    setFittedText(*nextButton, lines.text(LanguageLine::Close));
    cancelButton->hide();
}

void UpdateWindow::startDownloads() {
    // Going backwards keeps row i matched to entry i. For example, with rows 0 and 2 unticked out
    // of 3, entry 2 goes first and then entry 0, leaving the entry of row 1.
    for (qsizetype index = entries.size() - 1; index >= 0; --index) {
        const QListWidgetItem* item = updateList->item(int(index));
        if (!item || item->checkState() != Qt::Checked)
            entries.removeAt(index);
    }
    // downloadedCount is both the number of items finished and the index of the one being
    // downloaded.
    downloadedCount = 0;
    if (!entries.isEmpty())
        download(entries.first());
}

void UpdateWindow::download(const CatalogueEntry& entry) {
    itemDownload->setUrl(updateItemAddress(settings, entry.fileNameBytes));
    itemDownload->setFileName(downloadedFile(entry.fileName));
    // A signed item larger than the list says is stopped before it is written.
    itemDownload->setSizeLimit(entry.signedFile ? entry.signedFile->size : largestItem);
    updateList->hide();
    setStepText(lines.text(LanguageLine::Downloading) + QStringLiteral(": ") + entry.name +
                QStringLiteral("..."));
    backButton->setEnabled(false);
    nextButton->setEnabled(false);
    progressTimer->stop();
    downloadSize = 0;
    downloadReceived = 0;
    // The counts are reset, so the progress of the last item never shows for this one.
    progressBar->setValue(0);
    progressBar->show();
    clip->play(firstClipFrame, lastClipFrame);
    // The missing folder is only found here, after the window has switched to downloading, so
    // failConnection puts it back.
    if (folders.download.isEmpty()) {
        failConnection(updateItemAddress(settings, entry.fileNameBytes),
                       QStringLiteral("there is no folder to download into"));
        return;
    }
    itemDownload->getFile();
}

void UpdateWindow::onDownloadProgress(qint64 totalSize, qint64 received) {
    downloadSize = totalSize;
    downloadReceived = received;
    // The timer is only started if it is not already running, so the label changes at most once
    // every 33 ms however many pieces arrive.
    if (!progressTimer->isActive())
        progressTimer->start();
}

void UpdateWindow::showDownloadProgress() {
    progressTimer->stop();
    // A size of 0 means unknown, and it is skipped to avoid dividing by zero; 512 of 2048 bytes
    // gives 25.
    if (downloadSize > 0)
        progressBar->setValue(int(downloadReceived * 100 / downloadSize));
    // When all has arrived, or when both counts are still 0, the counts are cleared instead of
    // shown.
    if (downloadReceived == downloadSize) {
        byteCounts->clear();
        return;
    }
    // Within the window, however long the words and numbers.
    setFittedText(*byteCounts,
                  lines.text(LanguageLine::Downloaded) + QStringLiteral(": ") +
                      QString::number(downloadReceived) + QLatin1Char(' ') +
                      lines.text(LanguageLine::TotalSize) + QStringLiteral(": ") +
                      QString::number(downloadSize),
                  clientWidth - byteCounts->x() - windowMargin);
}

void UpdateWindow::onDownloadDone() {
    // The count moves on at once; the next download waits for the timer.
    ++downloadedCount;
    nextDownloadTimer->start();
}

void UpdateWindow::onDownloadFailed(const QString& reason) {
    // downloadedCount is the index of the item that failed; value() gives an empty entry if it is
    // past the end.
    failConnection(updateItemAddress(settings, entries.value(downloadedCount).fileNameBytes),
                   reason);
}

// The next download starts here, once the finished one's event has returned:
// the download component ignores a request made from inside that event.
void UpdateWindow::startNextDownload() {
    nextDownloadTimer->stop();
    // Items are downloaded in list order until the count reaches the number of entries.
    if (downloadedCount < entries.size()) {
        download(entries.at(downloadedCount));
        return;
    }
    finishDownloads();
}

void UpdateWindow::finishDownloads() {
    clip->stop();
    progressTimer->stop();
    setStepText(lines.text(LanguageLine::DownloadsDone));
    progressBar->setValue(0);
    progressBar->hide();
    byteCounts->clear();
    setFittedText(*nextButton, lines.text(LanguageLine::Finish) + QStringLiteral("..."));
    nextButton->setEnabled(true);
    // The next click on Next installs what was downloaded.
    step = Install;
}

// Every item is dealt with in turn, whatever became of the one before, and
// the window closes when all have been.
void UpdateWindow::installDownloads() {
    // The loop works on a copy of the entries, so installing reads a list that nothing else
    // changes meanwhile.
    const QList<CatalogueEntry> downloaded = entries;
    for (const CatalogueEntry& entry : downloaded)
        installItem(entry);
    accept();
}

// An item is offered when its download passes its check. One that fails, or
// cannot be installed, is dealt with as one the user said No to: its download
// goes, the settings stay as they were, and the error box names it. An item of
// a kind this version does not know is left in the download folder, unasked.
void UpdateWindow::installItem(const CatalogueEntry& entry) {
    // Unknown kinds return before any check or question, so their download stays where it is.
    if (entry.kind == UpdateKind::Unknown)
        return;
    const QString downloaded = downloadedFile(entry.fileName);
    // A signed item must match its list entry before its content is checked; either failure gives
    // the problem shown.
    QString problem =
        entry.signedFile && !matchesSignedFile(readWhole(downloaded), *entry.signedFile)
            ? lines.text(LanguageLine::DoesNotMatchSignedList)
            : itemProblem(entry.kind, downloaded);
    if (problem.isEmpty()) {
        const QString question = lines.text(LanguageLine::InstallQuestion) + QStringLiteral(": ") +
                                 entry.name + QChar(13) +
                                 lines.text(LanguageLine::InstallQuestionSecondLine);
        const AnswerTexts answers{lines.text(LanguageLine::Yes), lines.text(LanguageLine::No)};
        // On No, only the download is removed; no error box is shown.
        if (!Platform::instance().askYesNo(installCaption, question, answers)) {
            QFile::remove(downloaded);
            return;
        }
        try {
            problem = install(entry);
        } catch (const TallimoError& error) {
            problem = detail(entry.fileName, error.message());
        }
    } else {
        problem = detail(entry.fileName, problem);
    }
    // An empty problem means the item was installed or kept, and its download has already been
    // moved or is left alone.
    if (problem.isEmpty())
        return;
    QFile::remove(downloaded);
    Platform::instance().showErrorBox(errorBoxText(lines.text(LanguageLine::UpdateNotInstalled) +
                                                   QStringLiteral(": ") + entry.name),
                                      problem);
}

// Moves a checked download into the folder of installed items and makes it the
// program's pack or background; what went wrong, naming the file, or nothing.
QString UpdateWindow::install(const CatalogueEntry& entry) {
    const QString target = installedFile(entry.fileName);
    // A file of that name already in that folder is kept and used, once it
    // passes the same check; a signed download, checked against its list,
    // takes its place, as it is the corrected one.
    if (entry.signedFile && QFileInfo::exists(target) && !QFile::remove(target))
        return detail(target, QStringLiteral("cannot be replaced"));
    const bool kept = QFileInfo::exists(target);
    if (kept) {
        const QString problem = itemProblem(entry.kind, target);
        if (!problem.isEmpty())
            return detail(target, problem);
    } else if (!QDir().mkpath(folders.installed) ||
               !QFile::rename(downloadedFile(entry.fileName), target)) {
        return detail(entry.fileName, QStringLiteral("cannot be moved into the program folder"));
    }
    const bool languagePack = entry.kind == UpdateKind::LanguagePack;
    try {
        // Loading is tried before the settings change, so a file that fails to load leaves the
        // settings as they were.
        if (languagePack)
            look.loadLanguagePack(target);
        else
            look.loadBackground(target);
    } catch (const TallimoError&) {
        // A broken file that this install brought in goes again, so a mended
        // one can take its place.
        if (!kept)
            QFile::remove(target);
        // The error goes up to installItem, which names the file in the error box.
        throw;
    }
    // The settings are written only after a load has succeeded: the file path first, then the
    // installed mark, then for signed items the record of what was signed.
    settings.setFilePath(languagePack ? FileSetting::LanguagePack : FileSetting::BackgroundImage,
                         target);
    settings.markInstalled(entry.name);
    if (entry.signedFile)
        settings.recordSignedInstall(entry.fileName, signedInstallRecord(*entry.signedFile));
    return QString();
}

// Downloads and installs keep the item's bare file name, each in its own folder.
QString UpdateWindow::downloadedFile(const QString& fileName) const {
    return programFile(folders.download, fileName);
}

QString UpdateWindow::installedFile(const QString& fileName) const {
    return programFile(folders.installed, fileName);
}
