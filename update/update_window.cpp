#include "update/update_window.h"

#include "core/error.h"
#include "core/handler.h"
#include "core/language_lines.h"
#include "core/settings_store.h"
#include "core/startup_settings.h"
#include "platform/button_glyphs.h"
#include "platform/clip_player.h"
#include "platform/http_get.h"
#include "platform/platform.h"
#include "platform/timers.h"
#include "platform/window_frame.h"
#include "practice/main_window.h"
#include "update/update_catalogue.h"
#include "update/update_locations.h"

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

constexpr int cancelLine = 1;
constexpr int captionLine = 11;
constexpr int choosingNextLine = 19;
constexpr int introLine = 49;
constexpr int backLine = 50;
constexpr int nextLine = 51;
constexpr int connectingLine = 52;
constexpr int connectionFailedLine = 53;
constexpr int listedLine = 54;
constexpr int nothingNewLine = 55;
constexpr int closeLine = 56;
constexpr int finishLine = 57;
constexpr int downloadedLine = 58;
constexpr int totalSizeLine = 59;
constexpr int downloadingLine = 60;
constexpr int installQuestionLine = 61;
constexpr int installQuestionSecondLine = 62;
constexpr int downloadsDoneLine = 63;
// A pack must hold every line the program reads to be used.
constexpr int linesOfACompletePack = 67;

const QString languagePackKind = QStringLiteral("1");
const QString backgroundKind = QStringLiteral("2");
const QString installedMarker = QStringLiteral("Installed");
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
    pack.Load(path);
    if (pack.Count() < linesOfACompletePack)
        throw TallimoError::listIndexOutOfBounds(pack.Count());
}

} // namespace

UpdateFolders UpdateFolders::standard() {
    return {programFolder(), downloadFolder()};
}

TForm5::TForm5(TForm1& mainWindow) : TForm5(mainWindow, UpdateFolders::standard()) {}

TForm5::TForm5(TForm1& mainWindow, const UpdateFolders& folders)
    : QDialog(&mainWindow), mainWindow(mainWindow), store(mainWindow.store()),
      lines(mainWindow.lines()), folders(folders) {
    setObjectName(QStringLiteral("TForm5"));
    createControls();
    connectHandlers();
    runHandler([this] { FormCreate(); });
}

void TForm5::createControls() {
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

    HTTPGet1 = new THTTPGet(this);
    HTTPGet1->setObjectName(QStringLiteral("HTTPGet1"));
    HTTPGet2 = new THTTPGet(this);
    HTTPGet2->setObjectName(QStringLiteral("HTTPGet2"));

    centreOnScreen(*this);
}

