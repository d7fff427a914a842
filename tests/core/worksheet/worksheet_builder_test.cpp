// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language/language_lines.h"
#include "core/questions/question_generator.h"
#include "core/settings/settings.h"
#include "core/worksheet/worksheet_builder.h"
#include "tests/support/random_sources.h"
#include "tests/support/test_registry.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// Checks the worksheet builder from the small parsers up to the full page text. These cover stored
// counts, question numbers, repeat detection, question order and layout, counts limited by chosen
// tables, titles in built-in and loaded language packs, and the answer key. Scripted sources feed
// exact draw sequences so a test can trace every question. Seeded sources build whole worksheets
// that are checked against patterns and re-solved from their own text. WorksheetCounts is indexed
// level * 4 + operation, with operations in the order of signs, and countsOf, the pattern loop and
// the title rows all rely on that. The metatype declarations let Worksheet and WorksheetCounts
// serve as data-driven test columns.
Q_DECLARE_METATYPE(WorksheetCounts)
Q_DECLARE_METATYPE(Worksheet)

namespace {

// The draws of one question: its operands, the answer in place a), then the
// three operand pairs of the wrong choices.
QList<int> questionDraws(QList<int> operands, const QList<int>& wrongOperands) {
    // The 0 draw puts the right answer in place a), so every question built with this helper keys
    // to a.
    operands.append(0);
    operands.append(wrongOperands);
    return operands;
}

// Level 1 addition, wrong choices 4, 6 and 8.
QList<int> levelOneSum(int first, int second) {
    // Operand draws are one below the digit, so levelOneSum(1, 2) draws 0 and 1 and yields "1 + 2
    // = ?".
    return questionDraws({first - 1, second - 1}, {1, 1, 2, 2, 3, 3});
}

// Counts by their number from 1 in the order of WorksheetCounts; the rest are 0.
WorksheetCounts countsOf(std::initializer_list<std::pair<int, int>> numberedCounts) {
    // Number n lands at index n - 1, so 1 is level-1 addition, 4 is level-1 division, 5 is level-2
    // addition and 12 is level-3 division; a number given twice keeps its last count.
    WorksheetCounts counts{};
    for (const auto& [number, count] : numberedCounts)
        counts[number - 1] = count;
    return counts;
}

// A sign's index here is the operation index used by WorksheetCounts, by the switch in solved and
// by the pattern loop in buildsAWholeWorksheet.
const QString signs = QStringLiteral("+-x:");

// The operand pattern of each level: one-digit and one-digit, two-digit and
// one-digit, two-digit and two-digit.
const QStringList levelForms{QStringLiteral("[1-9] %1 [1-9]"),
                             QStringLiteral("[1-9][0-9] %1 [1-9]"),
                             QStringLiteral("[1-9][0-9] %1 [1-9][0-9]")};

// The answer of a question line "12-) 47 - 9 = ?", worked out from its text.
qint64 solved(const QString& questionLine) {
    // Stripping leaves "-) 47 - 9 = ?", which splits on single spaces into "-)", "47", "-", "9",
    // "=", "?", so the operands are parts 1 and 3 and the sign is part 2.
    const QStringList parts = withoutQuestionNumber(questionLine).split(' ');
    const qint64 first = parts.at(1).toLongLong();
    const qint64 second = parts.at(3).toLongLong();
    // "-" is found at index 1, so the example gives 47 - 9 = 38; ":" falls to the default case and
    // divides as integers.
    switch (signs.indexOf(parts.at(2))) {
    case 0:
        return first + second;
    case 1:
        return first - second;
    case 2:
        return first * second;
    default:
        return first / second;
    }
}

// The choice a letter names on a choice line "a)5  b)2  c)4  d)6".
QString keyedChoice(const QString& choiceLine, QChar letter) {
    // Choices are separated by two spaces, so "a)5  b)2  c)4  d)6" yields "d)6" and letter d
    // returns "6"; a letter with no choice gives an empty string, which never equals a
    // QString::number result in the comparison that uses it.
    for (const QString& choice : choiceLine.split(QStringLiteral("  "))) {
        if (choice.startsWith(QString(letter) + ')'))
            return choice.mid(2);
    }
    return QString();
}

} // namespace

