// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language_lines.h"
#include "core/settings.h"
#include "core/settings_store.h"
#include "platform/clip_player.h"
#include "platform/http_get.h"
#include "platform/program_look.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"
#include "update/update_window.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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

const QString dataFolder = QStringLiteral(TALLIMO_DATA_FOLDER);

// A language pack whose line N reads prefix + N.
QByteArray numberedPack(const QByteArray& prefix, int count = 90) {
    QByteArray pack;
    for (int line = 0; line < count; ++line)
        pack += prefix + QByteArray::number(line) + "\r\n";
    return pack;
}

QByteArray bitmapBytes(const QColor& colour, int size) {
    QImage image(size, size, QImage::Format_RGB888);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

bool isMarkedInstalled(const QString& name) {
    return Settings().isMarkedInstalled(name);
}

// The program's look over a numbered language pack, an update window's
// folders, and a loopback update site that the update address points at.
class UpdateFixture {
public:
    UpdateFixture() {
        Settings stored;
        seedSettings(stored, dataFolder);
        const QString pack = writeFile(settings.folder() + "/numbered.lng", numberedPack("L"));
        stored.setFilePath(FileSetting::LanguagePack, pack);
        stored.setText(Setting::UpdateAddress, server.baseAddress() + QStringLiteral("tallimo/"));
        QFile::copy(dataFolder + "/update.avi", programFolder.filePath("update.avi"));
        look.loadLanguagePack(pack);
    }

    std::unique_ptr<UpdateWindow> openWindow() {
        return std::make_unique<UpdateWindow>(
            look, UpdateFolders{programFolder.path(), downloadFolder.path()});
    }

    void serveCatalogue(const QByteArray& catalogue) {
        server.serve("/tallimo/update2", catalogue);
    }
    void serveItem(const QByteArray& fileName, const QByteArray& body) {
        server.serve("/tallimo/" + fileName, body);
    }

    QString programFile(const QString& name) const { return programFolder.filePath(name); }
    QString downloadedFile(const QString& name) const { return downloadFolder.filePath(name); }

    QStringList requestedPaths() const {
        QStringList paths;
        for (const RecordedRequest& request : server.requests)
            paths.append(QString::fromLatin1(request.path));
        return paths;
    }

    TemporarySettings settings;
    FakePlatform platform;
    LoopbackHttpServer server;
    QTemporaryDir programFolder;
    QTemporaryDir downloadFolder;
    ProgramLook look;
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
    for (int index = 0; index < updateList(window)->count(); ++index) {
        const QListWidgetItem* item = updateList(window)->item(index);
        items.append(item->text() + (item->checkState() == Qt::Checked ? "+" : "-"));
    }
    return items;
}

// Next in step 1 and the first tick, which sends the catalogue request.
void requestCatalogue(UpdateWindow& window) {
    button(window, "nextButton")->click();
    window.onConnectTick();
}

bool listCatalogue(UpdateWindow& window, int waitMilliseconds = 10000) {
    requestCatalogue(window);
    return QTest::qWaitFor([&] { return window.currentStep() != UpdateWindow::Connect; },
                           waitMilliseconds);
}

void answer(FakePlatform& platform, std::initializer_list<bool> answers) {
    for (const bool yes : answers)
        platform.yesNoAnswers.enqueue(yes);
}

void setChecked(UpdateWindow& window, int index, bool checked) {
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
        const QList<std::pair<const char*, QRect>> layout{
            {"clipFrame", QRect(8, 8, 51, 51)},        {"clip", QRect(9, 9, 48, 48)},
            {"updateList", QRect(64, 24, 209, 81)},    {"progressBar", QRect(64, 88, 208, 16)},
            {"backButton", QRect(64, 112, 65, 25)},    {"nextButton", QRect(136, 112, 65, 25)},
            {"cancelButton", QRect(208, 112, 65, 25)},
        };
        for (const auto& [name, geometry] : layout)
            QCOMPARE(find<QWidget>(*window, name)->geometry(), geometry);
        QCOMPARE(clip(*window)->frameCount(), 48);
        QVERIFY(!clip(*window)->isPlaying());
        QCOMPARE(window->currentStep(), UpdateWindow::Connect);
        QVERIFY(fixture.platform.calls.isEmpty());
    }

    void connectsAndCreepsTowardsTheTimeOut() {
        UpdateFixture fixture;
        CannedAnswer silent;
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
        QCOMPARE(find<QTimer>(*window, "connectTimer")->interval(), 200);
        window->onConnectTick();
        QCOMPARE(progressBar(*window)->value(), 1);
        QTRY_COMPARE(fixture.requestedPaths(), QStringList{"/tallimo/update2"});
        for (int tick = 2; tick <= 100; ++tick)
            window->onConnectTick();
        QCOMPARE(progressBar(*window)->value(), 100);
        QVERIFY(fixture.platform.callsOf("beep").isEmpty());
        window->onConnectTick();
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
        QVERIFY(!find<HttpGet>(*window, "catalogueRequest")->isBusy());
        button(*window, "nextButton")->click();
        QCOMPARE(label(*window, "stepText")->text(), QStringLiteral("L52"));
    }

    void listsTheCatalogue_data() {
        QTest::addColumn<QByteArray>("catalogue");
        QTest::addColumn<QStringList>("installedMarks");
        QTest::addColumn<QStringList>("filesPresent");
        QTest::addColumn<QStringList>("listed");
        const QStringList none;
        QTest::newRow("two items")
            << QByteArray("1-A-a.lng:2-B-b.bmp") << none << none << QStringList{"A+", "B+"};
        QTest::newRow("installed and present")
            << QByteArray("1-A-a.lng:2-B-b.bmp") << QStringList{"A=Installed"}
            << QStringList{"a.lng"} << QStringList{"B+"};
        QTest::newRow("installed but gone")
            << QByteArray("1-A-a.lng:2-B-b.bmp") << QStringList{"A=Installed"} << none
            << QStringList{"A+", "B+"};
        QTest::newRow("present, never installed")
            << QByteArray("1-A-a.lng:2-B-b.bmp") << QStringList{"A=Yes"} << QStringList{"a.lng"}
            << QStringList{"A+", "B+"};
        QTest::newRow("name with spaces and an 8-bit letter")
            << QByteArray("1-Fran\xe7"
                          "ais-f.lng:2-Blue Sky-bluesky.bmp")
            << none << none << QStringList{QString::fromUtf8("Français+"), "Blue Sky+"};
        QTest::newRow("malformed and traversal entries left out")
            << QByteArray("1-A:1-Evil-../evil.lng:2-Worse-/etc/passwd:1-B/C-x.lng::3-C-c.zip")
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
        for (const QString& file : filesPresent)
            writeFile(fixture.programFile(file), "installed");
        const auto window = fixture.openWindow();
        QVERIFY(listCatalogue(*window));
        QCOMPARE(listedItems(*window), listed);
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
        QVERIFY(fixture.platform.calls.isEmpty());
    }

    void offersToCloseWhenNothingIsNew() {
        UpdateFixture fixture;
        fixture.serveCatalogue("1-A-a.lng:1-Evil-../a.lng");
        Settings().markInstalled("A");
        writeFile(fixture.programFile("a.lng"), "installed");
        const auto window = fixture.openWindow();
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
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<bool>("refused");
        CannedAnswer notFound;
        notFound.status = 404;
        notFound.body = "1-A-a.lng";
        CannedAnswer serverError;
        serverError.status = 500;
        serverError.body = "1-A-a.lng";
        CannedAnswer cut;
        cut.body = "1-A-a.lng:2-B-b.bmp";
        cut.ending = CannedAnswer::Ending::CloseEarly;
        cut.bodyBytesSent = 4;
        QTest::newRow("404 page") << notFound << false;
        QTest::newRow("500 page") << serverError << false;
        QTest::newRow("empty catalogue") << CannedAnswer() << false;
        QTest::newRow("cut short") << cut << false;
        QTest::newRow("refused") << CannedAnswer() << true;
    }
    void failedRequestsGiveTheConnectionError() {
        QFETCH(CannedAnswer, answer);
        QFETCH(bool, refused);
        UpdateFixture fixture;
        fixture.server.serve("/tallimo/update2", answer);
        if (refused)
            Settings().setText(Setting::UpdateAddress, LoopbackHttpServer::refusingAddress());
        const auto window = fixture.openWindow();
        requestCatalogue(*window);
        QTRY_COMPARE(fixture.platform.callsOf("beep").size(), 1);
        QCOMPARE(label(*window, "stepText")->text(), QStringLiteral("L53"));
        QCOMPARE(window->currentStep(), UpdateWindow::Connect);
        QVERIFY(updateList(*window)->isHidden());
        QVERIFY(!find<QTimer>(*window, "connectTimer")->isActive());
        QVERIFY(button(*window, "nextButton")->isEnabled());
    }

    void listsAHugeCatalogue() {
        UpdateFixture fixture;
        QByteArray catalogue;
        for (int index = 0; index < 100000; ++index) {
            catalogue += "2-Picture number " + QByteArray::number(index) + " " +
                         QByteArray(60, 'x') + "-picture-" + QByteArray::number(index) + ".bmp";
            if (index < 99999)
                catalogue += ':';
        }
        QVERIFY(catalogue.size() > 10000000);
        fixture.serveCatalogue(catalogue);
        const auto window = fixture.openWindow();
        QElapsedTimer timer;
        timer.start();
        QVERIFY(listCatalogue(*window, 60000));
        QCOMPARE(updateList(*window)->count(), 100000);
        QCOMPARE(window->catalogueEntries().last(),
                 "2-Picture number 99999 " + QString(60, 'x') + "-picture-99999.bmp");
        // A few seconds at most, even in a sanitizer build: never a hang.
        QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    }

    void backDuringTheRequestShowsTheBuiltInIntroduction() {
        UpdateFixture fixture;
        CannedAnswer late;
        late.body = "1-A-a.lng";
        late.ending = CannedAnswer::Ending::Stall;
        late.bodyBytesSent = 2;
        fixture.server.serve("/tallimo/update2", late);
        const auto window = fixture.openWindow();
        requestCatalogue(*window);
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
        QVERIFY(!find<HttpGet>(*window, "catalogueRequest")->isBusy());
        QTest::qWait(300);
        QCOMPARE(label(*window, "stepText")->text(), introduction);
        QVERIFY(fixture.platform.calls.isEmpty());
        QCOMPARE(window->currentStep(), UpdateWindow::Connect);
    }

    void downloadsTheCheckedItemsAndInstallsThem() {
        UpdateFixture fixture;
        const QByteArray picture = bitmapBytes(QColor(200, 40, 40), 24);
        fixture.serveCatalogue("1-French-fr.lng:2-Sky-sky.bmp:2-Skipped-skipped.bmp:3-Extra-x.zip");
        fixture.serveItem("fr.lng", numberedPack("F"));
        fixture.serveItem("sky.bmp", picture);
        fixture.serveItem("skipped.bmp", picture);
        fixture.serveItem("x.zip", "extra");
        const auto window = fixture.openWindow();
        QVERIFY(listCatalogue(*window));
        setChecked(*window, 2, false);

        QStringList namedOnCompletion;
        QList<bool> nextEnabledOnCompletion;
        connect(find<HttpGet>(*window, "itemDownload"), &HttpGet::fileReceived, this, [&] {
            namedOnCompletion.append(label(*window, "stepText")->text());
            nextEnabledOnCompletion.append(button(*window, "nextButton")->isEnabled());
        });
        button(*window, "nextButton")->click();
        QCOMPARE(label(*window, "stepText")->text(), QStringLiteral("L60: French..."));
        QVERIFY(updateList(*window)->isHidden());
        QVERIFY(!button(*window, "nextButton")->isEnabled());
        QVERIFY(clip(*window)->isPlaying());
        QTRY_COMPARE(window->currentStep(), UpdateWindow::Install);
        QCOMPARE(namedOnCompletion,
                 (QStringList{"L60: French...", "L60: Sky...", "L60: Extra..."}));
        QCOMPARE(nextEnabledOnCompletion, (QList<bool>{false, false, false}));
        QCOMPARE(fixture.requestedPaths(), (QStringList{"/tallimo/update2", "/tallimo/fr.lng",
                                                        "/tallimo/sky.bmp", "/tallimo/x.zip"}));
        QCOMPARE(label(*window, "stepText")->text(), QStringLiteral("L63"));
        QCOMPARE(button(*window, "nextButton")->text(), QStringLiteral("L57..."));
        QVERIFY(button(*window, "nextButton")->isEnabled());
        QVERIFY(!button(*window, "backButton")->isEnabled());
        QVERIFY(progressBar(*window)->isHidden());
        QVERIFY(label(*window, "byteCounts")->text().isEmpty());
        QVERIFY(!clip(*window)->isPlaying());
        QCOMPARE(readFile(fixture.downloadedFile("fr.lng")), numberedPack("F"));

        window->show();
        answer(fixture.platform, {true, true});
        button(*window, "nextButton")->click();
        // The second question is asked in the pack just installed.
        QCOMPARE(fixture.platform.callsOf("askYesNo"),
                 (QStringList{"Update|L61: French\rL62", "Update|F61: Sky\rF62"}));
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Accepted));

        QCOMPARE(Settings().languagePack(), fixture.programFile("fr.lng"));
        QCOMPARE(Settings().backgroundImage(), fixture.programFile("sky.bmp"));
        QVERIFY(isMarkedInstalled("French"));
        QVERIFY(isMarkedInstalled("Sky"));
        QVERIFY(!isMarkedInstalled("Extra"));
        QCOMPARE(readFile(fixture.programFile("fr.lng")), numberedPack("F"));
        QVERIFY(!QFile::exists(fixture.downloadedFile("fr.lng")));
        QVERIFY(!QFile::exists(fixture.programFile("x.zip")));
        QVERIFY(QFile::exists(fixture.downloadedFile("x.zip")));
        QCOMPARE(fixture.look.background().toImage().pixelColor(3, 3), QColor(200, 40, 40));
        QCOMPARE(fixture.look.lines().text(LanguageLine::CheckForUpdates), QStringLiteral("F11"));

        const auto secondVisit = fixture.openWindow();
        QVERIFY(listCatalogue(*secondVisit));
        QCOMPARE(listedItems(*secondVisit), (QStringList{"Skipped+", "Extra+"}));
        QVERIFY(fixture.platform.errorBoxes().isEmpty());
    }

    // The windows on show relabel themselves from the program's look; which
    // of their texts change is up to each of them.
    void installsAPackIntoTheProgramLook() {
        UpdateFixture fixture;
        fixture.serveCatalogue("1-French-fr.lng");
        fixture.serveItem("fr.lng", numberedPack("F"));
        QSignalSpy languageChanges(&fixture.look, &ProgramLook::languageChanged);
        const auto window = fixture.openWindow();
        QVERIFY(listCatalogue(*window));
        button(*window, "nextButton")->click();
        QTRY_COMPARE(window->currentStep(), UpdateWindow::Install);
        QCOMPARE(languageChanges.count(), 0);
        answer(fixture.platform, {true});
        button(*window, "nextButton")->click();
        QCOMPARE(languageChanges.count(), 1);
        const LanguageLines& lines = fixture.look.lines();
        QCOMPARE(lines.text(LanguageLine::About), QStringLiteral("F12"));
        QCOMPARE(lines.text(LanguageLine::Addition), QStringLiteral("F4"));
        QCOMPARE(lines.text(LanguageLine::Level), QStringLiteral("F13"));
        QCOMPARE(lines.text(LanguageLine::PickALevel), QStringLiteral("F14"));
    }

    void fetchesFileNamesThatAreNotPlainInAnAddress() {
        UpdateFixture fixture;
        const QByteArray picture = bitmapBytes(Qt::green, 8);
        fixture.serveCatalogue("2-Sky-blue sky.bmp:1-First-pack#1.lng:3-Odd-50%.zip");
        fixture.serveItem("blue%20sky.bmp", picture);
        fixture.serveItem("pack%231.lng", numberedPack("P"));
        fixture.serveItem("50%25.zip", "odd");
        const auto window = fixture.openWindow();
        QVERIFY(listCatalogue(*window));
        button(*window, "nextButton")->click();
        QTRY_COMPARE(window->currentStep(), UpdateWindow::Install);
        QVERIFY(fixture.platform.callsOf("beep").isEmpty());
        QCOMPARE(readFile(fixture.downloadedFile("blue sky.bmp")), picture);
        QCOMPARE(readFile(fixture.downloadedFile("pack#1.lng")), numberedPack("P"));
        QCOMPARE(readFile(fixture.downloadedFile("50%.zip")), QByteArray("odd"));
    }

    void showsTheDownloadProgress() {
        UpdateFixture fixture;
        const auto window = fixture.openWindow();
        window->onDownloadProgress(2048, 1024);
        QCOMPARE(progressBar(*window)->value(), 50);
        QCOMPARE(label(*window, "byteCounts")->text(), QStringLiteral("L58: 1024 L59: 2048"));
        window->onDownloadProgress(2048, 2048);
        QCOMPARE(progressBar(*window)->value(), 100);
        QCOMPARE(label(*window, "byteCounts")->text(), QString());
    }

    void aFailedDownloadGoesBackToTheStart() {
        UpdateFixture fixture;
        fixture.serveCatalogue("1-A-a.lng:1-B-b.lng:1-C-c.lng");
        fixture.serveItem("a.lng", numberedPack("A"));
        fixture.serveItem("c.lng", numberedPack("C"));
        const auto window = fixture.openWindow();
        QVERIFY(listCatalogue(*window));
        button(*window, "nextButton")->click();
        QTRY_COMPARE(fixture.platform.callsOf("beep").size(), 1);
        QCOMPARE(label(*window, "stepText")->text(), QStringLiteral("L53"));
        QCOMPARE(window->currentStep(), UpdateWindow::Connect);
        QVERIFY(QFile::exists(fixture.downloadedFile("a.lng")));
        QVERIFY(!QFile::exists(fixture.downloadedFile("b.lng")));
        QVERIFY(!fixture.requestedPaths().contains("/tallimo/c.lng"));
        QVERIFY(fixture.platform.callsOf("askYesNo").isEmpty());
        QVERIFY(!isMarkedInstalled("A"));
        QVERIFY(!QFile::exists(fixture.programFile("a.lng")));
        QVERIFY(button(*window, "nextButton")->isEnabled());
        button(*window, "nextButton")->click();
        QCOMPARE(label(*window, "stepText")->text(), QStringLiteral("L52"));
    }

    void failsWithoutADownloadFolder() {
        UpdateFixture fixture;
        fixture.serveCatalogue("1-A-a.lng");
        fixture.serveItem("a.lng", numberedPack("A"));
        UpdateWindow window(fixture.look, UpdateFolders{fixture.programFolder.path(), QString()});
        QVERIFY(listCatalogue(window));
        button(window, "nextButton")->click();
        QCOMPARE(fixture.platform.callsOf("beep").size(), 1);
        QCOMPARE(label(window, "stepText")->text(), QStringLiteral("L53"));
        QTest::qWait(100);
        QCOMPARE(fixture.requestedPaths(), QStringList{"/tallimo/update2"});
        QVERIFY(!QFile::exists(QDir::rootPath() + "a.lng"));
    }

    void answeringNoDeletesTheDownloads() {
        UpdateFixture fixture;
        fixture.serveCatalogue("1-French-fr.lng:2-Sky-sky.bmp");
        fixture.serveItem("fr.lng", numberedPack("F"));
        fixture.serveItem("sky.bmp", bitmapBytes(Qt::blue, 8));
        const QString packBefore = Settings().languagePack();
        const QString backgroundBefore = Settings().backgroundImage();
        const auto window = fixture.openWindow();
        window->show();
        QVERIFY(listCatalogue(*window));
        button(*window, "nextButton")->click();
        QTRY_COMPARE(window->currentStep(), UpdateWindow::Install);
        answer(fixture.platform, {false, false});
        button(*window, "nextButton")->click();
        QCOMPARE(fixture.platform.callsOf("askYesNo").size(), 2);
        QVERIFY(!window->isVisible());
        QVERIFY(!QFile::exists(fixture.downloadedFile("fr.lng")));
        QVERIFY(!QFile::exists(fixture.downloadedFile("sky.bmp")));
        QVERIFY(!QFile::exists(fixture.programFile("fr.lng")));
        QCOMPARE(Settings().languagePack(), packBefore);
        QCOMPARE(Settings().backgroundImage(), backgroundBefore);
        QVERIFY(!isMarkedInstalled("French"));
        QCOMPARE(fixture.look.lines().text(LanguageLine::About), QStringLiteral("L12"));
    }

    void keepsAFileAlreadyInTheProgramFolder() {
        UpdateFixture fixture;
        fixture.serveCatalogue("1-French-fr.lng");
        fixture.serveItem("fr.lng", numberedPack("F"));
        writeFile(fixture.programFile("fr.lng"), numberedPack("K"));
        const auto window = fixture.openWindow();
        QVERIFY(listCatalogue(*window));
        button(*window, "nextButton")->click();
        QTRY_COMPARE(window->currentStep(), UpdateWindow::Install);
        answer(fixture.platform, {true});
        button(*window, "nextButton")->click();
        QCOMPARE(readFile(fixture.programFile("fr.lng")), numberedPack("K"));
        QCOMPARE(readFile(fixture.downloadedFile("fr.lng")), numberedPack("F"));
        QCOMPARE(Settings().languagePack(), fixture.programFile("fr.lng"));
        QVERIFY(isMarkedInstalled("French"));
        QCOMPARE(fixture.look.lines().text(LanguageLine::About), QStringLiteral("K12"));
    }

    void refusesBrokenItems_data() {
        QTest::addColumn<QByteArray>("catalogue");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<FileSetting>("setting");
        QTest::addColumn<QString>("error");
        QTest::newRow("not a bitmap")
            << QByteArray("2-Sky-sky.bmp:1-French-fr.lng")
            << QByteArray("<html>not a picture</html>") << FileSetting::BackgroundImage
            << "Bitmap image is not valid.";
        QTest::newRow("pack too short")
            << QByteArray("1-Short-fr.lng:2-Sky-sky.bmp") << numberedPack("S", 20)
            << FileSetting::LanguagePack << "List index out of bounds (20)";
    }
    void refusesBrokenItems() {
        QFETCH(QByteArray, catalogue);
        QFETCH(QByteArray, body);
        QFETCH(FileSetting, setting);
        QFETCH(QString, error);
        UpdateFixture fixture;
        fixture.serveCatalogue(catalogue);
        const QByteArray fileName = catalogue.split(':').first().split('-').last();
        const QByteArray otherName = catalogue.split(':').last().split('-').last();
        fixture.serveItem(fileName, body);
        fixture.serveItem(otherName,
                          fileName.endsWith(".lng") ? bitmapBytes(Qt::red, 4) : numberedPack("F"));
        const QString settingBefore = Settings().filePath(setting);
        const auto window = fixture.openWindow();
        QVERIFY(listCatalogue(*window));
        button(*window, "nextButton")->click();
        QTRY_COMPARE(window->currentStep(), UpdateWindow::Install);
        answer(fixture.platform, {true, true});
        window->show();
        button(*window, "nextButton")->click();
        QCOMPARE(fixture.platform.errorBoxes(), QStringList{error});
        QCOMPARE(fixture.platform.callsOf("askYesNo").size(), 1);
        QCOMPARE(Settings().filePath(setting), settingBefore);
        QVERIFY(!QFile::exists(fixture.programFile(QString::fromLatin1(fileName))));
        QVERIFY(!QFile::exists(fixture.programFile(QString::fromLatin1(otherName))));
        const QString name = QString::fromLatin1(catalogue.split('-').at(1));
        QVERIFY(!isMarkedInstalled(name));
        QVERIFY(window->isVisible());
    }

    void closingMidDownloadStopsEverything() {
        UpdateFixture fixture;
        fixture.serveCatalogue("1-A-a.lng:1-B-b.lng");
        CannedAnswer stalled;
        stalled.body = numberedPack("A");
        stalled.ending = CannedAnswer::Ending::Stall;
        stalled.bodyBytesSent = 10;
        fixture.server.serve("/tallimo/a.lng", stalled);
        auto window = fixture.openWindow();
        window->show();
        QVERIFY(listCatalogue(*window));
        button(*window, "nextButton")->click();
        QTRY_VERIFY(label(*window, "byteCounts")->text().startsWith("L58: 10 "));
        button(*window, "cancelButton")->click();
        QVERIFY(!window->isVisible());
        QVERIFY(!find<HttpGet>(*window, "itemDownload")->isBusy());
        QVERIFY(!find<QTimer>(*window, "nextDownloadTimer")->isActive());
        QVERIFY(!clip(*window)->isPlaying());
        window.reset();
        QTest::qWait(300);
        QVERIFY(fixture.platform.calls.isEmpty());
        QVERIFY(!fixture.requestedPaths().contains("/tallimo/b.lng"));
    }

    void closingDuringTheRequestStopsIt() {
        UpdateFixture fixture;
        fixture.serveCatalogue("1-A-a.lng");
        auto window = fixture.openWindow();
        window->show();
        requestCatalogue(*window);
        window->reject();
        QVERIFY(!find<QTimer>(*window, "connectTimer")->isActive());
        QVERIFY(!find<HttpGet>(*window, "catalogueRequest")->isBusy());
        QCOMPARE(window->connectTicks(), 0);
        QTest::qWait(300);
        QCOMPARE(window->currentStep(), UpdateWindow::Connect);
        QVERIFY(updateList(*window)->isHidden());
        QVERIFY(fixture.platform.calls.isEmpty());
    }
};

TALLIMO_TEST(UpdateWindowTest)
#include "update_window_test.moc"
