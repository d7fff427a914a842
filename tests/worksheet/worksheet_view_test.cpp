// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language/language_lines.h"
#include "core/settings/settings.h"
#include "core/worksheet/print_layout.h"
#include "core/worksheet/worksheet_builder.h"
#include "core/worksheet/worksheet_export.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/random_sources.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"
#include "worksheet/worksheet_view.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <numeric>

namespace {

// Drives a WorksheetView through its buttons and checks what reaches the screen, the clipboard,
// files and printed PDFs. A FakePlatform stands between the view and every dialog: each test
// queues answers (file names, filters, fonts, printer acceptance) before clicking, and then reads
// back the calls and error boxes the fake recorded. TemporarySettings provides a fresh folder and
// settings for each test, and init and cleanup create and drop these around every slot. Printed
// and saved PDFs are read with the poppler tools pdfinfo and pdftotext, and the helpers here
// reduce that output to lines per page, footers and question numbers. This helper loads the
// English language pack that gives every text the view shows.
LanguageLines englishLines() {
    LanguageLines lines;
    lines.load(QStringLiteral(TALLIMO_DATA_FOLDER "/english.lng"));
    return lines;
}

// These are the three filters the save dialog offers, joined with ';;' in its request; a test
// answers one of them to choose the format for a name that has no extension.
const QString htmlFilter = QStringLiteral("HTML page (*.htm)");
const QString textFilter = QStringLiteral("Text file (*.txt)");
const QString pdfFilter = QStringLiteral("PDF document (*.pdf)");

// Two questions with their choices, separated by one blank line; most tests start the view with
// this text.
const QStringList sampleWorksheet{"1-) 1 + 1 = ?", "a)2  b)4  c)6  d)8", "", "2-) 9 - 4 = ?",
                                  "a)5  b)2  c)4  d)6"};

// Numbering starts at 1, so each line is distinct and printed output can be compared with the
// input in order.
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
    // The wait is capped at 60000 ms, and whatever the tool has printed by then is returned.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pageCount(const QString& pdf) {
    // pdfinfo prints a 'Pages:' line, and mid(6) skips those six characters before the number. If
    // no such line appears the result is 0.
    const QString info = popplerOutput("pdfinfo", {pdf});
    for (const QString& line : info.split('\n')) {
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return 0;
}

// A page's footer, "2 / 5", without the spaces pdftotext reads in the small
// print or not.
QString footer(qsizetype pageIndex, qsizetype pageCount) {
    // pageIndex counts from zero, so index 1 of 5 pages gives '2/5'.
    return QStringLiteral("%1/%2").arg(pageIndex + 1).arg(pageCount);
}

QString footerOf(const QStringList& pageText) {
    // The last line of a page's text is its footer. The page must not be empty, because last()
    // needs at least one line.
    return QString(pageText.last()).remove(' ');
}

// The lines before a page's footer, each with its runs of spaces made one.
QStringList linesAboveFooter(const QStringList& pageText) {
    QStringList lines;
    // The loop stops one line short of the end, which leaves the footer out.
    for (qsizetype line = 0; line + 1 < pageText.size(); ++line)
        lines.append(pageText[line].simplified());
    return lines;
}

// The text of each page, its lines without the empty ones; pdftotext gives
// runs of spaces as it measures them.
QList<QStringList> pageTexts(const QString& pdf) {
    QList<QStringList> pages;
    // With '-' as output file, pdftotext writes to standard output and separates pages with form
    // feeds. Splitting on them leaves an empty piece after the last page, which the loop below
    // removes.
    const QStringList texts =
        popplerOutput("pdftotext", {"-layout", pdf, "-"}).split(QLatin1Char('\f'));
    for (const QString& text : texts) {
        QStringList lines;
        for (const QString& line : text.split('\n')) {
            // Blank lines are dropped, so blank worksheet lines never show up in comparisons.
            if (!line.trimmed().isEmpty())
                lines.append(line.trimmed());
        }
        pages.append(lines);
    }
    // Only trailing empty pages are removed. A document with no text at all therefore gives an
    // empty list, which is what the blank-page test expects.
    while (!pages.isEmpty() && pages.constLast().isEmpty())
        pages.removeLast();
    return pages;
}

// The line must equal a whole trimmed line of the page; the result is -1 when no page has it.
qsizetype firstPageWith(const QList<QStringList>& pages, const QString& line) {
    for (qsizetype page = 0; page < pages.size(); ++page) {
        if (pages[page].contains(line))
            return page;
    }
    return -1;
}

// The numbers of the questions on a page, row by row, the columns side by side.
QList<int> questionNumbers(const QStringList& pageText) {
    // A question starts with its number and '-) ', at the start of a line or after whitespace.
    // globalMatch finds several per line when columns sit side by side, so a row '1-) ...   21-)
    // ...' yields 1 and then 21.
    static const QRegularExpression questionStart(QStringLiteral("(?:^|\\s)([0-9]+)-\\) "));
    QList<int> numbers;
    for (const QString& line : pageText) {
        for (const QRegularExpressionMatch& match : questionStart.globalMatch(line))
            numbers.append(match.captured(1).toInt());
    }
    return numbers;
}

} // namespace

