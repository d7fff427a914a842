// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language/language_lines.h"
#include "core/settings/settings.h"
#include "core/settings/settings_store.h"
#include "core/update/update_manifest.h"
#include "core/update/update_signature.h"
#include "platform/clip_player.h"
#include "platform/program_look.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/step_timer.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"
#include "update/update_window.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The downloads are the downloads plugin's objects, whose class the tests do
// not share: they are reached through their signals' and properties' names.
bool isBusy(QObject& window, const char* download) {
    // A control without this property gives an invalid QVariant, which reads as false.
    return find<QObject>(window, download)->property("busy").toBool();
}

// Runs a callable each time a signal, named as SIGNAL() names it, fires.
class SignalWatch : public QObject {
    Q_OBJECT

public:
    explicit SignalWatch(std::function<void()> action) : action(std::move(action)) {}
    // The string form of connect lets a test watch a signal of a class it cannot include. With
    // sender and watcher on one thread, the action runs inside the emit, before the sender's next
    // statement.
    void watch(QObject* sender, const char* signal) { connect(sender, signal, this, SLOT(fire())); }

private slots:
    void fire() { action(); }

private:
    std::function<void()> action;
};

const QString dataFolder = QStringLiteral(TALLIMO_DATA_FOLDER);

// A language pack whose line N reads prefix + N.
QByteArray numberedPack(const QByteArray& prefix, int count = 90) {
    // Each line ends in CRLF; e.g. prefix "L" and count 3 give "L0\r\nL1\r\nL2\r\n". The default
    // of 90 is the length the program's pack check asks for, as the "only 3 of 90 lines" error
    // below shows.
    QByteArray pack;
    for (int line = 0; line < count; ++line)
        pack += prefix + QByteArray::number(line) + "\r\n";
    return pack;
}

