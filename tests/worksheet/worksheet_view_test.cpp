// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language_lines.h"
#include "core/worksheet/print_layout.h"
#include "core/worksheet/worksheet_export.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"
#include "worksheet/worksheet_view.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

namespace {

LanguageLines englishLines() {
    LanguageLines lines;
    lines.load(QStringLiteral(TALLIMO_DATA_FOLDER "/english.lng"));
    return lines;
}

const QStringList sampleWorksheet{"1-) 1 + 1 = ?", "a)2  b)4  c)6  d)8", "", "2-) 9 - 4 = ?",
                                  "a)5  b)2  c)4  d)6"};

QStringList numberedLines(int count) {
    QStringList lines;
    lines.reserve(count);
    for (int number = 1; number <= count; ++number)
        lines.append(QStringLiteral("line %1 of the worksheet").arg(number));
    return lines;
}

// What a poppler tool prints about a PDF file; fails the test when the tool is missing.
QString popplerOutput(const QString& tool, const QStringList& arguments) {
    if (QStandardPaths::findExecutable(tool).isEmpty())
        qFatal("%s is missing: install poppler-utils", qPrintable(tool));
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pageCount(const QString& pdf) {
    const QString info = popplerOutput("pdfinfo", {pdf});
    for (const QString& line : info.split('\n')) {
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return 0;
}

// The text of each page, its lines without the empty ones.
QList<QStringList> pageTexts(const QString& pdf) {
    QList<QStringList> pages;
    const QStringList texts =
        popplerOutput("pdftotext", {"-layout", pdf, "-"}).split(QLatin1Char('\f'));
    for (const QString& text : texts) {
        QStringList lines;
        for (const QString& line : text.split('\n')) {
            if (!line.trimmed().isEmpty())
                lines.append(line.trimmed());
        }
        pages.append(lines);
    }
    while (!pages.isEmpty() && pages.constLast().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace

class WorksheetViewTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        settings = std::make_unique<TemporarySettings>();
        platform = std::make_unique<FakePlatform>();
        language = englishLines();
    }
    void cleanup() {
        platform.reset();
        settings.reset();
    }

    void showsTheWorksheetWithTextsFromTheLanguagePack() {
        WorksheetView view(language, sampleWorksheet);
        QCOMPARE(view.windowTitle(), QString("Worksheet"));
        const QList<std::pair<QString, QString>> texts{{"fontButton", "Font..."},
                                                       {"copyButton", "Copy"},
                                                       {"printButton", "Print..."},
                                                       {"saveButton", "Save..."}};
        for (const auto& [name, text] : texts)
            QCOMPARE(button(view, name)->text(), text);
        QPlainTextEdit* text = worksheetText(view);
        QCOMPARE(text->toPlainText(), sampleWorksheet.join('\n'));
        QCOMPARE(text->font().family(), QString("MS Sans Serif"));
        QCOMPARE(text->font().pointSize(), 10);
        QCOMPARE(text->palette().color(QPalette::Text), QColor(Qt::black));
        QVERIFY(!text->isReadOnly());
    }

    void fillsTheWindowAboveTheButtonPanel() {
        WorksheetView view(language, sampleWorksheet);
        view.resize(400, 500);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(worksheetText(view)->geometry(), QRect(0, 0, 400, 500 - 63));
        QCOMPARE(find<QWidget>(view, "buttonPanel")->geometry(), QRect(0, 500 - 63, 400, 63));
        QCOMPARE(button(view, "saveButton")->geometry(), QRect(105, 34, 95, 26));
    }

    // The view has no cancel button: Escape must not close it and lose the edits.
    void staysOpenOnEscape() {
        WorksheetView view(language, sampleWorksheet);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTest::keyClicks(worksheetText(view), "edited");
        QTest::keyClick(worksheetText(view), Qt::Key_Escape);
        QVERIFY(view.isVisible());
        QVERIFY(worksheetText(view)->toPlainText().startsWith("edited"));
    }

    void asksForTheSaveFileWithBothFormats() {
        WorksheetView view(language, sampleWorksheet);
        QTest::mouseClick(button(view, "saveButton"), Qt::LeftButton);
        QCOMPARE(platform->fileRequests.size(), 1);
        QCOMPARE(platform->fileRequests[0].filter, QString("HTML page (*.htm);;Text file (*.txt)"));
        QCOMPARE(platform->fileRequests[0].defaultSuffix, QString("htm"));
        QVERIFY(QDir(settings->folder()).isEmpty());
    }

    void savesInTheFormatTheNameAsksFor_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("html");
        QTest::newRow(".HTML") << "sheet.HTML" << true;
        QTest::newRow(".Htm") << "sheet.Htm" << true;
        QTest::newRow(".htm") << "sheet.htm" << true;
        QTest::newRow(".txt") << "sheet.txt" << false;
        QTest::newRow(".doc") << "sheet.doc" << false;
    }
    void savesInTheFormatTheNameAsksFor() {
        QFETCH(QString, name);
        QFETCH(bool, html);
        WorksheetView view(language, sampleWorksheet);
        const QString path = settings->folder() + "/" + name;
        platform->saveFileAnswers.enqueue(path);
        view.onSaveClicked();
        const QByteArray text("1-) 1 + 1 = ?\r\na)2  b)4  c)6  d)8\r\n\r\n2-) 9 - 4 = ?\r\n"
                              "a)5  b)2  c)4  d)6\r\n");
        const QByteArray page("<html>\r\n<head>\r\n<title>Tallimo</title>\r\n"
                              "<meta name=\"GENERATOR\" content=\"Tallimo 1.01\">\r\n</head>\r\n"
                              "<body>\r\n"
                              "<font face=\"MS Sans Serif\" size=\"2\" color=\"#000000\">\r\n"
                              "1-) 1 + 1 = ?<br>\r\na)2  b)4  c)6  d)8<br>\r\n<br>\r\n"
                              "2-) 9 - 4 = ?<br>\r\na)5  b)2  c)4  d)6<br>\r\n"
                              "</font></body>\r\n</html>\r\n");
        QCOMPARE(readFile(path), html ? page : text);
        QVERIFY(platform->errorBoxes().isEmpty());
    }

    void savesWhatWasTypedUnchanged() {
        WorksheetView view(language, sampleWorksheet);
        worksheetText(view)->setPlainText("x < y & z\n\tend\n");
        const QString page = settings->folder() + "/typed.html";
        const QString text = settings->folder() + "/typed.txt";
        platform->saveFileAnswers << page << text;
        view.onSaveClicked();
        view.onSaveClicked();
        QVERIFY(readFile(page).contains(
            "color=\"#000000\">\r\nx < y & z<br>\r\n\tend<br>\r\n</font></body>\r\n"));
        QCOMPARE(readFile(text), QByteArray("x < y & z\r\n\tend\r\n"));
    }

    void replacesAnExistingFile() {
        WorksheetView view(language, sampleWorksheet);
        const QString path = writeFile(settings->folder() + "/old.txt", QByteArray(5000, 'x'));
        platform->saveFileAnswers.enqueue(path);
        view.onSaveClicked();
        QCOMPARE(readFile(path), fileBytes(sampleWorksheet));
    }

    void reportsAPathThatCannotBeWritten_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing folder") << "missing/sheet.txt";
        QTest::newRow("a folder's name") << "folder.htm";
    }
    void reportsAPathThatCannotBeWritten() {
        QFETCH(QString, name);
        QDir(settings->folder()).mkdir("folder.htm");
        const QString path = settings->folder() + "/" + name;
        WorksheetView view(language, sampleWorksheet);
        platform->saveFileAnswers.enqueue(path);
        QTest::mouseClick(button(view, "saveButton"), Qt::LeftButton);
        QCOMPARE(platform->errorBoxes().size(), 1);
        QVERIFY2(platform->errorBoxes()[0].startsWith("Cannot create file " + path),
                 qPrintable(platform->errorBoxes()[0]));
        QCOMPARE(QDir(settings->folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"folder.htm"});
    }

    void changesTheFontForShowingAndSaving() {
        WorksheetView view(language, sampleWorksheet);
        QFont chosen("DejaVu Sans", 12);
        chosen.setBold(true);
        chosen.setItalic(true);
        platform->fontAnswers.enqueue(chosen);
        QTest::mouseClick(button(view, "fontButton"), Qt::LeftButton);
        QVERIFY(platform->callsOf("font")[0].startsWith("MS Sans Serif,10"));
        QCOMPARE(worksheetText(view)->font(), chosen);

        view.onFontClicked();
        QCOMPARE(worksheetText(view)->font(), chosen);

        const QString path = settings->folder() + "/styled.htm";
        platform->saveFileAnswers.enqueue(path);
        view.onSaveClicked();
        const QByteArray page = readFile(path);
        QVERIFY(page.contains("<font face=\"DejaVu Sans\" size=\"3\" color=\"#000000\">\r\n"
                              "<b><i>\r\n1-) 1 + 1 = ?<br>\r\n"));
        QVERIFY(
            page.endsWith("a)5  b)2  c)4  d)6<br>\r\n</b></i>\r\n</font></body>\r\n</html>\r\n"));
    }

    void copiesTheWholeText() {
        WorksheetView view(language, sampleWorksheet);
        QApplication::clipboard()->clear();
        QTest::mouseClick(button(view, "copyButton"), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), sampleWorksheet.join('\n'));
        QCOMPARE(worksheetText(view)->textCursor().selectedText().size(),
                 sampleWorksheet.join('\n').size());
    }