// Every slot gets fresh settings, a fresh fake platform and freshly loaded English texts through
// init, so queued answers and saved fonts never carry over between tests.
class WorksheetViewTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        settings = std::make_unique<TemporarySettings>();
        platform = std::make_unique<FakePlatform>();
        language = englishLines();
    }
    void cleanup() {
        // Teardown runs in the reverse order of creation: the platform is dropped first, then the
        // settings.
        platform.reset();
        settings.reset();
    }

    void showsTheWorksheetWithTextsFromTheLanguagePack() {
        WorksheetView view(language, sampleWorksheet);
        // The title and all four button captions come from english.lng rather than from the view's
        // code.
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
        // The button panel is 63 px high at the bottom, and the text fills the rest. In a 400 x
        // 500 window the text is 437 px high and the panel starts at y 437.
        QCOMPARE(worksheetText(view)->geometry(), QRect(0, 0, 400, 500 - 63));
        QCOMPARE(find<QWidget>(view, "buttonPanel")->geometry(), QRect(0, 500 - 63, 400, 63));
        QCOMPARE(button(view, "saveButton")->geometry(), QRect(105, 34, 95, 26));
    }

    // The first worksheet shows every line whole, its title and name line
    // too, and at the largest window size (200 %) the view still fits a
    // screen of 1,024 x 768: every size scales the window and its text alike.
    void showsTheFirstWorksheetWhole() {
        // A fixed seed gives the same worksheet on every run: ten questions of each operation at
        // level two, with title and name line.
        SeededSource source(5);
        WorksheetCounts counts{};
        for (const Operation operation : allOperations)
            counts[worksheetCountIndex(operation, Level::Two)] = 10;
        const QStringList lines =
            worksheetTextLines(buildWorksheet(source, counts), {true, true}, language);
        WorksheetView view(language, lines);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QPlainTextEdit* text = worksheetText(view);
        const QFontMetrics metrics(text->font());
        // The room for a line is the viewport width less the document margin on both sides, with
        // the margin rounded up.
        const int room = text->viewport()->width() - 2 * qCeil(text->document()->documentMargin());
        for (const QString& line : lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= room, qPrintable(line));
        const int largestSize = 2;
        // Size 2 stands for the largest (200 %) scale. The window's width and height times 2 must
        // fit within 1024 and within 768 less 40 px.
        QVERIFY(view.width() * largestSize <= 1024);
        QVERIFY(view.height() * largestSize <= 768 - 40);
    }

    // A line wider than the screen wraps in a view as wide as the screen,
    // rather than being cut off.
    void wrapsALineWiderThanTheScreen() {
        // Forty numbered lines are joined with spaces into one line far wider than any screen.
        const QString longLine = QStringList(numberedLines(40)).join(' ');
        WorksheetView view(language, {longLine, "1-) 1 + 1 = ?"});
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.screen()->availableGeometry().contains(view.frameGeometry()));
        // More than one layout line in the first block means the long line wrapped instead of
        // being cut off.
        QVERIFY(worksheetText(view)->document()->firstBlock().layout()->lineCount() > 1);
    }

    // The view has no cancel button: Escape must not close it and lose the edits.
    void staysOpenOnEscape() {
        WorksheetView view(language, sampleWorksheet);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The last check expects the typed text at the start of the text, so the cursor is relied
        // on to begin at the start.
        QTest::keyClicks(worksheetText(view), "edited");
        QTest::keyClick(worksheetText(view), Qt::Key_Escape);
        QVERIFY(view.isVisible());
        QVERIFY(worksheetText(view)->toPlainText().startsWith("edited"));
    }

    // The filter chosen, not a fixed extension, completes a bare name.
    void asksForTheSaveFileWithEveryFormat() {
        WorksheetView view(language, sampleWorksheet);
        QTest::mouseClick(button(view, "saveButton"), Qt::LeftButton);
        // No file answer is queued, so the request comes back empty and nothing is written, which
        // leaves the settings folder empty.
        QCOMPARE(platform->fileRequests.size(), 1);
        QCOMPARE(platform->fileRequests[0].filter,
                 QString("HTML page (*.htm);;Text file (*.txt);;PDF document (*.pdf)"));
        QCOMPARE(platform->fileRequests[0].defaultSuffix, QString());
        QVERIFY(QDir(settings->folder()).isEmpty());
    }

    void savesInTheFormatTheNameOrFilterAsksFor_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("format");
        // An extension of .htm or .html (any case), .txt, .doc or .pdf decides the format whatever
        // filter was chosen, and an unknown extension such as .doc is saved as text. Only a bare
        // name takes both its format and its extension from the filter.
        QTest::newRow(".HTML") << "sheet.HTML" << textFilter << "sheet.HTML"
                               << "html";
        QTest::newRow(".Htm") << "sheet.Htm" << pdfFilter << "sheet.Htm"
                              << "html";
        QTest::newRow(".htm") << "sheet.htm" << htmlFilter << "sheet.htm"
                              << "html";
        QTest::newRow(".txt") << "sheet.txt" << pdfFilter << "sheet.txt"
                              << "text";
        QTest::newRow(".doc") << "sheet.doc" << htmlFilter << "sheet.doc"
                              << "text";
        QTest::newRow(".pdf") << "sheet.pdf" << textFilter << "sheet.pdf"
                              << "pdf";
        QTest::newRow("bare name, HTML filter") << "sheet" << htmlFilter << "sheet.htm"
                                                << "html";
        QTest::newRow("bare name, text filter") << "sheet" << textFilter << "sheet.txt"
                                                << "text";
        QTest::newRow("bare name, PDF filter") << "sheet" << pdfFilter << "sheet.pdf"
                                               << "pdf";
    }
    void savesInTheFormatTheNameOrFilterAsksFor() {
        QFETCH(QString, name);
        QFETCH(QString, filter);
        QFETCH(QString, saved);
        QFETCH(QString, format);
        WorksheetView view(language, sampleWorksheet);
        // The fake hands out queued answers one per dialog, so they must be queued before the
        // click.
        platform->saveFileAnswers.enqueue(settings->folder() + "/" + name);
        platform->saveFilterAnswers.enqueue(filter);
        button(view, "saveButton")->click();
        QVERIFY(platform->errorBoxes().isEmpty());
        QCOMPARE(QDir(settings->folder()).entryList(QDir::Files), QStringList{saved});
        const QString path = settings->folder() + "/" + saved;
        const QByteArray text("1-) 1 + 1 = ?\r\na)2  b)4  c)6  d)8\r\n\r\n2-) 9 - 4 = ?\r\n"
                              "a)5  b)2  c)4  d)6\r\n");
        // The saved page differs from the worksheetHtmlLines output. It adds a doctype and a UTF-8
        // charset line, gives the face a sans-serif fallback, and ends every line in CR LF.
        const QByteArray page("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n"
                              "<meta charset=\"utf-8\">\r\n<title>Tallimo</title>\r\n"
                              "<meta name=\"GENERATOR\" content=\"Tallimo 1.01\">\r\n</head>\r\n"
                              "<body>\r\n"
                              "<font face=\"MS Sans Serif, sans-serif\" size=\"2\" "
                              "color=\"#000000\">\r\n"
                              "1-) 1 + 1 = ?<br>\r\na)2  b)4  c)6  d)8<br>\r\n<br>\r\n"
                              "2-) 9 - 4 = ?<br>\r\na)5  b)2  c)4  d)6<br>\r\n"
                              "</font></body>\r\n</html>\r\n");
        if (format == "html")
            QCOMPARE(readFile(path), page);
        else if (format == "text")
            QCOMPARE(readFile(path), text);
        else
            checkSamplePdf(path);
    }

    // What was typed shows as typed in a browser and stays as typed in text.
    void savesWhatWasTypedAsTyped() {
        WorksheetView view(language, sampleWorksheet);
        // The typed '<' and '&' must be escaped in the page so a browser shows them as typed; the
        // tab stays and the text file keeps everything unchanged. The two answers are used in
        // order: the first click saves the page, the second the text.
        worksheetText(view)->setPlainText("x < y & z\n\tend\n");
        const QString page = settings->folder() + "/typed.html";
        const QString text = settings->folder() + "/typed.txt";
        platform->saveFileAnswers << page << text;
        button(view, "saveButton")->click();
        button(view, "saveButton")->click();
        QVERIFY(readFile(page).contains(
            "color=\"#000000\">\r\nx &lt; y &amp; z<br>\r\n\tend<br>\r\n</font></body>\r\n"));
        QCOMPARE(readFile(text), QByteArray("x < y & z\r\n\tend\r\n"));
    }

    void replacesAnExistingFile() {
        WorksheetView view(language, sampleWorksheet);
        // The old file has 5000 bytes, far more than the new content, so the exact comparison
        // shows the file is truncated rather than partly overwritten.
        const QString path = writeFile(settings->folder() + "/old.txt", QByteArray(5000, 'x'));
        platform->saveFileAnswers.enqueue(path);
        button(view, "saveButton")->click();
        QCOMPARE(readFile(path), fileBytes(sampleWorksheet));
    }

    void reportsAPathThatCannotBeWritten_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing folder") << "missing/sheet.txt";
        QTest::newRow("a folder's name") << "folder.htm";
        QTest::newRow("PDF in a missing folder") << "missing/sheet.pdf";
        QTest::newRow("PDF named as a folder") << "folder.pdf";
    }
    void reportsAPathThatCannotBeWritten() {
        QFETCH(QString, name);
        // Folders named folder.htm and folder.pdf make paths that cannot be opened as files. The
        // last check shows that a failed save leaves no new entry behind.
        QDir(settings->folder()).mkdir("folder.htm");
        QDir(settings->folder()).mkdir("folder.pdf");
        const QString path = settings->folder() + "/" + name;
        WorksheetView view(language, sampleWorksheet);
        platform->saveFileAnswers.enqueue(path);
        QTest::mouseClick(button(view, "saveButton"), Qt::LeftButton);
        QCOMPARE(platform->errorBoxes().size(), 1);
        QVERIFY2(platform->errorBoxes()[0].startsWith("Cannot create file " + path),
                 qPrintable(platform->errorBoxes()[0]));
        QCOMPARE(QDir(settings->folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{"folder.htm", "folder.pdf"}));
    }

    void changesTheFontForShowingAndSaving() {
        WorksheetView view(language, sampleWorksheet);
        QFont chosen("DejaVu Sans", 12);
        chosen.setBold(true);
        chosen.setItalic(true);
        platform->fontAnswers.enqueue(chosen);
        QTest::mouseClick(button(view, "fontButton"), Qt::LeftButton);
        // The font dialog opens with the current font, which the fake records as a text that
        // starts with its family and size.
        QVERIFY(platform->callsOf("font")[0].startsWith("MS Sans Serif,10"));
        QCOMPARE(worksheetText(view)->font(), chosen);

        // Nothing is queued for the second click, so it acts as a cancelled dialog and the font
        // stays as chosen.
        button(view, "fontButton")->click();
        QCOMPARE(worksheetText(view)->font(), chosen);

        const QString path = settings->folder() + "/styled.htm";
        platform->saveFileAnswers.enqueue(path);
        button(view, "saveButton")->click();
        const QByteArray page = readFile(path);
        // DejaVu Sans at 12 points gives size 3, and bold italic opens with '<b><i>' on its own
        // line before the first question.
        QVERIFY(page.contains("<font face=\"DejaVu Sans, sans-serif\" size=\"3\" "
                              "color=\"#000000\">\r\n<b><i>\r\n1-) 1 + 1 = ?<br>\r\n"));
        QVERIFY(
            page.endsWith("a)5  b)2  c)4  d)6<br>\r\n</i></b>\r\n</font></body>\r\n</html>\r\n"));
    }

    // The next view opens in the font chosen last, also when the dialog named
    // the desktop's default face by its generic family, unless it is gone.
    void opensInTheFontChosenLast_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("removedSince");
        QTest::addColumn<QString>("shownFamily");
        QTest::addColumn<int>("shownPoints");
        QTest::newRow("an installed font")
            << "DejaVu Sans Mono" << false << "DejaVu Sans Mono" << 13;
        QTest::newRow("the desktop's default face")
            << "Sans Serif" << false << QFontInfo(QFont("Sans Serif")).family() << 13;
        QTest::newRow("a font removed since")
            << "DejaVu Sans Mono" << true << "MS Sans Serif" << 10;
    }
    void opensInTheFontChosenLast() {
        QFETCH(QString, family);
        QFETCH(bool, removedSince);
        QFETCH(QString, shownFamily);
        QFETCH(int, shownPoints);
        // The family has to resolve to an installed one; otherwise the 'installed' rows would be
        // testing the fallback.
        QVERIFY(QFontDatabase::hasFamily(QFontInfo(QFont(family)).family()));
        QFont chosen(family, 13);
        chosen.setItalic(true);
        {
            WorksheetView first(language, sampleWorksheet);
            platform->fontAnswers.enqueue(chosen);
            button(first, "fontButton")->click();
        }
        if (removedSince)
            Settings().setText(Setting::WorksheetFontName, "No Such Face Anywhere");
        WorksheetView next(language, sampleWorksheet);
        const QFont shown = worksheetText(next)->font();
        QCOMPARE(shown.family(), shownFamily);
        QCOMPARE(shown.pointSize(), shownPoints);
        QCOMPARE(shown.italic(), !removedSince);
        QVERIFY(platform->errorBoxes().isEmpty());
    }

    void keepsTheFontWhenTheFontDialogIsCancelled() {
        WorksheetView view(language, sampleWorksheet);
        button(view, "fontButton")->click();
        // Cancelling stores nothing, so the settings still hold no worksheet font.
        QCOMPARE(Settings().worksheetFont(), std::nullopt);
        QCOMPARE(worksheetText(view)->font().family(), QString("MS Sans Serif"));
    }

    void copiesTheWholeText() {
        WorksheetView view(language, sampleWorksheet);
        // The clipboard is cleared first, so its text can only come from the copy button. The
        // selection length afterwards shows the whole text was also selected.
        QApplication::clipboard()->clear();
        QTest::mouseClick(button(view, "copyButton"), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), sampleWorksheet.join('\n'));
        QCOMPARE(worksheetText(view)->textCursor().selectedText().size(),
                 sampleWorksheet.join('\n').size());
    }

    // Lines without blank ones between them are one block: it fills every
    // page before going on to the next, and each page ends with its number.
    void printsEveryLineOnNumberedPages() {
        // 150 lines with no blank line between them form one block, which spans several pages.
        WorksheetView view(language, {});
        const QStringList lines = numberedLines(150);
        worksheetText(view)->setPlainText(lines.join('\n'));
        const QString pdf = printed(view);
        QVERIFY(platform->errorBoxes().isEmpty());

        const QList<QStringList> pages = pageTexts(pdf);
        QVERIFY(pages.size() > 1);
        QCOMPARE(pageCount(pdf), pages.size());
        // Every page but the last holds as many lines as the first, so no page is left short
        // before the next begins.
        for (qsizetype page = 1; page + 1 < pages.size(); ++page)
            QCOMPARE(pages[page].size(), pages[0].size());
        QStringList printedLines;
        for (qsizetype page = 0; page < pages.size(); ++page) {
            QCOMPARE(footerOf(pages[page]), footer(page, pages.size()));
            // Each page's last line is its footer, so it is left out of the collected text.
            printedLines.append(pages[page].mid(0, pages[page].size() - 1));
        }
        QCOMPARE(printedLines, lines);
    }

    // A teacher's whole worksheet: 240 questions with the title, the name
    // line and the key, printed and saved as PDF alike, the questions in
    // columns and the key on pages of its own.
    void printsAndSavesAWholeWorksheetWithItsKey() {
        SeededSource source(14);
        WorksheetCounts counts{};
        // Every count is set to twenty, which the checks below expect to add up to 240 questions.
        counts.fill(20);
        const Worksheet worksheet = buildWorksheet(source, counts);
        WorksheetView view(language, worksheetTextLines(worksheet, {true, true}, language));
        const QString pdf = printed(view);
        const QString saved = settings->folder() + "/saved.pdf";
        platform->saveFileAnswers.enqueue(saved);
        button(view, "saveButton")->click();
        QVERIFY(platform->errorBoxes().isEmpty());

        const QList<QStringList> pages = pageTexts(pdf);
        // Printing and saving as PDF must give the same text, page for page.
        QCOMPARE(pageTexts(saved), pages);
        QCOMPARE(pageCount(pdf), pages.size());
        QCOMPARE(pages[0][0].simplified(), worksheetTitle(worksheet, language));
        QCOMPARE(pages[0][1].simplified(), QString("Name: ____________ Date: ________"));
        const qsizetype keyPage = firstPageWith(pages, "Answer key");
        QVERIFY(keyPage > 0);
        QCOMPARE(pages[keyPage][0], QString("Answer key"));
        QList<int> numbers;
        for (qsizetype page = 0; page < keyPage; ++page) {
            const QList<int> onPage = questionNumbers(pages[page]);
            // Every question page but the last one before the key holds at least 40 questions.
            if (page + 1 < keyPage)
                QVERIFY2(onPage.size() >= 40, qPrintable(QString::number(onPage.size())));
            numbers += onPage;
        }
        // The numbers are sorted because side-by-side columns mix them in reading order; the
        // result must be exactly 1 to 240 with none repeated or missing.
        std::sort(numbers.begin(), numbers.end());
        QList<int> everyNumber(240);
        std::iota(everyNumber.begin(), everyNumber.end(), 1);
        QCOMPARE(numbers, everyNumber);
        QStringList keyLines;
        for (qsizetype page = 0; page < pages.size(); ++page) {
            QCOMPARE(footerOf(pages[page]), footer(page, pages.size()));
            if (page >= keyPage)
                keyLines += linesAboveFooter(pages[page]);
        }
        QStringList key = answerKeyLines(worksheet.answers);
        // The key has 48 lines. Each is simplified the same way linesAboveFooter treats
        // pdftotext's spacing.
        QCOMPARE(key.size(), 48);
        for (QString& line : key)
            line = line.simplified();
        QCOMPARE(keyLines, QStringList{"Answer key"} + key);
    }

    // The first worksheet, forty questions of level 2 with the title, the name
    // line and the key, fits one page of the paper usual where the user
    // lives, its questions down the columns side by side (twenty to a column
    // on A4, nineteen on the shorter Letter); the key follows on a page of
    // its own.
    void savesTheFirstWorksheetOnOnePage_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QList<int>>("firstRow");
        QTest::newRow("A4") << QLocale(QLocale::German, QLocale::Germany) << "(A4)"
                            << QList<int>{1, 21};
        QTest::newRow("Letter") << QLocale(QLocale::English, QLocale::UnitedStates) << "(letter)"
                                << QList<int>{1, 20, 39};
    }
    void savesTheFirstWorksheetOnOnePage() {
        QFETCH(QLocale, locale);
        QFETCH(QString, paper);
        QFETCH(QList<int>, firstRow);
        const QLocale before;
        // The default locale picks the paper size. It is set back right after saving and before
        // any check, so a failing check cannot leave it changed for other tests.
        QLocale::setDefault(locale);
        SeededSource source(21);
        WorksheetCounts counts{};
        for (const Operation operation : allOperations)
            counts[worksheetCountIndex(operation, Level::Two)] = 10;
        const Worksheet worksheet = buildWorksheet(source, counts);
        WorksheetView view(language, worksheetTextLines(worksheet, {true, true}, language));
        const QString saved = settings->folder() + "/first.pdf";
        platform->saveFileAnswers.enqueue(saved);
        button(view, "saveButton")->click();
        QLocale::setDefault(before);
        QVERIFY(platform->errorBoxes().isEmpty());

        QVERIFY(popplerOutput("pdfinfo", {saved}).contains(paper));
        const QList<QStringList> pages = pageTexts(saved);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(questionNumbers(pages[0]).size(), 40);
        // Side by side, the first row holds a question of each column.
        QCOMPARE(questionNumbers({pages[0][2]}), firstRow);
        QCOMPARE(pages[1][0], QString("Answer key"));
    }

    // No text comes nearer to the paper's edge than 15 mm, the footer too.
    void printsWithinTheMargins() {
        WorksheetView view(language, {});
        // One hundred lines fill the bottom margins of several pages, and a final line of twenty
        // joined lines wraps out to the right margin.
        worksheetText(view)->setPlainText(
            (numberedLines(100) + QStringList{QStringList(numberedLines(20)).join(' ')})
                .join('\n'));
        const QString pdf = printed(view);
        const QString boxes = popplerOutput("pdftotext", {"-bbox", pdf, "-"});
        static const QRegularExpression page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
        static const QRegularExpression word(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">)re");
        const QRegularExpressionMatch size = page.match(boxes);
        QVERIFY(size.hasMatch());
        // In points, less what rounding the positions to the PDF's numbers may take.
        const qreal margin = 15 / 25.4 * 72 - 0.01;
        const QRectF area = QRectF(0, 0, size.captured(1).toDouble(), size.captured(2).toDouble())
                                .marginsRemoved(QMarginsF(margin, margin, margin, margin));
        int words = 0;
        for (const QRegularExpressionMatch& box : word.globalMatch(boxes)) {
            const QRectF placed(QPointF(box.captured(1).toDouble(), box.captured(2).toDouble()),
                                QPointF(box.captured(3).toDouble(), box.captured(4).toDouble()));
            QVERIFY2(area.contains(placed), qPrintable(box.captured(0)));
            ++words;
        }
        // Requiring over 500 words makes sure the boxes were actually found and checked.
        QVERIFY(words > 500);
    }

    void printsLongLinesWrappedAndTabsAligned() {
        WorksheetView view(language, {});
        const QString longLine = QStringList(numberedLines(12)).join(' ');
        worksheetText(view)->setPlainText("a\tb\n" + longLine + "\nlast");
        const QList<QStringList> pages = pageTexts(printed(view));
        QCOMPARE(pages.size(), 1);
        const QStringList text = pages[0];
        QVERIFY(text.size() > 4);
        // The tab must expand into at least three spaces between 'a' and 'b'.
        QVERIFY2(QRegularExpression("^a {3,}b$").match(text[0]).hasMatch(), qPrintable(text[0]));
        // The lines between the first line and the last two ('last' and the footer) must join back
        // into the long line.
        QCOMPARE(text.mid(1, text.size() - 3).join(' ').simplified(), longLine);
        QCOMPARE(text[text.size() - 2], QString("last"));
        QCOMPARE(footerOf(text), QString("1/1"));
    }

    void printsAndSavesAnEmptyWorksheetAsOneBlankPage() {
        WorksheetView view(language, {});
        const QString pdf = printed(view);
        const QString saved = settings->folder() + "/saved.pdf";
        platform->saveFileAnswers.enqueue(saved);
        button(view, "saveButton")->click();
        QVERIFY(platform->errorBoxes().isEmpty());
        // The printed and the saved file must each have exactly one page and no text on it.
        for (const QString& document : {pdf, saved}) {
            QCOMPARE(pageCount(document), 1);
            QCOMPARE(pageTexts(document), QList<QStringList>());
        }
    }

    void printsNothingWhenThePrintDialogIsCancelled() {
        WorksheetView view(language, sampleWorksheet);
        // No printer answer is queued, so the print dialog counts as cancelled. The fake records
        // one printer call, and no file may appear.
        platform->printerOutputFile = settings->folder() + "/cancelled.pdf";
        button(view, "printButton")->click();
        QCOMPARE(platform->callsOf("printer").size(), 1);
        QVERIFY(!QFile::exists(platform->printerOutputFile));
        QVERIFY(platform->errorBoxes().isEmpty());
    }

    void reportsAPrintJobThatFails() {
        WorksheetView view(language, sampleWorksheet);
        // The output folder does not exist, so the accepted print job fails and must produce
        // exactly this one error box.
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
        button(view, "saveButton")->click();
        button(view, "saveButton")->click();
        const QFontMetricsF metrics(worksheetText(view)->font());
        // The printing layout is run directly on a 600 x 900 page, with the font's line height and
        // eight average character widths, and lines measured by the same font.
        const QList<PrintPage> pages = layoutPrintPages(
            lines, PrintGeometry{600, 900, metrics.height(), 8 * metrics.averageCharWidth()},
            [&metrics](const QString& line) { return metrics.horizontalAdvance(line); });
        // The ten-second limit covers both saves and the layout together.
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));

        QCOMPARE(readFile(text), fileBytes(lines));
        QVERIFY(readFile(page).endsWith("line 100000 of the worksheet<br>\r\n</font></body>\r\n"
                                        "</html>\r\n"));
        qsizetype printedLines = 0;
        for (const PrintPage& printed : pages)
            printedLines += printed.size();
        // The page sizes must add up to the line count, so every line lands on a page exactly
        // once.
        QCOMPARE(printedLines, lines.size());
    }

