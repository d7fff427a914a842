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
constexpr int checkListItemHeight = 13;
constexpr int firstClipFrame = 1;
constexpr int lastClipFrame = 45;
constexpr int requestTickMilliseconds = 200;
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

void makeCheckItem(QListWidgetItem& item, Qt::ItemFlags flags, Qt::CheckState state) {
    item.setFlags(flags | Qt::ItemIsUserCheckable);
    item.setCheckState(state);
    item.setSizeHint(QSize(0, checkListItemHeight));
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
    setObjectName(QStringLiteral("UpdateWindow"));
    createControls();
    connectHandlers();
    runHandler([this] { FormCreate(); });
}

void UpdateWindow::createControls() {
    makeFixedDialog(*this, clientWidth, clientHeight);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 51, 51);

    Animate1 = new ClipPlayer(this);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Animate1->setGeometry(9, 9, 48, 48);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->move(64, 8);

    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setGeometry(64, 24, 209, 81);
    CheckListBox1->setUniformItemSizes(true);
    CheckListBox1->hide();

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(64, 72);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(64, 88, 208, 16);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();

    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(64, 112, 65, 25);
    Button1->setAutoDefault(false);
    Button1->setEnabled(false);

    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(136, 112, 65, 25);
    Button2->setDefault(true);

    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(208, 112, 65, 25);
    BitBtn1->setAutoDefault(false);
    BitBtn1->setIcon(cancelGlyph());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    setRepeatingInterval(*Timer1, requestTickMilliseconds);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    Timer2->setInterval(nextDownloadMilliseconds);

    HTTPGet1 = new HttpGet(this);
    HTTPGet1->setObjectName(QStringLiteral("HTTPGet1"));
    HTTPGet2 = new HttpGet(this);
    HTTPGet2->setObjectName(QStringLiteral("HTTPGet2"));

    centreOnScreen(*this);
}