void TForm5::connectHandlers() {
    const auto handle = [this](auto* sender, auto signal, void (TForm5::*handler)()) {
        connect(sender, signal, this, [this, handler] { runHandler([&] { (this->*handler)(); }); });
    };
    handle(Button1, &QPushButton::clicked, &TForm5::Button1Click);
    handle(Button2, &QPushButton::clicked, &TForm5::Button2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    handle(Timer1, &QTimer::timeout, &TForm5::Timer1Timer);
    handle(Timer2, &QTimer::timeout, &TForm5::Timer2Timer);
    handle(HTTPGet1, &THTTPGet::OnError, &TForm5::ConnectionError);
    handle(HTTPGet2, &THTTPGet::OnError, &TForm5::ConnectionError);
    handle(HTTPGet2, &THTTPGet::OnDoneFile, &TForm5::HTTPGet2DoneFile);
    handle(CheckListBox1, &QListWidget::itemChanged, &TForm5::CheckListBox1ClickCheck);
    connect(HTTPGet1, &THTTPGet::OnDoneString, this,
            [this](const QString& result) { runHandler([&] { HTTPGet1DoneString(result); }); });
    connect(HTTPGet2, &THTTPGet::OnProgress, this, [this](qint64 totalSize, qint64 readed) {
        runHandler([&] { HTTPGet2Progress(totalSize, readed); });
    });
}

void TForm5::FormCreate() {
    Animate1->setFileName(programFile(folders.program, QStringLiteral("update.avi")));
    ConnectTicks = 0;
    UpdateStep = Connect;
    CatalogueEntries.clear();
    setWindowTitle(lines.Get(captionLine));
    setStepText(lines.Get(introLine));
    Button1->setText(QStringLiteral("<<< ") + lines.Get(backLine));
    Button2->setText(lines.Get(nextLine) + QStringLiteral(" >>>"));
    BitBtn1->setText(lines.Get(cancelLine));
}

// However the window closes, nothing it started may report to it afterwards.
void TForm5::done(int result) {
    if (!closed) {
        closed = true;
        runHandler([this] { FormClose(); });
    }
    QDialog::done(result);
}

void TForm5::FormClose() {
    Timer1->stop();
    Timer2->stop();
    Animate1->Stop();
    ConnectTicks = 0;
    HTTPGet1->Abort();
    HTTPGet2->Abort();
}

void TForm5::setStepText(const QString& text) {
    Label1->setText(text);
    Label1->resize(stepTextWidth, Label1->heightForWidth(stepTextWidth));
}

void TForm5::Button2Click() {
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

void TForm5::startConnecting() {
    CatalogueEntries.clear();
    CheckListBox1->clear();
    HTTPGet1->Abort();
    setStepText(lines.Get(connectingLine));
    Button1->setEnabled(true);
    Button2->setEnabled(false);
    ProgressBar1->show();
    Animate1->Play(firstClipFrame, lastClipFrame);
    Timer1->start();
}

void TForm5::Timer1Timer() {
    if (ConnectTicks == 0) {
        ConnectTicks = 1;
        ProgressBar1->setValue(ConnectTicks);
        HTTPGet1->URL = updateBaseAddress(store) + catalogueName;
        HTTPGet1->GetString();
    } else if (ConnectTicks == timeoutTicks) {
        ConnectionError();
    } else {
        ++ConnectTicks;
        ProgressBar1->setValue(ConnectTicks);
    }
}

void TForm5::Button1Click() {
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

void TForm5::ConnectionError() {
    Timer1->stop();
    Platform::instance().beep();
    UpdateStep = Connect;
    Label2->clear();
    HTTPGet1->Abort();
    HTTPGet2->Abort();
    ProgressBar1->setValue(0);
    Animate1->Stop();
    setStepText(lines.Get(connectionFailedLine));
    Button1->setEnabled(false);
    Button2->setEnabled(true);
    ConnectTicks = 0;
}

void TForm5::HTTPGet1DoneString(const QString& result) {
    Timer1->stop();
    ProgressBar1->setValue(100);
    // The full bar stays in sight a moment before the list replaces it.
    ProgressBar1->repaint();
    QThread::msleep(listingPauseMilliseconds);
    ArrangeUpdates(result);
    listCatalogue();
}

void TForm5::ArrangeUpdates(const QString& catalogue) {
    CatalogueEntries =
        ::ArrangeUpdates(catalogue, [this](const QString& name, const QString& fileName) {
            return isInstalledItem(store, folders.program, name, fileName);
        });
}

void TForm5::listCatalogue() {
    const QSignalBlocker quiet(CheckListBox1);
    CheckListBox1->clear();
    QStringList names;
    names.reserve(CatalogueEntries.size());
    for (const QString& entry : CatalogueEntries)
        names.append(EntryField(entry, 2));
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
    setStepText(lines.Get(listedLine));
    if (CheckListBox1->count() > 0)
        return;
    makeCheckItem(*new QListWidgetItem(lines.Get(nothingNewLine), CheckListBox1), Qt::NoItemFlags,
                  Qt::Unchecked);
    CheckListBox1->setEnabled(false);
    UpdateStep = Close;
    Button2->setText(lines.Get(closeLine));
    BitBtn1->hide();
}

void TForm5::CheckListBox1ClickCheck() {
    for (int index = 0; index < CheckListBox1->count(); ++index) {
        if (CheckListBox1->item(index)->checkState() == Qt::Checked) {
            UpdateStep = Download;
            Button2->setText(lines.Get(choosingNextLine) + QStringLiteral(" >>>"));
            BitBtn1->show();
            return;
        }
    }
    UpdateStep = Close;
    Button2->setText(lines.Get(closeLine));
    BitBtn1->hide();
}

void TForm5::startDownloads() {
    for (qsizetype index = CatalogueEntries.size() - 1; index >= 0; --index) {
        const QListWidgetItem* item = CheckListBox1->item(int(index));
        if (!item || item->checkState() != Qt::Checked)
            CatalogueEntries.removeAt(index);
    }
    DownloadedCount = 0;
    if (!CatalogueEntries.isEmpty())
        DownloadIt(CatalogueEntries.first());
}

void TForm5::DownloadIt(const QString& entry) {
    const QString fileName = EntryField(entry, 3);
    HTTPGet2->URL = updateItemAddress(store, fileName);
    HTTPGet2->FileName = downloadedFile(fileName);
    CheckListBox1->hide();
    setStepText(lines.Get(downloadingLine) + QStringLiteral(": ") + EntryField(entry, 2) +
                QStringLiteral("..."));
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

void TForm5::HTTPGet2Progress(qint64 totalSize, qint64 readed) {
    if (totalSize > 0)
        ProgressBar1->setValue(int(readed * 100 / totalSize));
    Label2->setText(lines.Get(downloadedLine) + QStringLiteral(": ") + QString::number(readed) +
                    QLatin1Char(' ') + lines.Get(totalSizeLine) + QStringLiteral(": ") +
                    QString::number(totalSize));
    if (readed == totalSize)
        Label2->clear();
    Label2->adjustSize();
}

void TForm5::HTTPGet2DoneFile() {
    ++DownloadedCount;
    Timer2->start();
}

// The next download starts here, once the finished one's event has returned:
// the download component ignores a request made from inside that event.
void TForm5::Timer2Timer() {
    Timer2->stop();
    if (DownloadedCount < CatalogueEntries.size()) {
        DownloadIt(CatalogueEntries.at(DownloadedCount));
        return;
    }
    finishDownloads();
}

void TForm5::finishDownloads() {
    Animate1->Stop();
    setStepText(lines.Get(downloadsDoneLine));
    ProgressBar1->setValue(0);
    ProgressBar1->hide();
    Label2->clear();
    Button2->setText(lines.Get(finishLine) + QStringLiteral("..."));
    Button2->setEnabled(true);
    UpdateStep = Install;
}

void TForm5::installDownloads() {
    for (const QString& entry : CatalogueEntries)
        installItem(entry);
    accept();
}

void TForm5::installItem(const QString& entry) {
    const QString kind = EntryField(entry, 1);
    const bool languagePack = kind == languagePackKind;
    if (!languagePack && kind != backgroundKind)
        return;
    const QString name = EntryField(entry, 2);
    const QString fileName = EntryField(entry, 3);
    const QString question = lines.Get(installQuestionLine) + QStringLiteral(": ") + name +
                             QChar(13) + lines.Get(installQuestionSecondLine);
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
            mainWindow.LoadBackground(target);
    } catch (const TallimoError&) {
        // The settings keep pointing at what works; a broken file that this
        // install brought in goes again, so a mended one can take its place.
        if (moved)
            QFile::remove(target);
        throw;
    }
    if (languagePack) {
        store.WriteString(Section::Interface, QStringLiteral("Language Pack"), target);
        mainWindow.ApplyLanguagePack();
    } else {
        store.WriteString(Section::Interface, QStringLiteral("Background Image"), target);
    }
    store.WriteString(Section::Update, name, installedMarker);
}

QString TForm5::downloadedFile(const QString& fileName) const {
    return programFile(folders.download, fileName);
}

QString TForm5::installedFile(const QString& fileName) const {
    return programFile(folders.program, fileName);
}