private:
    // The edit box is found by its object name, so renaming it in the view breaks these tests.
    static QPlainTextEdit* worksheetText(WorksheetView& view) {
        return find<QPlainTextEdit>(view, "worksheetText");
    }

    static void checkSamplePdf(const QString& path) {
        const QList<QStringList> pages = pageTexts(path);
        QCOMPARE(pages.size(), 1);
        // pdftotext drops the blank line, and simplified() turns the double spaces between choices
        // into single ones.
        QCOMPARE(linesAboveFooter(pages[0]), (QStringList{"1-) 1 + 1 = ?", "a)2 b)4 c)6 d)8",
                                                          "2-) 9 - 4 = ?", "a)5 b)2 c)4 d)6"}));
        QCOMPARE(footerOf(pages[0]), QString("1/1"));
    }

    // Prints the view's text to a PDF file through the print button and gives its path.
    QString printed(WorksheetView& view) {
        const QString pdf = settings->folder() + "/printed.pdf";
        // The fake printer writes to this PDF path, and the queued true accepts the print dialog.
        platform->printerOutputFile = pdf;
        platform->printerAnswers.enqueue(true);
        QTest::mouseClick(button(view, "printButton"), Qt::LeftButton);
        return pdf;
    }

    // These are recreated before every slot by init; the platform and settings are dropped again
    // by cleanup.
    std::unique_ptr<TemporarySettings> settings;
    std::unique_ptr<FakePlatform> platform;
    LanguageLines language;
};

TALLIMO_TEST(WorksheetViewTest)
#include "worksheet_view_test.moc"