class WorksheetBuilderTest : public QObject {
    Q_OBJECT

private slots:
    // The stored count is clamped to 0..20 only when the whole text parses as a number; letters,
    // trailing text, an empty value and the eleven-digit value all load as 0 rather than being
    // clamped to 20.
    void loadsStoredCountsClamped_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("count");
        QTest::newRow("in range") << "12" << 12;
        QTest::newRow("lowest") << "0" << 0;
        QTest::newRow("highest") << "20" << 20;
        QTest::newRow("above") << "35" << 20;
        QTest::newRow("just above") << "21" << 20;
        QTest::newRow("below") << "-4" << 0;
        QTest::newRow("not a number") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("number with text") << "7x" << 0;
        QTest::newRow("beyond any integer") << "99999999999" << 0;
    }
    void loadsStoredCountsClamped() {
        QFETCH(QString, stored);
        QFETCH(int, count);
        QCOMPARE(countFromStoredText(stored), count);
    }

    // Only the leading digits go; the "-)" after them and any minus sign inside the question stay,
    // so lines that differ only in their number strip to the same text.
    void stripsTheQuestionNumber_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("stripped");
        QTest::newRow("one digit") << "1-) 2 + 3 = ?"
                                   << "-) 2 + 3 = ?";
        QTest::newRow("two digits") << "12-) 47 - 9 = ?"
                                    << "-) 47 - 9 = ?";
        QTest::newRow("three digits") << "240-) 81 : 9 = ?"
                                      << "-) 81 : 9 = ?";
        QTest::newRow("minus in the question stays") << "3-) 9 - 4 = ?"
                                                     << "-) 9 - 4 = ?";
    }
    void stripsTheQuestionNumber() {
        QFETCH(QString, line);
        QFETCH(QString, stripped);
        QCOMPARE(withoutQuestionNumber(line), stripped);
    }

    // Matching ignores the question number but not operand order or letter case. A line in a
    // choice line's place is not compared: "9-) 5 + 5 = ?" at index 4 sits where the second
    // question's choices go, so 5 + 5 still counts as new.
    void findsQuestionsAlreadyAsked_data() {
        const QStringList worksheet{"1-) 2 + 3 = ?", "a)5  b)4  c)6  d)8", "",
                                    "2-) 4 + 4 = ?", "9-) 5 + 5 = ?",      ""};
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("found");
        QTest::newRow("empty worksheet") << QStringList() << "1-) 2 + 3 = ?" << false;
        QTest::newRow("first question, other number") << worksheet << "7-) 2 + 3 = ?" << true;
        QTest::newRow("later question") << worksheet << "3-) 4 + 4 = ?" << true;
        QTest::newRow("operands swapped") << worksheet << "3-) 3 + 2 = ?" << false;
        QTest::newRow("only a choice line matches") << worksheet << "3-) 5 + 5 = ?" << false;
        QTest::newRow("case counts") << QStringList{"1-) a"} << "2-) A" << false;
    }
    void findsQuestionsAlreadyAsked() {
        QFETCH(QStringList, lines);
        QFETCH(QString, question);
        QFETCH(bool, found);
        QCOMPARE(isAlreadyAsked(lines, question), found);
    }

    // Addition level 1 twice, addition level 2 once and subtraction level 1
    // once; the second draw repeats the first question and is thrown away.
    void buildsNumberedQuestionsInPairOrder() {
        // The repeated levelOneSum(1, 1) is rejected. Level-2 addition then draws 0 and 0 for "10
        // + 1", with wrong pairs giving 12, 13 and 14. Subtraction draws 8 and 3 for "9 - 4".
        ScriptedSource source(levelOneSum(1, 1) + levelOneSum(1, 1) + levelOneSum(1, 2) +
                              questionDraws({0, 0}, {0, 1, 0, 2, 0, 3}) +
                              questionDraws({8, 3}, {2, 0, 4, 0, 6, 0}));
        // Questions come out by operation first and level second, so the level-2 addition (number
        // 5) comes before the level-1 subtraction (number 2).
        const Worksheet worksheet = buildWorksheet(source, countsOf({{1, 2}, {5, 1}, {2, 1}}));
        // Each question is its line, its choice line and a blank separator, with no blank after
        // the last question.
        const QStringList expected{
            "1-) 1 + 1 = ?",  "a)2  b)4  c)6  d)8",     "",
            "2-) 1 + 2 = ?",  "a)3  b)4  c)6  d)8",     "",
            "3-) 10 + 1 = ?", "a)11  b)12  c)13  d)14", "",
            "4-) 9 - 4 = ?",  "a)5  b)2  c)4  d)6",
        };
        QCOMPARE(worksheet.lines, expected);
        QCOMPARE(worksheet.answers, QString("aaaa"));
        // An empty script shows the builder drew exactly the scripted values for all five
        // sequences, the rejected repeat included.
        QVERIFY(source.values.isEmpty());
    }

    void buildsAWholeWorksheet_data() {
        QTest::addColumn<WorksheetCounts>("counts");
        QTest::addColumn<unsigned>("seed");
        WorksheetCounts everyPairOnce{};
        everyPairOnce.fill(1);
        WorksheetCounts everyPairFull{};
        everyPairFull.fill(20);
        QTest::newRow("every pair once") << everyPairOnce << 1u;
        // Twenty of each of the twelve pairs gives 240 questions, and each of them must still be
        // unique below.
        QTest::newRow("every pair twenty times") << everyPairFull << 2u;
        QTest::newRow("twenty level-1 divisions") << countsOf({{4, 20}}) << 3u;
        QTest::newRow("twenty level-1 subtractions") << countsOf({{2, 20}}) << 4u;
        QTest::newRow("scattered") << countsOf({{12, 3}, {1, 2}, {7, 5}, {6, 1}}) << 5u;
        QTest::newRow("one question") << countsOf({{9, 1}}) << 6u;
    }
    void buildsAWholeWorksheet() {
        QFETCH(WorksheetCounts, counts);
        QFETCH(unsigned, seed);
        SeededSource source(seed);
        const Worksheet built = buildWorksheet(source, counts);
        const QStringList& worksheet = built.lines;

        QStringList expectedForms;
        // Builds one pattern per expected question in the builder's order, with operation outer
        // and level inner; the sign is escaped because + and x would otherwise be read as regex
        // syntax or letters.
        for (int operation = 0; operation < 4; ++operation) {
            for (int level = 0; level < 3; ++level) {
                for (int count = 0; count < counts[level * 4 + operation]; ++count)
                    expectedForms.append(levelForms[level].arg(
                        QRegularExpression::escape(QString(signs[operation]))));
            }
        }
        // n questions take three lines each minus the last blank, so 240 questions give 719 lines.
        QCOMPARE(worksheet.size(), expectedForms.size() * 3 - 1);
        // Choices are bare digits with no minus sign, so every choice, subtraction answers
        // included, must be non-negative.
        static const QRegularExpression choiceForm(
            QStringLiteral("^a\\)[0-9]+  b\\)[0-9]+  c\\)[0-9]+  d\\)[0-9]+$"));
        QSet<QString> questions;
        for (qsizetype question = 0; question < expectedForms.size(); ++question) {
            const QString prefix = QStringLiteral("%1-) ").arg(question + 1);
            const QString line = worksheet.at(question * 3);
            QVERIFY2(line.startsWith(prefix), qPrintable(line));
            const QRegularExpression form(
                QStringLiteral("^%1 = \\?$").arg(expectedForms[question]));
            QVERIFY2(form.match(line.mid(prefix.size())).hasMatch(), qPrintable(line));
            questions.insert(line.mid(prefix.size()));
            QVERIFY2(choiceForm.match(worksheet.at(question * 3 + 1)).hasMatch(),
                     qPrintable(worksheet.at(question * 3 + 1)));
            // The last question has no separator, so a blank is checked only where one exists.
            if (question * 3 + 2 < worksheet.size())
                QCOMPARE(worksheet.at(question * 3 + 2), QString());
        }
        // Each question text, with its number removed, went into the set, so equal sizes mean no
        // question repeats.
        QCOMPARE(questions.size(), expectedForms.size());
        QCOMPARE(built.answers.size(), expectedForms.size());
        // The answer letter must name the choice equal to the answer worked out from the question
        // text, for example "12-) 47 - 9 = ?" keyed to a choice of 38.
        for (qsizetype question = 0; question < expectedForms.size(); ++question) {
            const QString keyed =
                keyedChoice(worksheet.at(question * 3 + 1), built.answers[question]);
            QCOMPARE(keyed, QString::number(solved(worksheet.at(question * 3))));
        }
    }

    // With only the table of 7, level-1 multiplication has 17 questions and
    // level-1 division the ten facts 7 : 7 to 70 : 7: each block asks all it
    // has; level-2 multiplication, between them, asks its count.
    void asksWhatChosenTablesLeave() {
        SeededSource source(8);
        QuestionOptions options;
        options.tables = TableChoice(1 << 6);
        const WorksheetCounts asked = countsOf({{3, 20}, {4, 20}, {7, 20}});
        // One-digit operands with a 7 give nine facts 7 x n and nine facts n x 7, less the shared
        // 7 x 7, for 17. Level-2 multiplication is not limited and keeps 20.
        QCOMPARE(askableCounts(asked, options), countsOf({{3, 17}, {4, 10}, {7, 20}}));
        // Default options limit nothing, so the counts pass through unchanged.
        QCOMPARE(askableCounts(asked, {}), asked);
        const Worksheet built = buildWorksheet(source, asked, options);
        QCOMPARE(built.counts, askableCounts(asked, options));
        QCOMPARE(built.options, options);
        QCOMPARE(built.answers.size(), 17 + 10 + 20);
        // In operation-then-level order, questions 0 to 16 multiply at level 1, 17 to 36 multiply
        // at level 2 and 37 to 46 divide at level 1; the two loops check the first and last
        // blocks.
        for (int question = 0; question < 17; ++question)
            QVERIFY2(withoutQuestionNumber(built.lines.at(question * 3)).contains('7'),
                     qPrintable(built.lines.at(question * 3)));
        const QRegularExpression divisionFact(QStringLiteral("\\) [1-7]?[0-9] : 7 = \\?$"));
        for (int question = 37; question < 47; ++question)
            QVERIFY2(divisionFact.match(built.lines.at(question * 3)).hasMatch(),
                     qPrintable(built.lines.at(question * 3)));
    }

    // The title says what the worksheet practises: the operations sharing
    // their levels, and the tables where chosen ones shape the questions.
    void titlesWhatIsPractised_data() {
        // Operations with the same set of levels are joined by commas before one level list, and
        // different sets are separated by semicolons. Tables are named only for level-1
        // multiplication or division, and not when all nine are chosen. No counts give an empty
        // title.
        QTest::addColumn<WorksheetCounts>("counts");
        QTest::addColumn<QString>("tables");
        QTest::addColumn<QString>("title");
        QTest::newRow("one operation at one level") << countsOf({{1, 5}}) << ""
                                                    << "Worksheet: Add (+) level 1";
        QTest::newRow("the same levels shared") << countsOf({{1, 2}, {5, 3}, {2, 1}, {6, 20}}) << ""
                                                << "Worksheet: Add (+), Subtract (-) level 1, 2";
        QTest::newRow("each with its own levels")
            << countsOf({{5, 2}, {3, 1}, {11, 4}}) << ""
            << "Worksheet: Add (+) level 2; Multiply (x) level 1, 3";
        QTest::newRow("the first worksheet: all four at level 2")
            << countsOf({{5, 10}, {6, 10}, {7, 10}, {8, 10}}) << ""
            << "Worksheet: Add (+), Subtract (-), Multiply (x), Divide (:) level 2";
        QTest::newRow("chosen tables")
            << countsOf({{3, 10}, {1, 4}}) << "2,3,5"
            << "Worksheet: Add (+), Multiply (x) level 1; Times tables at level 1: 2, 3, 5";
        QTest::newRow("chosen tables for divisions")
            << countsOf({{4, 1}}) << "7"
            << "Worksheet: Divide (:) level 1; Times tables at level 1: 7";
        QTest::newRow("tables shape no level-2 multiplication")
            << countsOf({{7, 10}}) << "2,3"
            << "Worksheet: Multiply (x) level 2";
        QTest::newRow("all tables are no choice") << countsOf({{3, 10}}) << "1,2,3,4,5,6,7,8,9"
                                                  << "Worksheet: Multiply (x) level 1";
        QTest::newRow("nothing asked") << WorksheetCounts{} << "2"
                                       << "";
    }
    void titlesWhatIsPractised() {
        QFETCH(WorksheetCounts, counts);
        QFETCH(QString, tables);
        QFETCH(QString, title);
        QuestionOptions options;
        if (!tables.isEmpty())
            options.tables = *tablesFromText(tables);
        const LanguageLines builtInEnglish;
        // The Worksheet aggregate runs lines, answers, counts and options; only counts and options
        // are filled for a title.
        QCOMPARE(worksheetTitle({{}, {}, counts, options}, builtInEnglish), title);
    }

    // The title's words and their order are the pack's; a pack without
    // the title's lines shows them in English.
    void titlesInThePacksWords_data() {
        QTest::addColumn<int>("packLines");
        QTest::addColumn<QString>("title");
        QTest::newRow("a pack with the title's lines")
            << int(LanguageLine::WorksheetTitleLevels) + 1 << "Blatt - Stufe 1: Addieren (+)";
        QTest::newRow("a pack from before them")
            << int(LanguageLine::WorksheetTitle) << "Worksheet: Addieren (+) level 1";
    }
    void titlesInThePacksWords() {
        QFETCH(int, packLines);
        QFETCH(QString, title);
        QTemporaryDir folder;
        // Keeping the first packLines built-in lines imitates a shorter pack; the Addition line
        // lies within both lengths, so the assignment below stays in range.
        QStringList pack = builtInEnglishLines().mid(0, packLines);
        pack[int(LanguageLine::Addition)] = "Addieren";
        // In WorksheetTitleLevels, %1 takes the operations and %2 the levels, so the pack can put
        // the level first: "Stufe %2: %1" gives "Stufe 1: Addieren (+)", which WorksheetTitle then
        // wraps as its %1.
        if (packLines > int(LanguageLine::WorksheetTitleLevels)) {
            pack[int(LanguageLine::WorksheetTitle)] = "Blatt - %1";
            pack[int(LanguageLine::WorksheetTitleLevels)] = "Stufe %2: %1";
        }
        QFile file(folder.filePath("pack.lng"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Lines are joined with CRLF and written as UTF-8.
        file.write(pack.join("\r\n").toUtf8());
        file.close();
        LanguageLines language;
        language.load(file.fileName());
        // The Addition word comes from the pack in both rows; only the title frame falls back to
        // English when the title lines are missing.
        QCOMPARE(worksheetTitle({{}, {}, countsOf({{1, 3}}), {}}, language), title);
    }

    // The expected index is that of the first line opening with digits directly followed by "-)",
    // or -1. "12 pupils" and "3) c" lack the "-)", and "-) 1 + 1 = ?" lacks the digits.
    void findsTheFirstQuestionLine_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("index");
        QTest::newRow("below the title and name line")
            << QStringList{"Worksheet: Add (+) level 1", "", "Name:", "", "1-) 1 + 1 = ?"} << 4;
        QTest::newRow("the first line") << QStringList{"12-) 4 x 3 = ?", "1-) 1 + 1 = ?"} << 0;
        QTest::newRow("a number without its sign")
            << QStringList{"12 pupils", "3) c", "1-) 1 + 1 = ?"} << 2;
        QTest::newRow("no number before the sign") << QStringList{"-) 1 + 1 = ?"} << -1;
        QTest::newRow("none") << QStringList{"Answer key", "1) c"} << -1;
    }
    void findsTheFirstQuestionLine() {
        QFETCH(QStringList, lines);
        QFETCH(int, index);
        QCOMPARE(firstQuestionLine(lines), index);
    }

    // No counts give no lines at all, not even a lone blank, and an empty answer string.
    void noQuestionsGiveNoLines() {
        SeededSource source(7);
        const Worksheet worksheet = buildWorksheet(source, WorksheetCounts{});
        QCOMPARE(worksheet.lines, QStringList());
        QCOMPARE(worksheet.answers, QString());
    }

    // Five answers go to a line, each as "n) letter" joined by three spaces, with numbering
    // running on across lines; no answers give no lines, not one empty line.
    void writesTheAnswerKeyAFewToALine_data() {
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QStringList>("key");
        QTest::newRow("none") << "" << QStringList();
        QTest::newRow("one") << "c" << QStringList{"1) c"};
        QTest::newRow("a full line") << "cadbb" << QStringList{"1) c   2) a   3) d   4) b   5) b"};
        QTest::newRow("one more than a line")
            << "cadbba" << QStringList{"1) c   2) a   3) d   4) b   5) b", "6) a"};
        QTest::newRow("two-digit numbers")
            << "abcdabcdabcd"
            << QStringList{"1) a   2) b   3) c   4) d   5) a", "6) b   7) c   8) d   9) a   10) b",
                           "11) c   12) d"};
    }
    void writesTheAnswerKeyAFewToALine() {
        QFETCH(QString, answers);
        QFETCH(QStringList, key);
        QCOMPARE(answerKeyLines(answers), key);
    }

    void addsTheTitleNameLineAndKey_data() {
        // Answers "bd" key the first question to b)2 and the second to d)5, matching 1 + 1 and 9 -
        // 4.
        const Worksheet twoQuestions{
            {"1-) 1 + 1 = ?", "a)4  b)2  c)6  d)8", "", "2-) 9 - 4 = ?", "a)2  b)4  c)6  d)5"},
            "bd",
            countsOf({{1, 1}, {2, 1}}),
            {}};
        // Title and name line each end with a blank, while the key starts with one before its
        // heading.
        const QStringList title{"Worksheet: Add (+), Subtract (-) level 1", ""};
        const QStringList nameLine{"Name: ____________   Date: ________", ""};
        const QStringList key{"", "Answer key", "1) b   2) d"};
        QTest::addColumn<Worksheet>("worksheet");
        QTest::addColumn<bool>("nameAndDateLine");
        QTest::addColumn<bool>("answerKey");
        QTest::addColumn<QStringList>("text");
        QTest::newRow("neither") << twoQuestions << false << false << title + twoQuestions.lines;
        QTest::newRow("name and date line")
            << twoQuestions << true << false << title + nameLine + twoQuestions.lines;
        QTest::newRow("answer key")
            << twoQuestions << false << true << title + twoQuestions.lines + key;
        QTest::newRow("both") << twoQuestions << true << true
                              << title + nameLine + twoQuestions.lines + key;
        // Without questions, neither title nor key appears; a requested name line still prints,
        // alone and without its trailing blank.
        QTest::newRow("no questions, no key") << Worksheet() << false << true << QStringList();
        QTest::newRow("no questions, only the name line")
            << Worksheet() << true << true << QStringList{nameLine[0]};
    }
    void addsTheTitleNameLineAndKey() {
        QFETCH(Worksheet, worksheet);
        QFETCH(bool, nameAndDateLine);
        QFETCH(bool, answerKey);
        QFETCH(QStringList, text);
        const LanguageLines builtInEnglish;
        // The brace pair fills the text options in order: name-and-date line first, answer key
        // second.
        QCOMPARE(worksheetTextLines(worksheet, {nameAndDateLine, answerKey}, builtInEnglish), text);
    }
};

// Q_OBJECT is declared in this .cpp, so moc's generated code for it is included right after.
TALLIMO_TEST(WorksheetBuilderTest)
#include "worksheet_builder_test.moc"
