#include "core/language_lines.h"
#include "core/settings_store.h"
#include "core/startup_settings.h"
#include "tests/support/fake_platform.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"
#include "worksheet/worksheet_dialog.h"
#include "worksheet/worksheet_view.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>

namespace {

QString spinEditName(int number) {
    return QStringLiteral("SpinEdit%1").arg(number);
}

LanguageLines englishLines() {
    LanguageLines lines;
    lines.Load(QStringLiteral(TALLIMO_DATA_FOLDER "/english.lng"));
    return lines;
}

void storeCounts(const QMap<int, QString>& counts) {
    SettingsStore store;
    for (int number = 1; number <= 12; ++number)
        store.WriteString(Section::Quiz, spinEditName(number), counts.value(number, "0"));
}

QString storedCount(int number) {
    return SettingsStore().ReadString(Section::Quiz, spinEditName(number), QString());
}

} // namespace

class WorksheetDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        settings = std::make_unique<TemporarySettings>();
        platform = std::make_unique<FakePlatform>();
    }
    void cleanup() {
        platform.reset();
        settings.reset();
    }

    void labelsItselfFromTheLanguagePack() {
        storeCounts({{1, "3"}, {12, "4"}});
        SettingsStore store;
        LanguageLines lines = englishLines();
        WorksheetDialog dialog(store, lines);
        QCOMPARE(dialog.windowTitle(), QString("Make a worksheet"));
        const QStringList labels{"Add (+)", "Subtract (-)", "Multiply (x)", "Divide (:)",
                                 "Level 1", "Level 2",      "Level 3"};
        for (int number = 1; number <= 7; ++number)
            QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("Label%1").arg(number))->text(),
                     labels[number - 1]);
        auto* button = dialog.findChild<QPushButton*>("Button1");
        QCOMPARE(button->text(), QString("&Generate"));
        QVERIFY(button->isDefault());
        QCOMPARE(dialog.findChild<QStatusBar*>("StatusBar1")->currentMessage(),
                 QString("Total questions: 7"));
        QVERIFY(platform->errorBoxes().isEmpty());
    }

    void loadsClampsAndWritesBackTheCounts_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("above the range") << "35" << 20;
        QTest::newRow("below the range") << "-4" << 0;
        QTest::newRow("not a number") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("in range") << "13" << 13;
    }
    void loadsClampsAndWritesBackTheCounts() {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        storeCounts({{7, stored}, {1, "2"}});
        SettingsStore store;
        LanguageLines lines = englishLines();
        {
            WorksheetDialog dialog(store, lines);
            QCOMPARE(dialog.findChild<QSpinBox*>(spinEditName(7))->value(), shown);
            QCOMPARE(dialog.findChild<QStatusBar*>("StatusBar1")->currentMessage(),
                     QStringLiteral("Total questions: %1").arg(shown + 2));
            dialog.reject();
        }
        QCOMPARE(storedCount(7), QString::number(shown));
        QCOMPARE(storedCount(1), QString("2"));
        QCOMPARE(storedCount(12), QString("0"));
    }

    // A pack that lacks a line stops the opening before the counts are read;
    // closing must not put the zeros shown over the stored counts.
    void keepsTheStoredCountsWhenAShortPackStopsTheOpening() {
        storeCounts({{7, "5"}, {1, "2"}});
        QFile english(QStringLiteral(TALLIMO_DATA_FOLDER "/english.lng"));
        QVERIFY(english.open(QIODevice::ReadOnly));
        const QByteArray firstLines = english.readAll().split('\n').mid(0, 13).join('\n');
        LanguageLines lines;
        lines.Load(writeFile(settings->folder() + "/short.lng", firstLines));
        SettingsStore store;
        {
            WorksheetDialog dialog(store, lines);
            QCOMPARE(platform->errorBoxes(), QStringList{"List index out of bounds (13)"});
            QCOMPARE(dialog.windowTitle(), QString("Make a worksheet"));
            dialog.reject();
        }
        QCOMPARE(storedCount(7), QString("5"));
        QCOMPARE(storedCount(1), QString("2"));
    }

    void keepsTheCountsWhenClosedByItsCloseButton() {
        storeCounts({{3, "4"}});
        SettingsStore store;
        LanguageLines lines = englishLines();
        {
            WorksheetDialog dialog(store, lines);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            dialog.findChild<QSpinBox*>(spinEditName(3))->stepUp();
            dialog.findChild<QSpinBox*>(spinEditName(10))->stepUp();
            QVERIFY(dialog.close());
        }
        QCOMPARE(storedCount(3), QString("5"));
        QCOMPARE(storedCount(10), QString("1"));
    }

    void changesCountsOnlyStepByStep() {
        storeCounts({{5, "19"}, {6, "1"}});
        SettingsStore store;
        LanguageLines lines = englishLines();
        WorksheetDialog dialog(store, lines);
        auto* upper = dialog.findChild<QSpinBox*>(spinEditName(5));
        auto* lower = dialog.findChild<QSpinBox*>(spinEditName(6));
        auto* statusBar = dialog.findChild<QStatusBar*>("StatusBar1");

        QTest::keyClick(upper, Qt::Key_Up);
        QTest::keyClick(upper, Qt::Key_Up);
        QCOMPARE(upper->value(), 20);
        QTest::keyClick(lower, Qt::Key_Down);
        QTest::keyClick(lower, Qt::Key_Down);
        QCOMPARE(lower->value(), 0);
        QCOMPARE(statusBar->currentMessage(), QString("Total questions: 20"));

        QTest::keyClick(lower, Qt::Key_PageUp);
        QTest::keyClicks(lower, "7");
        QApplication::clipboard()->setText("9");
        QTest::keyClick(lower, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(upper, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(upper, Qt::Key_Backspace);
        QCOMPARE(lower->value(), 0);
        QCOMPARE(upper->value(), 20);

        lower->stepUp();
        QCOMPARE(statusBar->currentMessage(), QString("Total questions: 21"));
    }

    void generatesAndShowsTheWorksheet() {
        storeCounts({{1, "2"}, {12, "1"}});
        SettingsStore store;
        LanguageLines lines = englishLines();
        WorksheetDialog dialog(store, lines);
        QStringList shown;
        platform->whileModal = [&shown](QDialog& view) {
            shown = view.findChild<QPlainTextEdit*>("Memo1")->toPlainText().split('\n');
            return int(QDialog::Rejected);
        };
        QTest::mouseClick(dialog.findChild<QPushButton*>("Button1"), Qt::LeftButton);
        QCOMPARE(platform->callsOf("modal"), QStringList{"WorksheetView"});
        QCOMPARE(shown.size(), 8);
        QVERIFY(shown[0].startsWith("1-) ") && shown[0].contains(" + "));
        QVERIFY(shown[3].startsWith("2-) ") && shown[3].contains(" + "));
        QVERIFY(shown[6].startsWith("3-) ") && shown[6].contains(" : "));
        QVERIFY(shown[7].startsWith("a)"));
    }

    void generatesAnEmptyWorksheetForNoQuestions() {
        storeCounts({});
        SettingsStore store;
        LanguageLines lines = englishLines();
        WorksheetDialog dialog(store, lines);
        QCOMPARE(dialog.findChild<QStatusBar*>("StatusBar1")->currentMessage(),
                 QString("Total questions: 0"));
        QString shown = "not shown";
        platform->whileModal = [&shown](QDialog& view) {
            shown = view.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
            return int(QDialog::Rejected);
        };
        dialog.Button1Click();
        QCOMPARE(shown, QString());
    }

private:
    std::unique_ptr<TemporarySettings> settings;
    std::unique_ptr<FakePlatform> platform;
};

TALLIMO_TEST(WorksheetDialogTest)
#include "generator_dialog_test.moc"
