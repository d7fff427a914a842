// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language/language_lines.h"
#include "tests/support/expect_error.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

class LanguageLinesTest : public QObject {
    Q_OBJECT

private slots:
    // Rows feed raw pack bytes to languagePackLines and list the decoded lines it should return.
    void splitsLines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QByteArray() << QStringList();
        QTest::newRow("one line, no end") << QByteArray("OK") << QStringList{"OK"};
        // A line end at the very end closes the last line without opening an empty one, while a
        // second end does add an empty line.
        QTest::newRow("final end adds no line") << QByteArray("OK\r\n") << QStringList{"OK"};
        QTest::newRow("two final ends add one")
            << QByteArray("OK\r\n\r\n") << QStringList{"OK", ""};
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\nc") << QStringList{"a", "b", "c"};
        QTest::newRow("LF") << QByteArray("a\nb\nc\n") << QStringList{"a", "b", "c"};
        QTest::newRow("CR") << QByteArray("a\rb\rc\r") << QStringList{"a", "b", "c"};
        // "\n\r" is not taken as one pair: it ends two lines, so an empty line sits between them.
        QTest::newRow("LF CR ends two") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("empty lines kept") << QByteArray("\r\n\r\nx") << QStringList{"", "", "x"};
        // Bytes after a NUL are ignored, later lines included; the length argument keeps the NUL
        // inside the QByteArray.
        QTest::newRow("NUL ends the text")
            << QByteArray("a\nb\nc\0d\ne", 9) << QStringList{"a", "b", "c"};
        QTest::newRow("NUL first") << QByteArray("\0a", 2) << QStringList();
        // Lines are not trimmed; spaces and tabs before the line end stay.
        QTest::newRow("spaces kept") << QByteArray(" a \t\n") << QStringList{" a \t"};
        // Bytes that do not form valid UTF-8 are read as Windows-1252, so 0xE7 becomes ç and 0x80
        // the euro sign.
        QTest::newRow("Windows-1252") << QByteArray("Fran\xe7"
                                                    "ais \x80\n")
                                      << QStringList{QString::fromUtf8("Français €")};
        QTest::newRow("UTF-8") << QByteArray("Türkçe\n")
                               << QStringList{QString::fromUtf8("Türkçe")};
        // Bytes that Windows-1252 leaves unassigned, such as 0x81 and 0x9D, come through as the
        // code point of the same value.
        QTest::newRow("binary") << QByteArray("\x81\xff\xfe\n\x9d")
                                << QStringList{QString::fromUtf16(u"\u0081\u00ff\u00fe"),
                                               QString::fromUtf16(u"\u009d")};
    }
    void splitsLines() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(languagePackLines(bytes), lines);
    }

    void loadsAndAddressesLines() {
        QTemporaryDir folder;
        LanguageLines lines;
        lines.load(writeFile(folder.filePath("pack.lng"), "zero\r\none\r\n"));
        QCOMPARE(lines.count(), 2);
        // The second line answers to Cancel, so lines are addressed by LanguageLine's value.
        QCOMPARE(lines.text(LanguageLine::Cancel), QStringLiteral("one"));
        QVERIFY(!lines.isComplete());
        // Lines the pack lacks come from the built-in English texts.
        QCOMPARE(lines.text(LanguageLine::Yes), QStringLiteral("Yes"));
        QCOMPARE(lines.text(LanguageLine::WrongAnswers), QStringLiteral("Wrong answers"));
        // An index outside the enumeration throws with a message naming the index, rather than
        // falling back to English.
        expectError([&] { lines.text(LanguageLine(-1)); },
                    QStringLiteral("List index out of bounds (-1)"));
        expectError([&] { lines.text(LanguageLine(400)); },
                    QStringLiteral("List index out of bounds (400)"));
        // A line added since older packs were made reads as English while the
        // pack leaves it empty; an empty line of the original set stays empty.
        QStringList older(70, QStringLiteral("x"));
        older[3] = QString();
        older[67] = QString();
        older[68] = QStringLiteral("Namenszeile");
        lines.load(writeFile(folder.filePath("older.lng"), older.join("\r\n").toUtf8()));
        QCOMPARE(lines.text(LanguageLine::No), QString());
        QCOMPARE(lines.text(LanguageLine::AnswerKey), QStringLiteral("Answer key"));
        QCOMPARE(lines.text(LanguageLine::NameAndDateOption), QStringLiteral("Namenszeile"));
        // Lines past the pack's end read as English.
        QCOMPARE(lines.text(LanguageLine::Progress), QStringLiteral("Progress"));
        // Clearing drops the pack, and every text falls back to English.
        lines.clear();
        QCOMPARE(lines.count(), 0);
        QCOMPARE(lines.text(LanguageLine::Ok), QStringLiteral("OK"));
    }

    void failsOnFilesItCannotOpen() {
        QTemporaryDir folder;
        LanguageLines lines;
        lines.load(writeFile(folder.filePath("pack.lng"), "kept"));
        const QString missing = folder.filePath("missing.lng");
        // A failed load, whether the path is missing or is a folder, throws with the path and
        // leaves the loaded lines untouched, as the last check shows.
        expectError([&] { lines.load(missing); }, "Cannot open file " + missing);
        expectError([&] { lines.load(folder.path()); }, "Cannot open file " + folder.path());
        QCOMPARE(lines.text(LanguageLine::Ok), QStringLiteral("kept"));
    }

    void loadsLargePacksInLinearTime() {
        QTemporaryDir folder;
        QByteArray bytes;
        // One million lines of 99 'x' plus a line end make exactly 100 MB, which the reserve
        // covers so the build does not reallocate.
        const QByteArray line(99, 'x');
        bytes.reserve(100 * 1000 * 1000);
        for (int index = 0; index < 1000 * 1000; ++index)
            bytes += line + '\n';
        const QString path = writeFile(folder.filePath("big.lng"), bytes);
        // The buffer is emptied before timing starts, so only the load is measured.
        bytes.clear();
        QElapsedTimer timer;
        timer.start();
        LanguageLines lines;
        lines.load(path);
        QCOMPARE(lines.count(), 1000 * 1000);
        // The 15-second bound only catches loads that grow much faster than the file; the elapsed
        // milliseconds are printed when it fails.
        QVERIFY2(timer.elapsed() < 15000, qPrintable(QString::number(timer.elapsed())));
    }
};

TALLIMO_TEST(LanguageLinesTest)
#include "language_lines_test.moc"