    void printsEveryLineOnPages() {
        WorksheetView view(language, {});
        const QStringList lines = numberedLines(150);
        worksheetText(view)->setPlainText(lines.join('\n'));
        const QString pdf = settings->folder() + "/printed.pdf";
        platform->printerOutputFile = pdf;
        platform->printerAnswers.enqueue(true);
        QTest::mouseClick(button(view, "printButton"), Qt::LeftButton);
        QVERIFY(platform->errorBoxes().isEmpty());

        const QList<QStringList> pages = pageTexts(pdf);
        QVERIFY(pages.size() > 1);
        QCOMPARE(pageCount(pdf), pages.size());
        for (qsizetype page = 1; page + 1 < pages.size(); ++page)
            QCOMPARE(pages[page].size(), pages[0].size());
        QStringList printed;
        for (const QStringList& page : pages)
            printed.append(page);
        QCOMPARE(printed, lines);
    }

    void printsLongLinesWrappedAndTabsAligned() {
        WorksheetView view(language, {});
        const QString longLine = QStringList(numberedLines(12)).join(' ');
        worksheetText(view)->setPlainText("a\tb\n" + longLine + "\nlast");
        const QString pdf = settings->folder() + "/wrapped.pdf";
        platform->printerOutputFile = pdf;
        platform->printerAnswers.enqueue(true);
        view.onPrintClicked();
        const QList<QStringList> pages = pageTexts(pdf);
        QCOMPARE(pages.size(), 1);
        const QStringList printed = pages[0];
        QVERIFY(printed.size() > 3);
        QVERIFY2(QRegularExpression("^a {3,}b$").match(printed[0]).hasMatch(),
                 qPrintable(printed[0]));
        QCOMPARE(printed.mid(1, printed.size() - 2).join(' ').simplified(), longLine);
        QCOMPARE(printed.last(), QString("last"));
    }