void UpdateWindow::connectHandlers() {
    const auto handle = [this](auto* sender, auto signal, void (UpdateWindow::*handler)()) {
        connect(sender, signal, this, [this, handler] { runHandler([&] { (this->*handler)(); }); });
    };
    handle(Button1, &QPushButton::clicked, &UpdateWindow::Button1Click);
    handle(Button2, &QPushButton::clicked, &UpdateWindow::Button2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    handle(Timer1, &QTimer::timeout, &UpdateWindow::Timer1Timer);
    handle(Timer2, &QTimer::timeout, &UpdateWindow::Timer2Timer);
    handle(HTTPGet1, &HttpGet::OnError, &UpdateWindow::ConnectionError);
    handle(HTTPGet2, &HttpGet::OnError, &UpdateWindow::ConnectionError);
    handle(HTTPGet2, &HttpGet::OnDoneFile, &UpdateWindow::HTTPGet2DoneFile);
    handle(CheckListBox1, &QListWidget::itemChanged, &UpdateWindow::CheckListBox1ClickCheck);
    connect(HTTPGet1, &HttpGet::OnDoneString, this,
            [this](const QString& result) { runHandler([&] { HTTPGet1DoneString(result); }); });
    connect(HTTPGet2, &HttpGet::OnProgress, this, [this](qint64 totalSize, qint64 readed) {
        runHandler([&] { HTTPGet2Progress(totalSize, readed); });
    });
}

void UpdateWindow::FormCreate() {
    Animate1->setFileName(programFile(folders.program, QStringLiteral("update.avi")));
    ConnectTicks = 0;
    UpdateStep = Connect;
    CatalogueEntries.clear();
    setWindowTitle(lines.text(LanguageLine::CheckForUpdates));
    setStepText(lines.text(LanguageLine::UpdateIntroduction));
    Button1->setText(QStringLiteral("<<< ") + lines.text(LanguageLine::UpdateBack));
    Button2->setText(lines.text(LanguageLine::UpdateNext) + QStringLiteral(" >>>"));
    BitBtn1->setText(lines.text(LanguageLine::Cancel));
}

// However the window closes, nothing it started may report to it afterwards.
void UpdateWindow::done(int result) {
    if (!closed) {
        closed = true;
        runHandler([this] { FormClose(); });
    }
    QDialog::done(result);
}

void UpdateWindow::FormClose() {
    Timer1->stop();
    Timer2->stop();
    Animate1->Stop();
    ConnectTicks = 0;
    HTTPGet1->Abort();
    HTTPGet2->Abort();
}

void UpdateWindow::setStepText(const QString& text) {
    Label1->setText(text);
    Label1->resize(stepTextWidth, Label1->heightForWidth(stepTextWidth));
}

void UpdateWindow::Button2Click() {
    switch (UpdateStep) {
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
    CatalogueEntries.clear();
    CheckListBox1->clear();
    HTTPGet1->Abort();
    setStepText(lines.text(LanguageLine::Connecting));
    Button1->setEnabled(true);
    Button2->setEnabled(false);
    ProgressBar1->show();
    Animate1->Play(firstClipFrame, lastClipFrame);
    Timer1->start();
}

void UpdateWindow::Timer1Timer() {
    if (ConnectTicks == 0) {
        ConnectTicks = 1;
        ProgressBar1->setValue(ConnectTicks);
        HTTPGet1->URL = updateBaseAddress(settings) + catalogueName;
        HTTPGet1->GetString();
    } else if (ConnectTicks == timeoutTicks) {
        ConnectionError();
    } else {
        ++ConnectTicks;
        ProgressBar1->setValue(ConnectTicks);
    }
}

void UpdateWindow::Button1Click() {
    if (UpdateStep != Connect)
        return;
    Timer1->stop();
    Animate1->Stop();
    ConnectTicks = 0;
    HTTPGet1->Abort();
    setStepText(builtInIntroduction);
    ProgressBar1->setValue(0);
    ProgressBar1->hide();
    Button1->setEnabled(false);
    Button2->setEnabled(true);
}

void UpdateWindow::ConnectionError() {
    Timer1->stop();
    Platform::instance().beep();
    UpdateStep = Connect;
    Label2->clear();
    HTTPGet1->Abort();
    HTTPGet2->Abort();
    ProgressBar1->setValue(0);
    Animate1->Stop();
    setStepText(lines.text(LanguageLine::ConnectionFailed));
    Button1->setEnabled(false);
    Button2->setEnabled(true);
    ConnectTicks = 0;
}

void UpdateWindow::HTTPGet1DoneString(const QString& result) {
    Timer1->stop();
    ProgressBar1->setValue(100);
    // The full bar stays in sight a moment before the list replaces it.
    ProgressBar1->repaint();
    QThread::msleep(listingPauseMilliseconds);
    arrangeUpdates(result);
    listCatalogue();
}

void UpdateWindow::arrangeUpdates(const QString& catalogue) {
    CatalogueEntries =
        ::arrangeUpdates(catalogue, [this](const QString& name, const QString& fileName) {
            return isInstalledItem(settings, folders.program, name, fileName);
        });
}

void UpdateWindow::listCatalogue() {
    const QSignalBlocker quiet(CheckListBox1);
    CheckListBox1->clear();
    QStringList names;
    names.reserve(CatalogueEntries.size());
    for (const QString& entry : CatalogueEntries)
        names.append(entryField(entry, 2));
    CheckListBox1->addItems(names);
    for (int index = 0; index < CheckListBox1->count(); ++index)
        makeCheckItem(*CheckListBox1->item(index), Qt::ItemIsEnabled, Qt::Checked);
    Animate1->Stop();
    ProgressBar1->setValue(0);
    ProgressBar1->hide();
    Button1->setEnabled(false);
    Button2->setEnabled(true);
    CheckListBox1->setEnabled(true);
    CheckListBox1->show();
    UpdateStep = Download;
    setStepText(lines.text(LanguageLine::ChooseUpdates));
    if (CheckListBox1->count() > 0)
        return;
    makeCheckItem(*new QListWidgetItem(lines.text(LanguageLine::NothingNew), CheckListBox1),
                  Qt::NoItemFlags, Qt::Unchecked);
    CheckListBox1->setEnabled(false);
    UpdateStep = Close;
    Button2->setText(lines.text(LanguageLine::Close));
    BitBtn1->hide();
}

void UpdateWindow::CheckListBox1ClickCheck() {
    for (int index = 0; index < CheckListBox1->count(); ++index) {
        if (CheckListBox1->item(index)->checkState() == Qt::Checked) {
            UpdateStep = Download;
            Button2->setText(lines.text(LanguageLine::Next) + QStringLiteral(" >>>"));
            BitBtn1->show();
            return;
        }
    }
    UpdateStep = Close;
    Button2->setText(lines.text(LanguageLine::Close));
    BitBtn1->hide();
}

void UpdateWindow::startDownloads() {
    for (qsizetype index = CatalogueEntries.size() - 1; index >= 0; --index) {
        const QListWidgetItem* item = CheckListBox1->item(int(index));
        if (!item || item->checkState() != Qt::Checked)
            CatalogueEntries.removeAt(index);
    }
    DownloadedCount = 0;
    if (!CatalogueEntries.isEmpty())
        DownloadIt(CatalogueEntries.first());
}

void UpdateWindow::DownloadIt(const QString& entry) {
    const QString fileName = entryField(entry, 3);
    HTTPGet2->URL = updateItemAddress(settings, fileName);
    HTTPGet2->FileName = downloadedFile(fileName);
    CheckListBox1->hide();
    setStepText(lines.text(LanguageLine::Downloading) + QStringLiteral(": ") +
                entryField(entry, 2) + QStringLiteral("..."));
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    Animate1->Play(firstClipFrame, lastClipFrame);
    if (folders.download.isEmpty()) {
        ConnectionError();
        return;
    }
    HTTPGet2->GetFile();
}

void UpdateWindow::HTTPGet2Progress(qint64 totalSize, qint64 readed) {
    if (totalSize > 0)
        ProgressBar1->setValue(int(readed * 100 / totalSize));
    Label2->setText(lines.text(LanguageLine::Downloaded) + QStringLiteral(": ") +
                    QString::number(readed) + QLatin1Char(' ') +
                    lines.text(LanguageLine::TotalSize) + QStringLiteral(": ") +
                    QString::number(totalSize));
    if (readed == totalSize)
        Label2->clear();
    Label2->adjustSize();
}

void UpdateWindow::HTTPGet2DoneFile() {
    ++DownloadedCount;
    Timer2->start();
}

// The next download starts here, once the finished one's event has returned:
// the download component ignores a request made from inside that event.
void UpdateWindow::Timer2Timer() {
    Timer2->stop();
    if (DownloadedCount < CatalogueEntries.size()) {
        DownloadIt(CatalogueEntries.at(DownloadedCount));
        return;
    }
    finishDownloads();
}

void UpdateWindow::finishDownloads() {
    Animate1->Stop();
    setStepText(lines.text(LanguageLine::DownloadsDone));
    ProgressBar1->setValue(0);
    ProgressBar1->hide();
    Label2->clear();
    Button2->setText(lines.text(LanguageLine::Finish) + QStringLiteral("..."));
    Button2->setEnabled(true);
    UpdateStep = Install;
}

void UpdateWindow::installDownloads() {
    for (const QString& entry : CatalogueEntries)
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
