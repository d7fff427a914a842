// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_look.h"
#include "platform/qt_platform.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// A pack whose line N reads "LN", for every line the program has.
QString writeNumberedPack(const QString& folder) {
    QByteArray pack;
    for (qsizetype line = 0; line < builtInEnglishLines().size(); ++line)
        pack += "L" + QByteArray::number(line) + "\r\n";
    return writeFile(folder + QStringLiteral("/numbered.lng"), pack);
}

// The captions of a box's buttons, in the order they stand.
QStringList captions(const QWidget& box) {
    QStringList shown;
    for (const QPushButton* button : box.findChildren<QPushButton*>()) {
        if (!button->isHidden())
            shown << button->text();
    }
    shown.sort();
    return shown;
}

} // namespace

// The desktop's boxes as the program shows them, made without being shown
// modally: their buttons speak the pack of the program's look.
class QtPlatformTest : public QObject {
    Q_OBJECT

private slots:
    void labelsTheButtonsFromThePack_data() {
        QTest::addColumn<std::function<std::unique_ptr<QWidget>()>>("make");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("message") << std::function([] {
            return std::unique_ptr<QWidget>(
                QtPlatform::makeMessageBox("Tallimo", "text", MessageKind::Warning));
        }) << QStringList{"L0"};
        QTest::newRow("error with details") << std::function([] {
            return std::unique_ptr<QWidget>(QtPlatform::makeMessageBox(
                "Tallimo", "text", MessageKind::Error, "http://127.0.0.1:9/update2"));
        }) << QStringList{"L0", "L166"};
        QTest::newRow("question") << std::function([] {
            return std::unique_ptr<QWidget>(
                QtPlatform::makeYesNoBox("caption", "text", {}, YesNoAnswer::No));
        }) << QStringList{"L2", "L3"};
        QTest::newRow("question with answers of its own") << std::function([] {
            return std::unique_ptr<QWidget>(
                QtPlatform::makeYesNoBox("caption", "text", {"Set aside", {}}, YesNoAnswer::No));
        }) << QStringList{"L3", "Set aside"};
        QTest::newRow("password") << std::function([] {
            return std::unique_ptr<QWidget>(QtPlatform::makePasswordBox("caption", "text"));
        }) << QStringList{"L0", "L1"};
    }
    void labelsTheButtonsFromThePack() {
        QFETCH(std::function<std::unique_ptr<QWidget>()>, make);
        QFETCH(QStringList, buttons);
        TemporarySettings settings;
        ProgramLook look;
        look.loadLanguagePack(writeNumberedPack(settings.folder()));
        const std::unique_ptr<QWidget> box = make();
        box->show();
        QCOMPARE(captions(*box), buttons);
    }

    // Qt relabels its details button as the details show and hide; the
    // pack's word comes back each time.
    void keepsThePacksWordForTheDetails() {
        TemporarySettings settings;
        ProgramLook look;
        look.loadLanguagePack(writeNumberedPack(settings.folder()));
        const auto box = QtPlatform::makeMessageBox("Tallimo", "text", MessageKind::Error, "why");
        box->show();
        QAbstractButton* details = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::ActionRole)
                details = button;
        }
        QVERIFY(details);
        for (int press = 0; press < 2; ++press) {
            details->click();
            QTRY_COMPARE(details->text(), QStringLiteral("L166"));
        }
    }

    // Without a program look, as before the main window is made and after it
    // is gone, the boxes speak the program's English.
    void speaksEnglishWithoutALook() {
        { ProgramLook look; }
        const auto box = QtPlatform::makePasswordBox("caption", "text");
        box->show();
        QCOMPARE(captions(*box), (QStringList{"Cancel", "OK"}));
    }
};

TALLIMO_TEST(QtPlatformTest)
#include "qt_platform_test.moc"