    void printsAnEmptyWorksheetAsOneBlankPage() {
        WorksheetView view(language, {});
        const QString pdf = settings->folder() + "/empty.pdf";
        platform->printerOutputFile = pdf;
        platform->printerAnswers.enqueue(true);
        view.onPrintClicked();
        QVERIFY(platform->errorBoxes().isEmpty());
        QCOMPARE(pageCount(pdf), 1);
        QCOMPARE(pageTexts(pdf), QList<QStringList>());
    }

    void printsNothingWhenThePrintDialogIsCancelled() {
        WorksheetView view(language, sampleWorksheet);
        platform->printerOutputFile = settings->folder() + "/cancelled.pdf";
        view.onPrintClicked();
        QCOMPARE(platform->callsOf("printer").size(), 1);
        QVERIFY(!QFile::exists(platform->printerOutputFile));
        QVERIFY(platform->errorBoxes().isEmpty());
    }

    void reportsAPrintJobThatFails() {
        WorksheetView view(language, sampleWorksheet);
        platform->printerOutputFile = settings->folder() + "/missing/printed.pdf";
        platform->printerAnswers.enqueue(true);
        QTest::mouseClick(button(view, "printButton"), Qt::LeftButton);
        QCOMPARE(platform->errorBoxes(), QStringList{"The worksheet could not be printed"});
    }

    // A hundred thousand lines stay quick to save and to lay out for printing.
    void handlesAHugeWorksheet() {
        const QStringList lines = numberedLines(100000);
        WorksheetView view(language, lines);
        const QString page = settings->folder() + "/huge.htm";
        const QString text = settings->folder() + "/huge.txt";
        platform->saveFileAnswers << page << text;

        QElapsedTimer timer;
        timer.start();
        view.onSaveClicked();
        view.onSaveClicked();
        const QFontMetricsF metrics(worksheetText(view)->font());
        const QList<PrintPage> pages = layoutPrintPages(
            lines, PrintGeometry{600, 900, metrics.height(), 8 * metrics.averageCharWidth()},
            [&metrics](const QString& line) { return metrics.horizontalAdvance(line); });
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));

        QCOMPARE(readFile(text), fileBytes(lines));
        QVERIFY(readFile(page).endsWith("line 100000 of the worksheet<br>\r\n</font></body>\r\n"
                                        "</html>\r\n"));
        qsizetype printedLines = 0;
        for (const PrintPage& printed : pages)
            printedLines += printed.size();
        QCOMPARE(printedLines, lines.size());
    }

private:
    static QPlainTextEdit* worksheetText(WorksheetView& view) {
        return find<QPlainTextEdit>(view, "worksheetText");
    }

    std::unique_ptr<TemporarySettings> settings;
    std::unique_ptr<FakePlatform> platform;
    LanguageLines language;
};

TALLIMO_TEST(WorksheetViewTest)
#include "worksheet_view_test.moc"
