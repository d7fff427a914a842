// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language/language_lines.h"
#include "core/language/spoken_texts.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QTest>

namespace {

// The packs the texts are said in: the program's own English, a German pack
// with every line, and a German pack made before the spoken lines existed,
// which says them in English around its own words.
enum class Pack { BuiltIn, German, OlderGerman };

// For the built-in pack nothing is loaded, so every text falls back to the English lines.
LanguageLines packLines(Pack pack, const QString& folder) {
    LanguageLines lines;
    if (pack == Pack::BuiltIn)
        return lines;
    // Starting from the English lines means every line the test does not replace keeps its English
    // text, and every line keeps its position.
    QStringList german = builtInEnglishLines();
    german[int(LanguageLine::Addition)] = QStringLiteral("Addieren");
    german[int(LanguageLine::Subtraction)] = QStringLiteral("Subtrahieren");
    german[int(LanguageLine::Level)] = QStringLiteral("Stufe");
    german[int(LanguageLine::SpokenQuestion)] = QStringLiteral("Frage: %1");
    german[int(LanguageLine::SpokenMinus)] = QStringLiteral("weniger");
    german[int(LanguageLine::SpokenEquals)] = QStringLiteral("ist");
    german[int(LanguageLine::AnswerChoiceName)] = QStringLiteral("Antwort %1 von %2: %3");
    german[int(LanguageLine::WorksheetCountName)] = QStringLiteral("%1, %2: %3 Aufgaben");
    // Cutting to linesOfAPublishedPack keeps the German operation and level words but drops the
    // spoken and naming lines past it, which then read as English.
    if (pack == Pack::OlderGerman)
        german = german.first(linesOfAPublishedPack);
    // Lines are joined with CR LF, saved as UTF-8 in the given folder, then loaded back.
    lines.load(writeFile(folder + QStringLiteral("/pack.lng"), german.join("\r\n").toUtf8()));
    return lines;
}

// Makes a question whose text shows the two numbers and the operation's sign, with four choices in
// which the answer is always the second.
Question question(Operation operation, int first, int second, const QString& answer) {
    return {QStringLiteral("%1 %2 %3 = ?").arg(first).arg(operationSign(operation)).arg(second),
            {QStringLiteral("41"), answer, QStringLiteral("7"), QStringLiteral("-3")},
            answer};
}

} // namespace

// QTest data columns of these types need the types registered with the meta-type system.
Q_DECLARE_METATYPE(Pack)
Q_DECLARE_METATYPE(Operation)

class SpokenTextsTest : public QObject {
    Q_OBJECT

private slots:
    // Rows give the pack, the operation and whether the question is solved; the answer is spoken
    // only when it is solved.
    void saysTheQuestionInWords_data() {
        QTest::addColumn<Pack>("pack");
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<bool>("solved");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("addition") << Pack::BuiltIn << Operation::Addition << false
                                  << "Question: 47 plus 9";
        QTest::newRow("subtraction")
            << Pack::BuiltIn << Operation::Subtraction << false << "Question: 47 minus 9";
        QTest::newRow("multiplication")
            << Pack::BuiltIn << Operation::Multiplication << false << "Question: 47 times 9";
        QTest::newRow("division") << Pack::BuiltIn << Operation::Division << false
                                  << "Question: 47 divided by 9";
        QTest::newRow("solved") << Pack::BuiltIn << Operation::Subtraction << true
                                << "Question: 47 minus 9 equals 38";
        QTest::newRow("pack's words")
            << Pack::German << Operation::Subtraction << true << "Frage: 47 weniger 9 ist 38";
        // The older pack has none of the spoken lines, so the whole sentence comes out in English
        // even though the pack is German.
        QTest::newRow("pack without them") << Pack::OlderGerman << Operation::Subtraction << true
                                           << "Question: 47 minus 9 equals 38";
    }
    void saysTheQuestionInWords() {
        QFETCH(Pack, pack);
        QFETCH(Operation, operation);
        QFETCH(bool, solved);
        QFETCH(QString, spoken);
        TemporarySettings settings;
        // TemporarySettings supplies a folder for the pack file that lasts only for this test.
        const LanguageLines lines = packLines(pack, settings.folder());
        QCOMPARE(spokenQuestion(lines, operation, question(operation, 47, 9, "38"), solved),
                 spoken);
    }

    // Checks one choice name and one worksheet count name for each pack.
    void namesTheChoicesAndCounts_data() {
        QTest::addColumn<Pack>("pack");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("count");
        QTest::newRow("built in") << Pack::BuiltIn << "Answer 2 of 4: 38"
                                  << "Add, Level 2: 10 questions";
        QTest::newRow("pack's words") << Pack::German << "Antwort 2 von 4: 38"
                                      << "Addieren, Stufe 2: 10 Aufgaben";
        // The older pack's own words for the operation and level sit inside the English count
        // pattern, because only that pattern is missing from it.
        QTest::newRow("pack without them") << Pack::OlderGerman << "Answer 2 of 4: 38"
                                           << "Addieren, Stufe 2: 10 questions";
    }
    void namesTheChoicesAndCounts() {
        QFETCH(Pack, pack);
        QFETCH(QString, choice);
        QFETCH(QString, count);
        TemporarySettings settings;
        const LanguageLines lines = packLines(pack, settings.folder());
        // Choice index 1 is spoken as the second of four, followed by its text.
        QCOMPARE(answerChoiceName(lines, question(Operation::Addition, 29, 9, "38"), 1), choice);
        QCOMPARE(worksheetCountName(lines, Operation::Addition, Level::Two, 10), count);
    }
};

TALLIMO_TEST(SpokenTextsTest)
#include "spoken_texts_test.moc"