QByteArray bitmapBytes(const QColor& colour, int width, int height) {
    // A single-colour RGB888 picture is written as BMP into memory to serve as a downloaded
    // picture. The 24-bit format fixes its size; e.g. 128 × 128 gives the 49,206 bytes that the
    // cut-short row below expects.
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QByteArray bitmapBytes(const QColor& colour, int size) {
    return bitmapBytes(colour, size, size);
}

bool isMarkedInstalled(const QString& name) {
    // A fresh Settings is made on each call, so the check reads the store after whatever the
    // window has written.
    return Settings().isMarkedInstalled(name);
}

QStringList filesIn(const QTemporaryDir& folder) {
    // Hidden and system files count too, so a leftover dot-file such as ".part" shows. The QDir's
    // default order, by name and ignoring case, is the order the expected lists use.
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// The program's look over a numbered language pack, an update window's
// folders, and a loopback update site that the update address points at.
class UpdateFixture {
public:
    // Member order matters: settings is declared first, so the store and data folder are
    // redirected before this body writes settings, and they are put back only after every other
    // member is gone.
    UpdateFixture() {
        Settings stored;
        // The store is seeded from the data folder, then the numbered pack replaces the language.
        // Every text the window shows then reads "L" plus its line number, e.g. the title "L11";
        // the pack has as many lines as the built-in English.
        seedSettings(stored, dataFolder);
        const QString pack = writeFile(settings.folder() + "/numbered.lng",
                                       numberedPack("L", int(builtInEnglishLines().size())));
        stored.setFilePath(FileSetting::LanguagePack, pack);
        // Points the update address at the loopback server's tallimo folder, where serveCatalogue
        // and serveItem put their files.
        stored.setText(Setting::UpdateAddress, server.baseAddress() + QStringLiteral("tallimo/"));
        // The clip is copied into the program folder, which openWindow passes as the default
        // folder.
        QFile::copy(dataFolder + "/update.avi", programFolder.filePath("update.avi"));
        look.loadLanguagePack(pack);
        // These values are recorded after the pack is set; they are what expectNothingInstalled
        // compares against.
        packBefore = stored.languagePack();
        backgroundBefore = stored.backgroundImage();
    }

    std::unique_ptr<UpdateWindow> openWindow() {
        // The program folder serves as both the default folder and the user folder; downloads go
        // to a folder of their own.
        return std::make_unique<UpdateWindow>(
            look, UpdateFolders{programFolder.path(), programFolder.path(), downloadFolder.path()});
    }

    void serveCatalogue(const QByteArray& catalogue) { serveItem("update2", catalogue); }
    // Items served this way are also recorded in siteFiles, so signedList covers them. A body
    // given straight to server.serve stays out of the list, which the tamper tests rely on.
    void serveItem(const QByteArray& fileName, const QByteArray& body) {
        server.serve("/tallimo/" + fileName, body);
        siteFiles.insert(fileName, body);
    }

    // The site's signed list of what it serves, each file at its version (1
    // unless given), signed by the school's key.
    QByteArray signedList(const QHash<QByteArray, qint64>& versions = {}) const {
        // siteFiles is a QMap, so files are listed in name order, each with its size, SHA-256 and
        // version; e.g. with "fr.lng" and "update2" served, the list holds those two, fr.lng
        // first.
        QList<SignedFile> files;
        for (auto file = siteFiles.cbegin(); file != siteFiles.cend(); ++file)
            files.append({QString::fromUtf8(file.key()), file->size(), sha256(*file),
                          versions.value(file.key(), 1)});
        return manifestText(files);
    }
    void serveSignedList(const QByteArray& manifest, const QByteArray& signature) {
        server.serve("/tallimo/update2.manifest", manifest);
        server.serve("/tallimo/update2.manifest.sig", signature);
    }
    void signSite(const QHash<QByteArray, qint64>& versions = {}) {
        // The signature uses the fixture's fresh key pair, which nothing trusts until
        // trustSchoolKey or writePreset names its public half.
        const QByteArray manifest = signedList(versions);
        serveSignedList(manifest, signatureFile(manifest, schoolKey.secretKey));
    }

    // As an admin trusts the school's key: in the preset, locked.
    void trustSchoolKey() const { writePreset("Trusted%20Keys=" + schoolKey.publicKey.toLatin1()); }
    // Lines of the preset's section Update.
    void writePreset(const QByteArray& updateSection) const {
        // The preset's folder may not exist yet. The key name is written with %20 for its space,
        // as the INI format of QSettings escapes keys, and the Locked section names that same key.
        QDir().mkpath(QFileInfo(settings.presetFilePath()).absolutePath());
        writeFile(settings.presetFilePath(),
                  "[Update]\n" + updateSection + "\n[Locked]\nKeys=Update/Trusted Keys\n");
    }
    // This is the current look's text, which changes once a pack is installed.
    QString line(LanguageLine number) const { return look.lines().text(number); }
    // The update site's address as the settings give it.
    QString siteAddress() const { return Settings().text(Setting::UpdateAddress); }

    QString programFile(const QString& name) const { return programFolder.filePath(name); }
    QString downloadedFile(const QString& name) const { return downloadFolder.filePath(name); }

    QStringList requestedPaths() const {
        // One path for each recorded request, in the order of the server's list.
        QStringList paths;
        for (const RecordedRequest& request : server.requests)
            paths.append(QString::fromLatin1(request.path));
        return paths;
    }

    // What an update that came to nothing leaves: the program folder with its
    // clip alone, nothing downloaded, and the settings as they were.
    void expectNothingInstalled(const QStringList& names) const {
        // update.avi is the fixture's own copy; any other file here would be something installed.
        QCOMPARE(filesIn(programFolder), QStringList{"update.avi"});
        QCOMPARE(filesIn(downloadFolder), QStringList());
        QCOMPARE(Settings().languagePack(), packBefore);
        QCOMPARE(Settings().backgroundImage(), backgroundBefore);
        for (const QString& name : names)
            QVERIFY2(!isMarkedInstalled(name), qPrintable(name));
    }

    TemporarySettings settings;
    FakePlatform platform;
    LoopbackHttpServer server;
    QTemporaryDir programFolder;
    QTemporaryDir downloadFolder;
    ProgramLook look;
    QString packBefore;
    QString backgroundBefore;
    const SigningKeyPair schoolKey = newSigningKeyPair();
    QMap<QByteArray, QByteArray> siteFiles;
};

QListWidget* updateList(UpdateWindow& window) {
    return find<QListWidget>(window, "updateList");
}

QProgressBar* progressBar(UpdateWindow& window) {
    return find<QProgressBar>(window, "progressBar");
}

ClipPlayer* clip(UpdateWindow& window) {
    return find<ClipPlayer>(window, "clip");
}

QStringList listedItems(UpdateWindow& window) {
    QStringList items;
    // Each row's text plus "+" when checked or "-" when not, e.g. {"A+", "B-"}.
    for (int index = 0; index < updateList(window)->count(); ++index) {
        const QListWidgetItem* item = updateList(window)->item(index);
        items.append(item->text() + (item->checkState() == Qt::Checked ? "+" : "-"));
    }
    return items;
}

// Next in step 1 and the first tick, which sends the catalogue request.
void requestCatalogue(UpdateWindow& window) {
    // Next starts the connect timer; stepping it once sends the request without waiting out its
    // interval.
    button(window, "nextButton")->click();
    stepTimer(window, "connectTimer");
}

// The catalogue request, its answer, and the end of the pause on the full bar.
bool listCatalogue(UpdateWindow& window, int waitMilliseconds = 10000) {
    requestCatalogue(window);
    // The reply comes through the event loop, so this waits in real time until the pause after the
    // full bar starts; stepping the pause then lists the catalogue. False means no reply came in
    // time, or an error left the window at Connect.
    const QTimer* pause = find<QTimer>(window, "listingTimer");
    if (!QTest::qWaitFor([&] { return pause->isActive(); }, waitMilliseconds))
        return false;
    stepTimer(window, "listingTimer");
    return window.currentStep() != UpdateWindow::Connect;
}

// Lists the catalogue and downloads every item on it.
bool downloadEverything(UpdateWindow& window) {
    if (!listCatalogue(window))
        return false;
    // The window leaves the Download step either for Install, when every item arrived, or back to
    // Connect on a failure; qWaitFor gives up after its default five seconds.
    button(window, "nextButton")->click();
    return QTest::qWaitFor([&] { return window.currentStep() != UpdateWindow::Download; });
}

void answer(FakePlatform& platform, std::initializer_list<bool> answers) {
    // Answers are queued in order for the fake platform's yes/no questions.
    for (const bool yes : answers)
        platform.yesNoAnswers.enqueue(yes);
}

void setChecked(UpdateWindow& window, int index, bool checked) {
    // Setting the check state directly is enough, because the window follows the list's changes,
    // as nextAndCancelFollowTheChecks shows.
    updateList(window)->item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

} // namespace

class UpdateWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheIntroduction() {
        UpdateFixture fixture;
        const auto window = fixture.openWindow();
        QCOMPARE(window->windowTitle(), QStringLiteral("L11"));
        QCOMPARE(window->size(), QSize(280, 144));
        QCOMPARE(label(*window, "stepText")->text(), QStringLiteral("L49"));
        QCOMPARE(label(*window, "stepText")->width(), 208);
        QCOMPARE(button(*window, "backButton")->text(), QStringLiteral("<<< L50"));
        QCOMPARE(button(*window, "nextButton")->text(), QStringLiteral("L51 >>>"));
        QCOMPARE(button(*window, "cancelButton")->text(), QStringLiteral("L1"));
        QVERIFY(!button(*window, "backButton")->isEnabled());
        QVERIFY(button(*window, "nextButton")->isDefault());
        QVERIFY(updateList(*window)->isHidden());
        QVERIFY(progressBar(*window)->isHidden());
        // These are exact pixel places in the 280 × 144 window; the list and the bar share rows 88
        // to 104.
        const QList<std::pair<const char*, QRect>> layout{
            {"clipFrame", QRect(8, 8, 51, 51)},        {"clip", QRect(9, 9, 48, 48)},
            {"updateList", QRect(64, 24, 209, 81)},    {"progressBar", QRect(64, 88, 208, 16)},
            {"backButton", QRect(64, 112, 65, 25)},    {"nextButton", QRect(136, 112, 65, 25)},
            {"cancelButton", QRect(208, 112, 65, 25)},
        };
        for (const auto& [name, geometry] : layout)
            QCOMPARE(find<QWidget>(*window, name)->geometry(), geometry);
        // The 48 frames come from the copied update.avi; the clip stays still until a step starts
        // it.
        QCOMPARE(clip(*window)->frameCount(), 48);
        QVERIFY(!clip(*window)->isPlaying());
        QCOMPARE(window->currentStep(), UpdateWindow::Connect);
        // Opening alone asks the platform for nothing: no beep, box or question.
        QVERIFY(fixture.platform.calls.isEmpty());
    }

    // A download cut off by a crash leaves its part file; the next visit
    // clears such files away and nothing else.
    void clearsPartFilesAwayOnOpening() {
        UpdateFixture fixture;
        // The ".part" ending is matched regardless of case, and even when it is the whole name.
        // "partial" only starts alike and "kept.lng" is another file, so both stay.
        for (const char* name : {"fr.lng.part", "sky.bmp.PART", ".part", "kept.lng", "partial"})
            writeFile(fixture.downloadedFile(name), "left over");
        const auto window = fixture.openWindow();
        QCOMPARE(filesIn(fixture.downloadFolder), (QStringList{"kept.lng", "partial"}));
    }

    void connectsAndCreepsTowardsTheTimeOut() {
        UpdateFixture fixture;
        CannedAnswer silent;
        // Without a length and stalling, the answer keeps the request open, so only the timer can
        // end it.
        silent.sendContentLength = false;
        silent.ending = CannedAnswer::Ending::Stall;
        fixture.server.serve("/tallimo/update2", silent);
        const auto window = fixture.openWindow();
        button(*window, "nextButton")->click();
        QCOMPARE(label(*window, "stepText")->text(), QStringLiteral("L52"));
        QVERIFY(button(*window, "backButton")->isEnabled());
        QVERIFY(!button(*window, "nextButton")->isEnabled());
        QVERIFY(progressBar(*window)->isVisibleTo(window.get()));
        QVERIFY(clip(*window)->isPlaying());
        QVERIFY(find<QTimer>(*window, "connectTimer")->isActive());
        // Each 200 ms tick adds one to the bar.
        QCOMPARE(find<QTimer>(*window, "connectTimer")->interval(), 200);
        stepTimer(*window, "connectTimer");
        // The first tick both fills one step and sends the request, which the server receives
        // asynchronously.
        QCOMPARE(progressBar(*window)->value(), 1);
        QTRY_COMPARE(fixture.requestedPaths(), QStringList{"/tallimo/update2"});
        // Ticks 2 to 100 fill the bar, and the next one is the time-out, so 100 ticks of 200 ms
        // stand for 20 seconds.
        for (int tick = 2; tick <= 100; ++tick)
            stepTimer(*window, "connectTimer");
        QCOMPARE(progressBar(*window)->value(), 100);
        QVERIFY(fixture.platform.callsOf("beep").isEmpty());
        stepTimer(*window, "connectTimer");
        QCOMPARE(fixture.platform.callsOf("beep").size(), 1);
        QCOMPARE(label(*window, "stepText")->text(), QStringLiteral("L53"));
        QCOMPARE(window->currentStep(), UpdateWindow::Connect);
        QCOMPARE(window->connectTicks(), 0);
        QCOMPARE(progressBar(*window)->value(), 0);
        QVERIFY(progressBar(*window)->isVisibleTo(window.get()));
        QVERIFY(!clip(*window)->isPlaying());
        QVERIFY(!find<QTimer>(*window, "connectTimer")->isActive());
        QVERIFY(!button(*window, "backButton")->isEnabled());
        QVERIFY(button(*window, "nextButton")->isEnabled());
        QVERIFY(!isBusy(*window, "catalogueRequest"));
        QTRY_COMPARE(fixture.platform.errorBoxes(), QStringList{"L53."});
        QCOMPARE(fixture.platform.errorDetails,
                 QStringList{fixture.siteAddress() + "update2\nthe connection timed out"});
        button(*window, "nextButton")->click();
        QCOMPARE(label(*window, "stepText")->text(), QStringLiteral("L52"));
    }

    void listsTheCatalogue_data() {
        // The columns are the served catalogue, marks written raw into the Update section as
        // name=value, program files made beforehand, and the expected rows. Entries read
        // kind-name-file and are separated by ':'.
        QTest::addColumn<QByteArray>("catalogue");
        QTest::addColumn<QStringList>("installedMarks");
        QTest::addColumn<QStringList>("filesPresent");
        QTest::addColumn<QStringList>("listed");
        const QStringList none;
        QTest::newRow("two items")
            << QByteArray("1-A-a.lng:2-B-b.bmp") << none << none << QStringList{"A+", "B+"};
        // Marked installed with its file present, A is left out.
        QTest::newRow("installed and present")
            << QByteArray("1-A-a.lng:2-B-b.bmp") << QStringList{"A=Installed"}
            << QStringList{"a.lng"} << QStringList{"B+"};
        // The mark alone is not enough: with a.lng gone, A is offered again.
        QTest::newRow("installed but gone")
            << QByteArray("1-A-a.lng:2-B-b.bmp") << QStringList{"A=Installed"} << none
            << QStringList{"A+", "B+"};
        // A value other than the installed marker counts as not installed.
        QTest::newRow("present, never installed")
            << QByteArray("1-A-a.lng:2-B-b.bmp") << QStringList{"A=Yes"} << QStringList{"a.lng"}
            << QStringList{"A+", "B+"};
        // Names are read from the catalogue's 8-bit bytes: the expected rows show 0xE7 as ç, 0x80
        // as €, and 0x93 and 0x94 as curly quotes. Spaces stay inside names.
        QTest::newRow("names with spaces and 8-bit letters")
            << QByteArray("1-Fran\xe7"
                          "ais-f.lng:2-Blue Sky-bluesky.bmp:2-\x80 \x93quoted\x94-e.bmp")
            << none << none
            << QStringList{QString::fromUtf8("Français+"), "Blue Sky+",
                           QString::fromUtf8("€ “quoted”+")};
        // Left out in turn are an entry with no file, a climb with "../", an absolute path, a
        // slash in the name, an empty entry between "::", a device name and a trailing dot; only
        // the kind-3 entry C survives.
        QTest::newRow("malformed, traversal and device entries left out")
            << QByteArray("1-A:1-Evil-../evil.lng:2-Worse-/etc/passwd:1-B/C-x.lng::3-C-c.zip:"
                          "1-Device-nul.lng:2-Dot-d.bmp.")
            << none << none << QStringList{"C+"};
    }
    void listsTheCatalogue() {
        QFETCH(QByteArray, catalogue);
        QFETCH(QStringList, installedMarks);
        QFETCH(QStringList, filesPresent);
        QFETCH(QStringList, listed);
        UpdateFixture fixture;
        fixture.serveCatalogue(catalogue);
        // The marks as stored, so that a value other than the installed
        // marker is tried too.
        for (const QString& mark : installedMarks)
            SettingsStore().writeText(QStringLiteral("Update"), mark.section('=', 0, 0),
                                      mark.section('=', 1));
        // The files are written into the program folder, where the window looks for installed
        // items.
        for (const QString& file : filesPresent)
            writeFile(fixture.programFile(file), "installed");
        const auto window = fixture.openWindow();
        QVERIFY(listCatalogue(*window));
        QCOMPARE(listedItems(*window), listed);
        // Rows left out are dropped from the window's entries too, not just from the list widget.
        QCOMPARE(window->catalogueEntries().size(), listed.size());
        QCOMPARE(window->currentStep(), UpdateWindow::Download);
        QCOMPARE(label(*window, "stepText")->text(), QStringLiteral("L54"));
        QVERIFY(updateList(*window)->isVisibleTo(window.get()));
        QVERIFY(updateList(*window)->isEnabled());
        QVERIFY(progressBar(*window)->isHidden());
        QVERIFY(!clip(*window)->isPlaying());
        QVERIFY(!button(*window, "backButton")->isEnabled());
        QVERIFY(button(*window, "nextButton")->isEnabled());
        QVERIFY(!find<QTimer>(*window, "connectTimer")->isActive());
        // A good listing calls nothing on the platform.
        QVERIFY(fixture.platform.calls.isEmpty());
    }

    // The full bar stays in sight a moment, on a timer rather than a sleep,
    // so Back still works while it does.
    void pausesOnTheFullBarBeforeListing_data() {
        QTest::addColumn<bool>("back");
        QTest::newRow("the pause ends") << false;
        QTest::newRow("Back during the pause") << true;
    }
    void pausesOnTheFullBarBeforeListing() {
        QFETCH(bool, back);
        UpdateFixture fixture;
        fixture.serveCatalogue("1-A-a.lng");
        const auto window = fixture.openWindow();
        requestCatalogue(*window);
        // The pause is a single-shot 500 ms timer, started when the reply arrives with the bar
        // full and the connect timer stopped.
        QTimer* pause = find<QTimer>(*window, "listingTimer");
        QTRY_VERIFY(pause->isActive());
        QVERIFY(pause->isSingleShot());
        QCOMPARE(pause->interval(), 500);
        QCOMPARE(progressBar(*window)->value(), 100);
        QVERIFY(!find<QTimer>(*window, "connectTimer")->isActive());
        QVERIFY(updateList(*window)->isHidden());
        QVERIFY(button(*window, "backButton")->isEnabled());
        // Back during the pause stops it, so no listing follows and Next offers a fresh attempt.
        if (back) {
            button(*window, "backButton")->click();
            QVERIFY(!pause->isActive());
            QCOMPARE(window->currentStep(), UpdateWindow::Connect);
            QVERIFY(updateList(*window)->isHidden());
            QVERIFY(button(*window, "nextButton")->isEnabled());
        } else {
            // Stepping the pause is what moves the window to the Download step.
            stepTimer(*window, "listingTimer");
            QVERIFY(!pause->isActive());
            QCOMPARE(window->currentStep(), UpdateWindow::Download);
            QCOMPARE(listedItems(*window), QStringList{"A+"});
        }
    }

    void offersToCloseWhenNothingIsNew() {
        UpdateFixture fixture;
        // The "../" entry is dropped, and A is installed with its file present, so nothing remains
        // to offer.
        fixture.serveCatalogue("1-A-a.lng:1-Evil-../a.lng");
        Settings().markInstalled("A");
        writeFile(fixture.programFile("a.lng"), "installed");
        const auto window = fixture.openWindow();
        // The window is shown so that closing can be seen as it turning invisible.
        window->show();
        QVERIFY(listCatalogue(*window));
        QCOMPARE(listedItems(*window), QStringList{"L55-"});
        QVERIFY(!updateList(*window)->isEnabled());
        QCOMPARE(window->currentStep(), UpdateWindow::Close);
        QCOMPARE(button(*window, "nextButton")->text(), QStringLiteral("L56"));
        QVERIFY(button(*window, "cancelButton")->isHidden());
        button(*window, "nextButton")->click();
        QVERIFY(!window->isVisible());
    }

    void nextAndCancelFollowTheChecks() {
        UpdateFixture fixture;
        fixture.serveCatalogue("1-A-a.lng:2-B-b.bmp");
        const auto window = fixture.openWindow();
        QVERIFY(listCatalogue(*window));
        setChecked(*window, 0, false);
        QCOMPARE(button(*window, "nextButton")->text(), QStringLiteral("L19 >>>"));
        QCOMPARE(window->currentStep(), UpdateWindow::Download);
        // Unchecking the last item switches to the Close step, relabels Next and hides Cancel;
        // checking one again undoes all three.
        setChecked(*window, 1, false);
        QCOMPARE(button(*window, "nextButton")->text(), QStringLiteral("L56"));
        QCOMPARE(window->currentStep(), UpdateWindow::Close);
        QVERIFY(button(*window, "cancelButton")->isHidden());
        setChecked(*window, 1, true);
        QCOMPARE(button(*window, "nextButton")->text(), QStringLiteral("L19 >>>"));
        QCOMPARE(window->currentStep(), UpdateWindow::Download);
        QVERIFY(!button(*window, "cancelButton")->isHidden());
    }

    void failedRequestsGiveTheConnectionError_data() {
        // The columns are the canned answer, whether the address refuses connections instead, and
        // the cause the error details must name.
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("detail");
        CannedAnswer notFound;
        notFound.status = 404;
        notFound.body = "1-A-a.lng";
        CannedAnswer serverError;
        serverError.status = 500;
        serverError.body = "1-A-a.lng";
        CannedAnswer cut;
        cut.body = "1-A-a.lng:2-B-b.bmp";
        cut.ending = CannedAnswer::Ending::CloseEarly;
        // The body is 19 bytes (9 + 1 + 9), and only 4 are sent before the close, giving "4 of
        // 19".
        cut.bodyBytesSent = 4;
        CannedAnswer announcedHuge;
        announcedHuge.body = "1-A-a.lng";
        // Announces 48 MiB against the catalogue's 4 MiB limit and then stalls after 9 bytes, so
        // only the announced length can end it.
        announcedHuge.announcedLength = 48 * 1024 * 1024;
        announcedHuge.ending = CannedAnswer::Ending::Stall;
        announcedHuge.bodyBytesSent = 9;
        CannedAnswer streamedHuge;
        // One byte past 4 MiB with no length given: the limit is enforced while reading, not only
        // from the header.
        streamedHuge.body = QByteArray(4 * 1024 * 1024 + 1, 'x');
        streamedHuge.sendContentLength = false;
        QTest::newRow("404 page") << notFound << false << "HTTP 404";
        QTest::newRow("500 page") << serverError << false << "HTTP 500";
        // A default answer, whose body the expected detail shows to be empty.
        QTest::newRow("empty catalogue")
            << CannedAnswer() << false << "the server sent an empty file";
        QTest::newRow("cut short") << cut << false << "the download stopped at 4 of 19 bytes";
        QTest::newRow("announced past 4 MiB") << announcedHuge << false << "larger than 4 MiB";
        QTest::newRow("streamed past 4 MiB") << streamedHuge << false << "larger than 4 MiB";
        QTest::newRow("refused") << CannedAnswer() << true << "the connection was refused";
    }
    void failedRequestsGiveTheConnectionError() {
        QFETCH(CannedAnswer, answer);
        QFETCH(bool, refused);
        QFETCH(QString, detail);
        UpdateFixture fixture;
        fixture.server.serve("/tallimo/update2", answer);
        // Written after the fixture but before opening, so the window reads the refusing address.
        if (refused)
            Settings().setText(Setting::UpdateAddress, LoopbackHttpServer::refusingAddress());
        const auto window = fixture.openWindow();
        requestCatalogue(*window);
        // Waits for the beep, which follows the request's asynchronous failure; afterwards both
        // timers are stopped and Next is enabled for a retry.
        QTRY_COMPARE(fixture.platform.callsOf("beep").size(), 1);
        QCOMPARE(label(*window, "stepText")->text(), QStringLiteral("L53"));
        QCOMPARE(window->currentStep(), UpdateWindow::Connect);
        QVERIFY(updateList(*window)->isHidden());
        QVERIFY(!find<QTimer>(*window, "connectTimer")->isActive());
        QVERIFY(!find<QTimer>(*window, "listingTimer")->isActive());
        QVERIFY(button(*window, "nextButton")->isEnabled());
        QTRY_COMPARE(fixture.platform.errorBoxes(), QStringList{"L53."});
        QCOMPARE(fixture.platform.errorDetails,
                 QStringList{fixture.siteAddress() + "update2\n" + detail});
    }

    void listsAHugeCatalogue() {
        UpdateFixture fixture;
        QByteArray catalogue;
        // Each entry, such as "2-Picture 12345-picture-12345.bmp", is 33 bytes, or 34 with its
        // colon, so the file is about 3.3 MB, inside the 4 MiB limit that the check below keeps.
        for (int index = 0; index < 100000; ++index) {
            catalogue += "2-Picture " + QByteArray::number(index) + "-picture-" +
                         QByteArray::number(index) + ".bmp";
            if (index < 99999)
                catalogue += ':';
        }
        QVERIFY(catalogue.size() > 3000000 && catalogue.size() <= 4 * 1024 * 1024);
        fixture.serveCatalogue(catalogue);
        const auto window = fixture.openWindow();
        QElapsedTimer timer;
        timer.start();
        // A longer wait than usual covers the reply and the listing of 100,000 rows.
        QVERIFY(listCatalogue(*window, 60000));
        QCOMPARE(updateList(*window)->count(), 100000);
        // The last entry shows the parse reached the end without dropping or merging entries.
        const CatalogueEntry& last = window->catalogueEntries().last();
        QCOMPARE(last.kind, UpdateKind::Background);
        QCOMPARE(last.name, QStringLiteral("Picture 99999"));
        QCOMPARE(last.fileName, QStringLiteral("picture-99999.bmp"));
        // A few seconds at most, even in a sanitizer build: never a hang.
        QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    }

    void backDuringTheRequestShowsTheBuiltInIntroduction() {
        UpdateFixture fixture;
        CannedAnswer late;
        // Two bytes are sent and then the answer stalls, so the request is still running when Back
        // is clicked.
        late.body = "1-A-a.lng";
        late.ending = CannedAnswer::Ending::Stall;
        late.bodyBytesSent = 2;
        fixture.server.serve("/tallimo/update2", late);
        const auto window = fixture.openWindow();
        requestCatalogue(*window);
        // Waits until the server has the request, so Back cancels a transfer in flight.
        QTRY_COMPARE(fixture.server.requests.size(), 1);
        button(*window, "backButton")->click();
        const QString introduction = QStringLiteral(
            "Tallimo has the ability of connecting to our web server and checking the "
            "availability of updates. Please click Next and wait for the process of downloading. "
            "Be sure you are connected to internet.");
        QCOMPARE(label(*window, "stepText")->text(), introduction);
        QVERIFY(progressBar(*window)->isHidden());
        QCOMPARE(progressBar(*window)->value(), 0);
        QVERIFY(!button(*window, "backButton")->isEnabled());
        QVERIFY(button(*window, "nextButton")->isEnabled());
        QVERIFY(!clip(*window)->isPlaying());
        QVERIFY(!isBusy(*window, "catalogueRequest"));
        // A later reply to the abandoned request would change the text or call the platform; 300
        // ms gives it time to.
        QTest::qWait(300);
        QCOMPARE(label(*window, "stepText")->text(), introduction);
        // Back ends the attempt silently, with no beep or box.
        QVERIFY(fixture.platform.calls.isEmpty());
        QCOMPARE(window->currentStep(), UpdateWindow::Connect);
    }

    void downloadsTheCheckedItemsAndInstallsThem() {
        UpdateFixture fixture;
        const QByteArray picture = bitmapBytes(QColor(200, 40, 40), 24);
        // The kind-3 .zip item is downloaded like the rest but, as checked below, never installed.
        fixture.serveCatalogue("1-French-fr.lng:2-Sky-sky.bmp:2-Skipped-skipped.bmp:3-Extra-x.zip");
        fixture.serveItem("fr.lng", numberedPack("F"));
        fixture.serveItem("sky.bmp", picture);
        fixture.serveItem("skipped.bmp", picture);
        fixture.serveItem("x.zip", "extra");
        const auto window = fixture.openWindow();
        QVERIFY(listCatalogue(*window));
        // The third row, Skipped, is unchecked, so it is never requested.
        setChecked(*window, 2, false);

        QStringList namedOnCompletion;
        QList<bool> nextEnabledOnCompletion;
        // Records the step text and Next's state at each item's fileReceived signal, so each entry
        // shows the label still naming the item just received.
        SignalWatch completion([&] {
            namedOnCompletion.append(label(*window, "stepText")->text());
            nextEnabledOnCompletion.append(button(*window, "nextButton")->isEnabled());
        });
        completion.watch(find<QObject>(*window, "itemDownload"),
                         SIGNAL(fileReceived(QString, qint64)));
        button(*window, "nextButton")->click();
        QCOMPARE(label(*window, "stepText")->text(), QStringLiteral("L60: French..."));
        QVERIFY(updateList(*window)->isHidden());
        QVERIFY(!button(*window, "nextButton")->isEnabled());
        QVERIFY(clip(*window)->isPlaying());
        QTRY_COMPARE(window->currentStep(), UpdateWindow::Install);
        QCOMPARE(namedOnCompletion,
                 (QStringList{"L60: French...", "L60: Sky...", "L60: Extra..."}));
        // Next stays disabled at every completion, so no click can advance before the last item.
        QCOMPARE(nextEnabledOnCompletion, (QList<bool>{false, false, false}));
        // A site without a signed list answers 404 for it.
        QCOMPARE(fixture.requestedPaths(),
                 (QStringList{"/tallimo/update2", "/tallimo/update2.manifest", "/tallimo/fr.lng",
                              "/tallimo/sky.bmp", "/tallimo/x.zip"}));
        QCOMPARE(label(*window, "stepText")->text(), QStringLiteral("L63"));
        QCOMPARE(button(*window, "nextButton")->text(), QStringLiteral("L57..."));
        QVERIFY(button(*window, "nextButton")->isEnabled());
        QVERIFY(!button(*window, "backButton")->isEnabled());
        QVERIFY(progressBar(*window)->isHidden());
        QVERIFY(label(*window, "byteCounts")->text().isEmpty());
        QVERIFY(!clip(*window)->isPlaying());
        // The downloaded copy waits in the downloads folder until the install step.
        QCOMPARE(readFile(fixture.downloadedFile("fr.lng")), numberedPack("F"));

        window->show();
        // Two yes answers, one for French and one for Sky; the .zip item is not asked about.
        answer(fixture.platform, {true, true});
        button(*window, "nextButton")->click();
        // The second question is asked in the pack just installed, its
        // buttons too.
        QCOMPARE(fixture.platform.callsOf("askYesNo"),
                 (QStringList{"Update|L61: French\rL62", "Update|F61: Sky\rF62"}));
        QCOMPARE(fixture.platform.yesNoButtons.size(), 2);
        QCOMPARE(fixture.platform.yesNoButtons.at(0).yes, QStringLiteral("L2"));
        QCOMPARE(fixture.platform.yesNoButtons.at(0).no, QStringLiteral("L3"));
        QCOMPARE(fixture.platform.yesNoButtons.at(1).yes, QStringLiteral("F2"));
        QCOMPARE(fixture.platform.yesNoButtons.at(1).no, QStringLiteral("F3"));
        // Accepting the last question closes the window with Accepted.
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Accepted));

        QCOMPARE(Settings().languagePack(), fixture.programFile("fr.lng"));
        QCOMPARE(Settings().backgroundImage(), fixture.programFile("sky.bmp"));
        QVERIFY(isMarkedInstalled("French"));
        QVERIFY(isMarkedInstalled("Sky"));
        QVERIFY(!isMarkedInstalled("Extra"));
        QCOMPARE(readFile(fixture.programFile("fr.lng")), numberedPack("F"));
        // The pack and the picture moved into the program folder; only the .zip remains among the
        // downloads, and it is neither installed nor marked.
        QCOMPARE(filesIn(fixture.downloadFolder), QStringList{"x.zip"});
        QVERIFY(!QFile::exists(fixture.programFile("x.zip")));
        QCOMPARE(fixture.look.background().toImage().pixelColor(3, 3), QColor(200, 40, 40));
        QCOMPARE(fixture.look.lines().text(LanguageLine::CheckForUpdates), QStringLiteral("F11"));

        const auto secondVisit = fixture.openWindow();
        QVERIFY(listCatalogue(*secondVisit));
        // French and Sky are now marked and present, so only the unchecked item and the
        // never-installed .zip are offered.
        QCOMPARE(listedItems(*secondVisit), (QStringList{"Skipped+", "Extra+"}));
        QVERIFY(fixture.platform.errorBoxes().isEmpty());
    }

    // The windows on show relabel themselves from the program's look; which
    // of their texts change is up to each of them.
    void installsAPackIntoTheProgramLook() {
        UpdateFixture fixture;
        fixture.serveCatalogue("1-French-fr.lng");
        fixture.serveItem("fr.lng", numberedPack("F"));
        // languageChanged fires once at the install, not at the download.
        QSignalSpy languageChanges(&fixture.look, &ProgramLook::languageChanged);
        const auto window = fixture.openWindow();
        QVERIFY(downloadEverything(*window));
        QCOMPARE(languageChanges.count(), 0);
        answer(fixture.platform, {true});
        button(*window, "nextButton")->click();
        QCOMPARE(languageChanges.count(), 1);
        const LanguageLines& lines = fixture.look.lines();
        // Lines of several roles now read from the French pack, by the same numbering.
        QCOMPARE(lines.text(LanguageLine::About), QStringLiteral("F12"));
        QCOMPARE(lines.text(LanguageLine::Addition), QStringLiteral("F4"));
        QCOMPARE(lines.text(LanguageLine::Level), QStringLiteral("F13"));
        QCOMPARE(lines.text(LanguageLine::PickALevel), QStringLiteral("F14"));
    }

    // An item is asked for by the catalogue's own bytes, escaped, and saved
    // and installed under its name as the catalogue's code page reads it.
    void installsItemsWhoseNamesAreNotPlain() {
        UpdateFixture fixture;
        const QByteArray sky = bitmapBytes(Qt::green, 8);
        const QByteArray euro = bitmapBytes(Qt::yellow, 8);
        // The catalogue's raw bytes hold a space, a '#', a '%' and two 8-bit letters in file
        // names.
        fixture.serveCatalogue("2-Sky-blue sky.bmp:1-First-pack#1.lng:3-Odd-50%.zip:"
                               "2-Euro-\x80uro.bmp:1-Fran\xe7"
                               "ais-fran\xe7"
                               "ais.lng");
        // Served at the escaped paths the window must ask for: space as %20, '#' as %23, '%' as
        // %25, and the bytes 0x80 and 0xE7 as %80 and %E7.
        fixture.serveItem("blue%20sky.bmp", sky);
        fixture.serveItem("pack%231.lng", numberedPack("P"));
        fixture.serveItem("50%25.zip", "odd");
        fixture.serveItem("%80uro.bmp", euro);
        fixture.serveItem("fran%E7ais.lng", numberedPack("Q"));
        const auto window = fixture.openWindow();
        window->show();
        QVERIFY(downloadEverything(*window));
        QCOMPARE(window->currentStep(), UpdateWindow::Install);
        QVERIFY(fixture.platform.callsOf("beep").isEmpty());
        // The download is saved under the decoded name, with 0x80 read as €.
        QCOMPARE(readFile(fixture.downloadedFile(QString::fromUtf8("€uro.bmp"))), euro);
        // There are five items, but the .zip is not asked about, so four questions.
        answer(fixture.platform, {true, true, true, true});
        button(*window, "nextButton")->click();
        QVERIFY(!window->isVisible());
        QCOMPARE(fixture.platform.callsOf("askYesNo").size(), 4);
        QVERIFY(fixture.platform.errorBoxes().isEmpty());
        // The program folder holds the four installed items under their decoded names beside the
        // clip; the .zip stays among the downloads.
        QCOMPARE(filesIn(fixture.programFolder),
                 (QStringList{"blue sky.bmp", QString::fromUtf8("français.lng"), "pack#1.lng",
                              "update.avi", QString::fromUtf8("€uro.bmp")}));
        QCOMPARE(filesIn(fixture.downloadFolder), QStringList{"50%.zip"});
        // français.lng and €uro.bmp come last among packs and pictures in the catalogue, so they
        // are the ones the settings end with.
        QCOMPARE(Settings().languagePack(), fixture.programFile(QString::fromUtf8("français.lng")));
        QCOMPARE(Settings().backgroundImage(), fixture.programFile(QString::fromUtf8("€uro.bmp")));
        QVERIFY(isMarkedInstalled(QString::fromUtf8("Français")));
        QCOMPARE(fixture.look.lines().text(LanguageLine::About), QStringLiteral("Q12"));
    }

    // Names from the update site and lines from a pack are shown as written:
    // markup in them is never obeyed.
    void showsServerTextAsText() {
        UpdateFixture fixture;
        const QString name = QStringLiteral("<img src=x><font size=7>Big");
        // The name is written into the catalogue as Latin-1 bytes; its markup must reach the list,
        // the step text and the question unchanged.
        fixture.serveCatalogue("1-" + name.toLatin1() + "-big.lng");
        fixture.serveItem("big.lng", numberedPack("B"));
        const auto window = fixture.openWindow();
        window->show();
        QVERIFY(listCatalogue(*window));
        QCOMPARE(listedItems(*window), QStringList{name + "+"});
        button(*window, "nextButton")->click();
        QCOMPARE(label(*window, "stepText")->text(), "L60: " + name + "...");
        // Plain text format on both labels keeps Qt from interpreting the tags.
        QCOMPARE(label(*window, "stepText")->textFormat(), Qt::PlainText);
        QCOMPARE(label(*window, "byteCounts")->textFormat(), Qt::PlainText);
        QTRY_COMPARE(window->currentStep(), UpdateWindow::Install);
        answer(fixture.platform, {true});
        button(*window, "nextButton")->click();
        QCOMPARE(fixture.platform.callsOf("askYesNo"),
                 QStringList{"Update|L61: " + name + "\rL62"});
        QVERIFY(!window->isVisible());
        QVERIFY(isMarkedInstalled(name));
        QCOMPARE(Settings().languagePack(), fixture.programFile("big.lng"));
    }

    // An installed program may not write beside itself: the items go to
    // the user's folder, made when the first arrives, and are listed as
    // installed from there while the clip still comes from the default files.
    void installsIntoItsOwnFolderApartFromTheDefaults() {
        UpdateFixture fixture;
        const QTemporaryDir userData;
        // The user folder is only a path inside a temporary folder and does not exist yet.
        const QString userFolder = userData.filePath("Tallimo");
        fixture.serveCatalogue("1-French-fr.lng:2-Sky-sky.bmp");
        fixture.serveItem("fr.lng", numberedPack("F"));
        const auto window = std::make_unique<UpdateWindow>(
            fixture.look,
            UpdateFolders{fixture.programFolder.path(), userFolder, fixture.downloadFolder.path()});
        // The clip still has its 48 frames from the default folder.
        QCOMPARE(clip(*window)->frameCount(), 48);
        window->show();
        QVERIFY(listCatalogue(*window));
        // Sky is unchecked, so only French is downloaded and installed.
        setChecked(*window, 1, false);
        button(*window, "nextButton")->click();
        QTRY_COMPARE(window->currentStep(), UpdateWindow::Install);
        answer(fixture.platform, {true});
        button(*window, "nextButton")->click();
        const QString installed = programFile(userFolder, "fr.lng");
        QCOMPARE(readFile(installed), numberedPack("F"));
        QCOMPARE(Settings().languagePack(), installed);
        // Nothing is written beside the program: its folder keeps only the clip.
        QCOMPARE(filesIn(fixture.programFolder), QStringList{"update.avi"});
        QVERIFY(fixture.platform.errorBoxes().isEmpty());

        const auto secondVisit = std::make_unique<UpdateWindow>(
            fixture.look,
            UpdateFolders{fixture.programFolder.path(), userFolder, fixture.downloadFolder.path()});
        QVERIFY(listCatalogue(*secondVisit));
        // French counts as installed from the user folder, so only Sky is offered.
        QCOMPARE(listedItems(*secondVisit), QStringList{"Sky+"});
    }

    // Relabelling at every piece that arrives would cost more than the
    // download: the latest progress is shown at the next tick.
    void showsTheDownloadProgress() {
        UpdateFixture fixture;
        const auto window = fixture.openWindow();
        QTimer* tick = find<QTimer>(*window, "progressTimer");
        QVERIFY(tick->isSingleShot());
        // The tick is single-shot; reports start it, and the display changes only when it fires.
        QVERIFY(tick->interval() >= 30 && tick->interval() <= 40);
        // The download's progress, as the network would report it.
        const auto progress = [&](qint64 total, qint64 received) {
            // Emits the download's progress signal by name, as the plugin would, without any
            // network.
            QMetaObject::invokeMethod(find<QObject>(*window, "itemDownload"), "progress",
                                      Q_ARG(qint64, total), Q_ARG(qint64, received));
        };
        // Two reports arrive before the tick, and only the latest, 1024 of 2048, is shown when it
        // fires: half, so 50.
        progress(2048, 512);
        progress(2048, 1024);
        QVERIFY(tick->isActive());
        QCOMPARE(progressBar(*window)->value(), 0);
        QCOMPARE(label(*window, "byteCounts")->text(), QString());
        stepTimer(*window, "progressTimer");
        QVERIFY(!tick->isActive());
        QCOMPARE(progressBar(*window)->value(), 50);
        QCOMPARE(label(*window, "byteCounts")->text(), QStringLiteral("L58: 1024 L59: 2048"));
        // The final report also waits for the next tick; a finished transfer then clears the byte
        // counts.
        progress(2048, 2048);
        QCOMPARE(progressBar(*window)->value(), 50);
        stepTimer(*window, "progressTimer");
        QCOMPARE(progressBar(*window)->value(), 100);
        QCOMPARE(label(*window, "byteCounts")->text(), QString());
    }

    void aFailedDownloadGoesBackToTheStart() {
        UpdateFixture fixture;
        // b.lng is not served, so its request answers 404 and the downloads stop there.
        fixture.serveCatalogue("1-A-a.lng:1-B-b.lng:1-C-c.lng");
        fixture.serveItem("a.lng", numberedPack("A"));
        fixture.serveItem("c.lng", numberedPack("C"));
        const auto window = fixture.openWindow();
        QVERIFY(listCatalogue(*window));
        button(*window, "nextButton")->click();
        QTRY_COMPARE(fixture.platform.callsOf("beep").size(), 1);
        QCOMPARE(label(*window, "stepText")->text(), QStringLiteral("L53"));
        QCOMPARE(window->currentStep(), UpdateWindow::Connect);
        QTRY_COMPARE(fixture.platform.errorBoxes(), QStringList{"L53."});
        QCOMPARE(fixture.platform.errorDetails,
                 QStringList{fixture.siteAddress() + "b.lng\nHTTP 404"});
        // a.lng stays downloaded but not installed, c.lng is never asked for, and no question is
        // put.
        QCOMPARE(filesIn(fixture.downloadFolder), QStringList{"a.lng"});
        QVERIFY(!fixture.requestedPaths().contains("/tallimo/c.lng"));
        QVERIFY(fixture.platform.callsOf("askYesNo").isEmpty());
        QVERIFY(!isMarkedInstalled("A"));
        QVERIFY(!QFile::exists(fixture.programFile("a.lng")));
        QVERIFY(button(*window, "nextButton")->isEnabled());
        button(*window, "nextButton")->click();
        QCOMPARE(label(*window, "stepText")->text(), QStringLiteral("L52"));
    }

    // However a download fails, the box comes once the transfer is over, names
    // the item and the cause, and nothing of the item is left anywhere.
    void failedDownloadsLeaveNothingBehind_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<QString>("detail");
        // The columns are the catalogue entry, the answer given for its file, and the cause
        // expected in the details.
        CannedAnswer notFound;
        notFound.status = 404;
        notFound.body = "<html>Not found</html>";
        CannedAnswer cut;
        cut.body = bitmapBytes(Qt::blue, 128);
        cut.ending = CannedAnswer::Ending::CloseEarly;
        // A 128 × 128 24-bit bitmap is 54 header bytes plus 128 rows of 384 bytes, 49,206 in all;
        // the cut comes after 29,696 of them.
        cut.bodyBytesSent = 29696;
        CannedAnswer oversized;
        oversized.body = "BM";
        // Announces 2 GiB against the 64 MiB item limit, sending two bytes before stalling.
        oversized.announcedLength = qint64(2) * 1024 * 1024 * 1024;
        oversized.ending = CannedAnswer::Ending::Stall;
        oversized.bodyBytesSent = 2;
        CannedAnswer unannounced;
        unannounced.body = numberedPack("F");
        // Unlike the catalogue, an item must announce its length.
        unannounced.sendContentLength = false;
        QTest::newRow("not found") << QByteArray("1-French-fr.lng") << notFound << "HTTP 404";
        QTest::newRow("empty body")
            << QByteArray("1-French-fr.lng") << CannedAnswer() << "the server sent an empty file";
        QTest::newRow("cut short") << QByteArray("2-Stars-stars.bmp") << cut
                                   << "the download stopped at 29,696 of 49,206 bytes";
        QTest::newRow("announced past 64 MiB")
            << QByteArray("2-Stars-stars.bmp") << oversized << "larger than 64 MiB";
        QTest::newRow("length not announced") << QByteArray("1-French-fr.lng") << unannounced
                                              << "the server did not announce its length";
    }
    void failedDownloadsLeaveNothingBehind() {
        QFETCH(QByteArray, entry);
        QFETCH(CannedAnswer, answer);
        QFETCH(QString, detail);
        UpdateFixture fixture;
        fixture.serveCatalogue(entry);
        // The entry's last '-' section is its file name, e.g. "fr.lng"; serving it straight keeps
        // it out of any signed list.
        fixture.server.serve("/tallimo/" + entry.split('-').last(), answer);
        const auto window = fixture.openWindow();
        QList<bool> busyDuringTheBox;
        // Records whether the item download is still busy while the error box is up; the single
        // false shows the box comes after the transfer ends.
        fixture.platform.whileErrorBox = [&] {
            busyDuringTheBox.append(isBusy(*window, "itemDownload"));
        };
        QVERIFY(downloadEverything(*window));
        QCOMPARE(window->currentStep(), UpdateWindow::Connect);
        QCOMPARE(label(*window, "stepText")->text(), QStringLiteral("L53"));
        QTRY_COMPARE(fixture.platform.errorBoxes(), QStringList{"L53."});
        QCOMPARE(fixture.platform.errorDetails,
                 QStringList{fixture.siteAddress() + entry.split('-').last() + '\n' + detail});
        QCOMPARE(busyDuringTheBox, QList<bool>{false});
        QCOMPARE(fixture.platform.callsOf("beep").size(), 1);
        QVERIFY(fixture.platform.callsOf("askYesNo").isEmpty());
        fixture.expectNothingInstalled({"French", "Stars"});
    }

    void failsWithoutADownloadFolder() {
        UpdateFixture fixture;
        fixture.serveCatalogue("1-A-a.lng");
        fixture.serveItem("a.lng", numberedPack("A"));
        // The download folder path is empty.
        UpdateWindow window(fixture.look, UpdateFolders{fixture.programFolder.path(),
                                                        fixture.programFolder.path(), QString()});
        QVERIFY(listCatalogue(window));
        button(window, "nextButton")->click();
        // The failure comes at once, without waiting, and no request for a.lng is made.
        QCOMPARE(fixture.platform.callsOf("beep").size(), 1);
        QCOMPARE(label(window, "stepText")->text(), QStringLiteral("L53"));
        QTRY_COMPARE(fixture.platform.errorBoxes(), QStringList{"L53."});
        QCOMPARE(fixture.platform.errorDetails,
                 QStringList{fixture.siteAddress() + "a.lng\nthere is no folder to download into"});
        // A short wait shows that no item request follows the catalogue and list requests.
        QTest::qWait(100);
        QCOMPARE(fixture.requestedPaths(),
                 (QStringList{"/tallimo/update2", "/tallimo/update2.manifest"}));
        // The empty folder is not taken as the root, so nothing is written there.
        QVERIFY(!QFile::exists(QDir::rootPath() + "a.lng"));
    }

    void answeringNoDeletesTheDownloads() {
        UpdateFixture fixture;
        fixture.serveCatalogue("1-French-fr.lng:2-Sky-sky.bmp");
        fixture.serveItem("fr.lng", numberedPack("F"));
        fixture.serveItem("sky.bmp", bitmapBytes(Qt::blue, 8));
        const auto window = fixture.openWindow();
        window->show();
        QVERIFY(downloadEverything(*window));
        answer(fixture.platform, {false, false});
        button(*window, "nextButton")->click();
        QCOMPARE(fixture.platform.callsOf("askYesNo").size(), 2);
        QVERIFY(!window->isVisible());
        fixture.expectNothingInstalled({"French", "Sky"});
        QCOMPARE(fixture.look.lines().text(LanguageLine::About), QStringLiteral("L12"));
    }

    // A file of the item's name already in the program folder is used in place
    // of the download, when it passes the same check.
    void usesAFileAlreadyInTheProgramFolder_data() {
        // The columns are the file already in the program folder and the error expected, which is
        // empty when the file passes.
        QTest::addColumn<QByteArray>("present");
        QTest::addColumn<QString>("error");
        QTest::newRow("a pack") << numberedPack("K") << QString();
        // Three lines fall short of the 90 the check asks for; %1 is filled with the file's path.
        QTest::newRow("not a pack")
            << numberedPack("K", 3) << "%1: not a language pack: only 3 of 90 lines";
    }
    void usesAFileAlreadyInTheProgramFolder() {
        QFETCH(QByteArray, present);
        QFETCH(QString, error);
        UpdateFixture fixture;
        fixture.serveCatalogue("1-French-fr.lng");
        fixture.serveItem("fr.lng", numberedPack("F"));
        writeFile(fixture.programFile("fr.lng"), present);
        const auto window = fixture.openWindow();
        window->show();
        QVERIFY(downloadEverything(*window));
        answer(fixture.platform, {true});
        button(*window, "nextButton")->click();
        QVERIFY(!window->isVisible());
        // Either way, the present file is not overwritten by the download.
        QCOMPARE(readFile(fixture.programFile("fr.lng")), present);
        if (error.isEmpty()) {
            QVERIFY(fixture.platform.errorBoxes().isEmpty());
            // The good local file is installed, while the download is left in the downloads
            // folder.
            QCOMPARE(readFile(fixture.downloadedFile("fr.lng")), numberedPack("F"));
            QCOMPARE(Settings().languagePack(), fixture.programFile("fr.lng"));
            QVERIFY(isMarkedInstalled("French"));
            QCOMPARE(fixture.look.lines().text(LanguageLine::About), QStringLiteral("K12"));
        } else {
            QCOMPARE(fixture.platform.errorBoxes(), QStringList{"L172: French."});
            QCOMPARE(fixture.platform.errorDetails,
                     QStringList{error.arg(fixture.programFile("fr.lng"))});
            QCOMPARE(filesIn(fixture.downloadFolder), QStringList());
            QCOMPARE(Settings().languagePack(), fixture.packBefore);
            QVERIFY(!isMarkedInstalled("French"));
            QCOMPARE(fixture.look.lines().text(LanguageLine::About), QStringLiteral("L12"));
        }
    }

    // A download that is no pack or picture is never installed nor asked
    // about; the error names it, and the next item is offered as usual.
    void refusesBrokenItemsAndInstallsTheRest_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        // The page has 202 lines, more than the 90 a pack needs, so only its content can fail it.
        QByteArray page = "<!DOCTYPE html>\r\n<html><head><title>Sorry</title></head><body>\r\n";
        for (int line = 0; line < 200; ++line)
            page += "<p>Sorry, nothing here.</p>\r\n";
        QByteArray binary;
        // Bytes 1 to 255 repeat and are never zero, so the first line already holds a control
        // character.
        for (int byte = 0; byte < 20 * 1024; ++byte)
            binary += char(byte % 255 + 1);
        QTest::newRow("web page as pack")
            << QByteArray("1-French-fr.lng") << page
            << "fr.lng: not a language pack: it looks like a web page";
        QTest::newRow("binary pack")
            << QByteArray("1-French-fr.lng") << binary
            << "fr.lng: not a language pack: a control character in line 1";
        QTest::newRow("short pack") << QByteArray("1-French-fr.lng") << numberedPack("S", 20)
                                    << "fr.lng: not a language pack: only 20 of 90 lines";
        QTest::newRow("web page as picture")
            << QByteArray("2-Sky-sky.bmp") << QByteArray("<html>not a picture</html>")
            << "sky.bmp: not a bitmap";
        // One pixel wider than the 8192 limit.
        QTest::newRow("picture too wide")
            << QByteArray("2-Sky-sky.bmp") << bitmapBytes(Qt::red, 8193, 1)
            << "sky.bmp: larger than 8192 x 8192 pixels";
    }
    void refusesBrokenItemsAndInstallsTheRest() {
        QFETCH(QByteArray, entry);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        // A broken pack is paired with a good picture, and a broken picture with a good pack; the
        // broken entry is listed first.
        const bool brokenPack = entry.startsWith("1-");
        const QByteArray good = brokenPack ? "2-Sky-sky.bmp" : "1-French-fr.lng";
        UpdateFixture fixture;
        fixture.serveCatalogue(entry + ':' + good);
        fixture.serveItem(entry.split('-').last(), body);
        fixture.serveItem(good.split('-').last(),
                          brokenPack ? bitmapBytes(Qt::red, 4) : numberedPack("F"));
        const auto window = fixture.openWindow();
        window->show();
        QVERIFY(downloadEverything(*window));
        QCOMPARE(window->currentStep(), UpdateWindow::Install);
        // Two answers are queued, but only the good item is asked about.
        answer(fixture.platform, {true, true});
        button(*window, "nextButton")->click();
        QCOMPARE(fixture.platform.errorBoxes(),
                 QStringList{brokenPack ? "L172: French." : "L172: Sky."});
        QCOMPARE(fixture.platform.errorDetails, QStringList{error});
        QCOMPARE(fixture.platform.callsOf("askYesNo"),
                 QStringList{brokenPack ? "Update|L61: Sky\rL62" : "Update|L61: French\rL62"});
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Accepted));
        const QString goodFile = QString::fromLatin1(good.split('-').last());
        // Only the good item reached the program folder, and the downloads folder is empty.
        QCOMPARE(filesIn(fixture.programFolder), (QStringList{goodFile, "update.avi"}));
        QCOMPARE(filesIn(fixture.downloadFolder), QStringList());
        QCOMPARE(Settings().languagePack(),
                 brokenPack ? fixture.packBefore : fixture.programFile(goodFile));
        QCOMPARE(Settings().backgroundImage(),
                 brokenPack ? fixture.programFile(goodFile) : fixture.backgroundBefore);
        QVERIFY(isMarkedInstalled(brokenPack ? "Sky" : "French"));
        QVERIFY(!isMarkedInstalled(brokenPack ? "French" : "Sky"));
    }

    // Cancel or close while an item arrives: the transfer stops, its part
    // file goes, and nothing reports to the window afterwards.
    void closingMidDownloadStopsEverything_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("Cancel") << true;
        QTest::newRow("closed") << false;
    }
    void closingMidDownloadStopsEverything() {
        QFETCH(bool, cancel);
        UpdateFixture fixture;
        fixture.serveCatalogue("1-A-a.lng:1-B-b.lng");
        CannedAnswer stalled;
        stalled.body = numberedPack("A");
        stalled.ending = CannedAnswer::Ending::Stall;
        // Ten bytes are sent and then the answer stalls, so the first item's part file exists
        // while its transfer runs.
        stalled.bodyBytesSent = 10;
        fixture.server.serve("/tallimo/a.lng", stalled);
        auto window = fixture.openWindow();
        window->show();
        QVERIFY(listCatalogue(*window));
        button(*window, "nextButton")->click();
        QSignalSpy progress(find<QObject>(*window, "itemDownload"),
                            SIGNAL(progress(qint64, qint64)));
        // Waits for the first progress report, by which time the part file is present.
        QTRY_COMPARE(progress.count(), 1);
        QCOMPARE(filesIn(fixture.downloadFolder), QStringList{"a.lng.part"});
        // Cancel and closing both reject the window.
        if (cancel)
            button(*window, "cancelButton")->click();
        else
            window->close();
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Rejected));
        QVERIFY(!isBusy(*window, "itemDownload"));
        QVERIFY(!find<QTimer>(*window, "nextDownloadTimer")->isActive());
        QVERIFY(!find<QTimer>(*window, "progressTimer")->isActive());
        QVERIFY(!clip(*window)->isPlaying());
        // Destroying the window and then waiting shows that nothing reaches the platform later and
        // b.lng is never asked for.
        window.reset();
        QTest::qWait(300);
        QVERIFY(fixture.platform.calls.isEmpty());
        QVERIFY(!fixture.requestedPaths().contains("/tallimo/b.lng"));
        fixture.expectNothingInstalled({"A", "B"});
    }

    void closingDuringTheRequestStopsIt() {
        UpdateFixture fixture;
        fixture.serveCatalogue("1-A-a.lng");
        auto window = fixture.openWindow();
        window->show();
        requestCatalogue(*window);
        // reject() while the catalogue request runs stops the timer and the request and resets the
        // tick count at once.
        window->reject();
        QVERIFY(!find<QTimer>(*window, "connectTimer")->isActive());
        QVERIFY(!isBusy(*window, "catalogueRequest"));
        QCOMPARE(window->connectTicks(), 0);
        // A late reply would start the listing pause or show the list; 300 ms gives it time to.
        QTest::qWait(300);
        QCOMPARE(window->currentStep(), UpdateWindow::Connect);
        QVERIFY(!find<QTimer>(*window, "listingTimer")->isActive());
        QVERIFY(updateList(*window)->isHidden());
        QVERIFY(fixture.platform.calls.isEmpty());
    }
};

// A site that publishes a signed list of its files beside its catalogue.
class SignedUpdateWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Installed as signed, an item is not offered again until the site
    // signs another version of it; that one replaces it.
    void installsFromASignedSiteAndOffersCorrectionsAgain() {
        UpdateFixture fixture;
        const QByteArray picture = bitmapBytes(QColor(40, 200, 40), 16);
        fixture.serveCatalogue("1-French-fr.lng:2-Sky-sky.bmp");
        fixture.serveItem("fr.lng", numberedPack("F"));
        fixture.serveItem("sky.bmp", picture);
        fixture.trustSchoolKey();
        fixture.signSite();
        const auto window = fixture.openWindow();
        window->show();
        QVERIFY(downloadEverything(*window));
        // The signed list and its signature are fetched right after the catalogue and before any
        // item.
        QCOMPARE(
            fixture.requestedPaths(),
            (QStringList{"/tallimo/update2", "/tallimo/update2.manifest",
                         "/tallimo/update2.manifest.sig", "/tallimo/fr.lng", "/tallimo/sky.bmp"}));
        answer(fixture.platform, {true, true});
        button(*window, "nextButton")->click();
        QVERIFY(fixture.platform.errorBoxes().isEmpty());
        QVERIFY(isMarkedInstalled("French"));
        QCOMPARE(readFile(fixture.programFile("sky.bmp")), picture);
        // The stored record holds the file name, size, SHA-256 and version 1 of what was
        // installed.
        const QString frenchRecord =
            signedInstallRecord({"fr.lng", numberedPack("F").size(), sha256(numberedPack("F")), 1});
        QCOMPARE(Settings().signedInstall("fr.lng"), frenchRecord);

        const auto secondVisit = fixture.openWindow();
        QVERIFY(listCatalogue(*secondVisit));
        // Both items are recorded at their signed versions, so nothing new is offered.
        QCOMPARE(listedItems(*secondVisit),
                 QStringList{fixture.line(LanguageLine::NothingNew) + "-"});

        // New French content is signed as version 2; Sky keeps version 1 and stays hidden.
        fixture.serveItem("fr.lng", numberedPack("Fr"));
        fixture.signSite({{"fr.lng", 2}});
        const auto thirdVisit = fixture.openWindow();
        thirdVisit->show();
        QVERIFY(listCatalogue(*thirdVisit));
        // French comes back checked and labelled with the NewerUpdate line; installing it replaces
        // the file and the look.
        QCOMPARE(listedItems(*thirdVisit),
                 QStringList{"French (" + fixture.line(LanguageLine::NewerUpdate) + ")+"});
        button(*thirdVisit, "nextButton")->click();
        QTRY_COMPARE(thirdVisit->currentStep(), UpdateWindow::Install);
        answer(fixture.platform, {true});
        button(*thirdVisit, "nextButton")->click();
        QVERIFY(fixture.platform.errorBoxes().isEmpty());
        QCOMPARE(readFile(fixture.programFile("fr.lng")), numberedPack("Fr"));
        QCOMPARE(fixture.look.lines().text(LanguageLine::CheckForUpdates), QStringLiteral("Fr11"));
        // The record now begins with version 2.
        QVERIFY(Settings().signedInstall("fr.lng").startsWith("2 "));
    }

    // The right size and another hash: that item goes with a word, and the
    // next one is offered.
    void refusesAnItemThatDoesNotMatchTheList() {
        UpdateFixture fixture;
        fixture.serveCatalogue("1-French-fr.lng:1-German-de.lng");
        fixture.serveItem("fr.lng", numberedPack("F"));
        fixture.serveItem("de.lng", numberedPack("D"));
        fixture.trustSchoolKey();
        fixture.signSite();
        // numberedPack with "X" has the same size as with "F", so only the hash differs from the
        // signed list.
        fixture.server.serve("/tallimo/fr.lng", numberedPack("X"));
        const QString mismatch = fixture.line(LanguageLine::DoesNotMatchSignedList);
        const auto window = fixture.openWindow();
        window->show();
        QVERIFY(downloadEverything(*window));
        // One yes, for German, because French is refused before its question.
        answer(fixture.platform, {true});
        button(*window, "nextButton")->click();
        QCOMPARE(fixture.platform.errorBoxes(), QStringList{"L172: French."});
        QCOMPARE(fixture.platform.errorDetails, QStringList{"fr.lng: " + mismatch});
        QCOMPARE(fixture.platform.callsOf("askYesNo"), QStringList{"Update|L61: German\rL62"});
        QVERIFY(!isMarkedInstalled("French"));
        QVERIFY(!QFile::exists(fixture.programFile("fr.lng")));
        QCOMPARE(filesIn(fixture.downloadFolder), QStringList());
        // German, the only pack installed, becomes the language.
        QCOMPARE(Settings().languagePack(), fixture.programFile("de.lng"));
    }

    // Larger than the list says: stopped before it is written.
    void stopsAnItemLargerThanTheList() {
        UpdateFixture fixture;
        fixture.serveCatalogue("1-French-fr.lng");
        fixture.serveItem("fr.lng", numberedPack("F"));
        fixture.trustSchoolKey();
        fixture.signSite();
        // Four bytes more than the signed size, so the download stops before the install step.
        fixture.server.serve("/tallimo/fr.lng", numberedPack("F") + "more");
        const auto window = fixture.openWindow();
        QVERIFY(downloadEverything(*window));
        // The window is back at Connect, as after any failed download.
        QCOMPARE(window->currentStep(), UpdateWindow::Connect);
        QTRY_COMPARE(fixture.platform.errorBoxes().size(), 1);
        QVERIFY(fixture.platform.errorDetails.first().contains("fr.lng\nlarger than"));
        fixture.expectNothingInstalled({"French"});
    }

    void refusesTheWholeSiteWhenItsListIsNotTrusted_data() {
        // The columns are the tampering to stage, the line the refusal shows, and the cause
        // expected in the details.
        QTest::addColumn<QString>("tampering");
        QTest::addColumn<LanguageLine>("refusal");
        QTest::addColumn<QString>("detail");
        const LanguageLine notSigned = LanguageLine::UpdatesNotSigned;
        const QString badSignature = "update2.manifest.sig: the signature does not verify with a "
                                     "trusted key";
        QTest::newRow("list changed") << "list changed" << notSigned << badSignature;
        QTest::newRow("signature of other bytes")
            << "signature of other bytes" << notSigned << badSignature;
        QTest::newRow("signature one byte short")
            << "signature one byte short" << notSigned << badSignature;
        QTest::newRow("key not trusted") << "key not trusted" << notSigned << badSignature;
        QTest::newRow("no signature")
            << "no signature" << notSigned << "update2.manifest.sig: HTTP 404";
        QTest::newRow("catalogue changed") << "catalogue changed" << notSigned << "update2: L136";
        QTest::newRow("catalogue not in the list")
            << "catalogue not in the list" << notSigned << "update2: L136";
        // The list is correctly signed but names answers.sqlite, which is no name an update may
        // have.
        QTest::newRow("list signed but broken")
            << "list signed but broken" << LanguageLine::SignedListUnreadable
            << "line 4 of update2.manifest: the file name is not one an update may have";
        QTest::newRow("unsigned, signatures required")
            << "unsigned, signatures required" << LanguageLine::UnsignedSiteRefused
            << "update2.manifest: HTTP 404";
    }
    void refusesTheWholeSiteWhenItsListIsNotTrusted() {
        QFETCH(QString, tampering);
        QFETCH(LanguageLine, refusal);
        QFETCH(QString, detail);
        UpdateFixture fixture;
        fixture.serveCatalogue("1-French-fr.lng");
        fixture.serveItem("fr.lng", numberedPack("F"));
        // Every row but two trusts the school's key; "key not trusted" leaves it out, and the
        // required-signature row writes only that demand.
        if (tampering == "unsigned, signatures required")
            fixture.writePreset("Require%20Signature=Yes");
        else if (tampering != "key not trusted")
            fixture.trustSchoolKey();
        const QByteArray manifest = fixture.signedList();
        const QByteArray signature = signatureFile(manifest, fixture.schoolKey.secretKey);
        // The appended line names answers.sqlite with the hash of "x".
        const QByteArray brokenList = manifest + sha256("x").toHex() + " 1 1 answers.sqlite\n";
        // Only the list's first file is kept; "fr.lng" sorts before "update2", so the catalogue
        // drops out.
        const QByteArray withoutCatalogue =
            manifestText({readUpdateManifest(manifest).files.constFirst()});
        // "list changed" appends the list's own last 80 bytes after signing; "signature one byte
        // short" decodes the base64 signature, drops its last byte and encodes it again.
        const QHash<QString, std::pair<QByteArray, QByteArray>> served{
            {"list changed", {manifest + manifest.right(80), signature}},
            {"signature of other bytes",
             {manifest, signatureFile(manifest + "\n", fixture.schoolKey.secretKey)}},
            {"signature one byte short",
             {manifest, QByteArray::fromBase64(signature).chopped(1).toBase64()}},
            {"key not trusted", {manifest, signature}},
            {"catalogue changed", {manifest, signature}},
            {"catalogue not in the list",
             {withoutCatalogue, signatureFile(withoutCatalogue, fixture.schoolKey.secretKey)}},
            {"list signed but broken",
             {brokenList, signatureFile(brokenList, fixture.schoolKey.secretKey)}},
        };
        // With no signature only the list is served, so the request for its signature answers 404.
        if (tampering == "no signature")
            fixture.server.serve("/tallimo/update2.manifest", manifest);
        else if (served.contains(tampering))
            fixture.serveSignedList(served.value(tampering).first, served.value(tampering).second);
        // The catalogue is served after signing, so it no longer matches the list.
        if (tampering == "catalogue changed")
            fixture.server.serve("/tallimo/update2", "1-French-fr.lng:1-Evil-evil.lng");
        const auto window = fixture.openWindow();
        requestCatalogue(*window);
        QTRY_COMPARE(fixture.platform.callsOf("beep").size(), 1);
        QCOMPARE(label(*window, "stepText")->text(), fixture.line(refusal));
        QCOMPARE(window->currentStep(), UpdateWindow::Connect);
        QVERIFY(updateList(*window)->isHidden());
        QVERIFY(!find<QTimer>(*window, "connectTimer")->isActive());
        QVERIFY(!find<QTimer>(*window, "listingTimer")->isActive());
        QVERIFY(button(*window, "nextButton")->isEnabled());
        QTRY_COMPARE(fixture.platform.errorBoxes(),
                     QStringList{"L171: " + fixture.line(refusal) + "."});
        QCOMPARE(fixture.platform.errorDetails, QStringList{fixture.siteAddress() + "\n" + detail});
        // No item is fetched from a refused site.
        QVERIFY(!fixture.requestedPaths().contains("/tallimo/fr.lng"));
    }

    // With signatures required, a signed site is listed as any other.
    void listsASignedSiteWhenSignaturesAreRequired() {
        UpdateFixture fixture;
        // unlisted.lng is in the catalogue but served without serveItem, so the signed list leaves
        // it out and it is not offered.
        fixture.serveCatalogue("1-French-fr.lng:1-Unlisted-unlisted.lng");
        fixture.serveItem("fr.lng", numberedPack("F"));
        fixture.writePreset("Require%20Signature=Yes\nTrusted%20Keys=" +
                            fixture.schoolKey.publicKey.toLatin1());
        fixture.signSite();
        fixture.server.serve("/tallimo/unlisted.lng", numberedPack("U"));
        const auto window = fixture.openWindow();
        QVERIFY(listCatalogue(*window));
        QCOMPARE(listedItems(*window), QStringList{"French+"});
        QVERIFY(fixture.platform.calls.isEmpty());
    }
};

// Both classes register under their own names, so either can be run alone by naming it in the
// first argument.
TALLIMO_TEST(UpdateWindowTest)
TALLIMO_TEST(SignedUpdateWindowTest)
#include "update_window_test.moc"
