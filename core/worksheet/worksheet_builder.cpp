// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/worksheet/worksheet_builder.h"

#include "core/language/language_lines.h"
#include "core/questions/question_generator.h"
#include "core/settings/settings.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// withoutTrailingBlankLines both joins and splits the lines on this same CR LF.
const QString lineEnd = QStringLiteral("\r\n");

// Number 3 gives "3-) " followed by the question's text; firstQuestionLine matches this
// digits-dash-parenthesis form, and withoutQuestionNumber cuts the number off it.
QString questionLine(int number, const Question& question) {
    return QString::number(number) + QStringLiteral("-) ") + question.text;
}

// Reads choices 0 to 3, so each question needs at least four choices.
QString choiceLine(const Question& question) {
    return QStringLiteral("a)") + question.choices[0] + QStringLiteral("  b)") +
           question.choices[1] + QStringLiteral("  c)") + question.choices[2] +
           QStringLiteral("  d)") + question.choices[3];
}

// The letter of the choice that equals the answer; the generator puts exactly one there.
QChar rightChoiceLetter(const Question& question) {
    const auto right = std::find(question.choices.begin(), question.choices.end(), question.answer);
    // The matching choice's index becomes its letter: a match at index 2 gives 'c'.
    return QChar(u'a' + char16_t(right - question.choices.begin()));
}

// Spaces and control characters both count as blank at the ends of the text.
bool isBlank(QChar character) {
    // Anything at or below U+0020 counts: space, tab, CR, LF and the other C0 controls.
    return character.unicode() <= u' ';
}

QString trimmedOfBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && isBlank(text.at(first)))
        ++first;
    while (end > first && isBlank(text.at(end - 1)))
        --end;
    return text.mid(first, end - first);
}

// Each line ended by CR LF, the whole trimmed and split again, so that the
// empty line after the last question goes.
QStringList withoutTrailingBlankLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + lineEnd;
    // For the lines "1-) …", "a)…" and "" the text is "1-) …\r\na)…\r\n\r\n"; trimming removes the
    // final CR LF pairs, and the split gives back the first two lines. Blanks at the start of the
    // first line and the end of the last line are cut too.
    text = trimmedOfBlanks(text);
    // Splitting empty text would give one empty line rather than none.
    if (text.isEmpty())
        return {};
    return text.split(lineEnd);
}

// "1, 2" for the levels at which the worksheet asks the operation.
QString levelsAsked(const WorksheetCounts& counts, Operation operation) {
    QStringList levels;
    for (const Level level : allLevels) {
        if (counts.at(worksheetCountIndex(operation, level)) > 0)
            levels.append(QString::number(storedNumber(level)));
    }
    return levels.join(QStringLiteral(", "));
}

// Chosen tables shape only level-1 multiplications and divisions.
bool tablesShapeQuestions(const Worksheet& worksheet) {
    const auto asks = [&worksheet](Operation operation) {
        return worksheet.counts.at(worksheetCountIndex(operation, Level::One)) > 0;
    };
    // A selection equal to allTables restricts nothing, so tables count only when some are left
    // out and a level-1 multiplication or division is asked.
    return worksheet.options.tables != allTables &&
           (asks(Operation::Multiplication) || asks(Operation::Division));
}

} // namespace

int countFromStoredText(const QString& text) {
    bool isNumber = false;
    const int count = text.toInt(&isNumber);
    // Text that is not a whole number falls back to smallestCount; a number is clamped into
    // smallestCount to largestCount.
    if (!isNumber)
        return smallestCount;
    return std::clamp(count, smallestCount, largestCount);
}

QString withoutQuestionNumber(const QString& questionLine) {
    // Starts past the first character, or at 0 for empty text, and returns everything from the
    // first dash on: "12-) x" gives "-) x", and a line without a dash gives an empty string.
    qsizetype start = std::min<qsizetype>(1, questionLine.size());
    while (start < questionLine.size() && questionLine.at(start) != QLatin1Char('-'))
        ++start;
    return questionLine.mid(start);
}

qsizetype firstQuestionLine(const QStringList& lines) {
    // The pattern is static, so it is compiled once for all calls.
    static const QRegularExpression numberedQuestion(QStringLiteral("^[0-9]+-\\) "));
    for (qsizetype index = 0; index < lines.size(); ++index) {
        if (numberedQuestion.match(lines.at(index)).hasMatch())
            return index;
    }
    return -1;
}

bool isAlreadyAsked(const QStringList& worksheetLines, const QString& questionLine) {
    const QString asked = withoutQuestionNumber(questionLine);
    // Steps by three because buildWorksheet adds a question line, its choice line and a blank for
    // each question, so only question lines are compared. Numbers are cut off first, so the same
    // question under another number counts as already asked.
    for (qsizetype index = 0; index < worksheetLines.size(); index += 3) {
        if (withoutQuestionNumber(worksheetLines.at(index)) == asked)
            return true;
    }
    return false;
}

WorksheetCounts askableCounts(const WorksheetCounts& counts, const QuestionOptions& options) {
    WorksheetCounts askable = counts;
    for (const Operation operation : allOperations) {
        for (const Level level : allLevels) {
            int& count = askable[worksheetCountIndex(operation, level)];
            // Caps each count at distinctQuestionCount for its operation, level and options.
            // buildWorksheet counts a question only when its text is new, so its loop ends only
            // once this many new texts have been drawn.
            count = std::min(count, distinctQuestionCount(operation, level, options));
        }
    }
    return askable;
}

Worksheet buildWorksheet(RandomSource& random, const WorksheetCounts& counts,
                         const QuestionOptions& options) {
    const WorksheetCounts askable = askableCounts(counts, options);
    QStringList worksheetLines;
    QString answers;
    int questionNumber = 1;
    for (const Operation operation : allOperations) {
        for (const Level level : allLevels) {
            const int count = askable.at(worksheetCountIndex(operation, level));
            int added = 0;
            while (added < count) {
                const Question question = generateQuestion(random, operation, level, options);
                const QString line = questionLine(questionNumber, question);
                // A repeat is drawn again without using up the number, so question numbers stay
                // consecutive.
                if (isAlreadyAsked(worksheetLines, line))
                    continue;
                // The blank line parts each question from the next; layoutPrintPages treats the
                // lines between blanks as one block and keeps them together.
                worksheetLines << line << choiceLine(question) << QString();
                // One letter per question, in question order; answerKeyLines numbers them from 1.
                answers += rightChoiceLetter(question);
                ++questionNumber;
                ++added;
            }
        }
    }
    // Returns the capped counts, which may be lower than those asked for.
    return {withoutTrailingBlankLines(worksheetLines), answers, askable, options};
}

QStringList answerKeyLines(const QString& answers) {
    QStringList keyLines;
    QStringList entries;
    for (qsizetype index = 0; index < answers.size(); ++index) {
        entries.append(QStringLiteral("%1) %2").arg(index + 1).arg(answers.at(index)));
        // Closes a key line after every answersPerKeyLine entries and at the last answer, so the
        // final line may hold fewer, and no answers give no lines. For example, "bad" with a
        // larger limit gives "1) b   2) a   3) d".
        if (entries.size() == answersPerKeyLine || index + 1 == answers.size()) {
            keyLines.append(entries.join(QStringLiteral("   ")));
            entries.clear();
        }
    }
    return keyLines;
}

QString worksheetTitle(const Worksheet& worksheet, const LanguageLines& language) {
    // Operations asked at the same levels share them, which keeps the title short.
    QList<std::pair<QString, QStringList>> operationsByLevels;
    // Operations are grouped by their level text: two operations both asked at "1, 2" make one
    // part listing both captions. Groups keep the order of allOperations.
    for (const Operation operation : allOperations) {
        const QString levels = levelsAsked(worksheet.counts, operation);
        if (levels.isEmpty())
            continue;
        const auto sameLevels =
            std::find_if(operationsByLevels.begin(), operationsByLevels.end(),
                         [&levels](const auto& entry) { return entry.first == levels; });
        const QString caption = operationCaption(language, operation);
        if (sameLevels == operationsByLevels.end())
            operationsByLevels.append({levels, {caption}});
        else
            sameLevels->second.append(caption);
    }
    // A worksheet that asks nothing has no title.
    if (operationsByLevels.isEmpty())
        return {};
    QStringList parts;
    for (const auto& [levels, captions] : operationsByLevels)
        parts.append(language.text(LanguageLine::WorksheetTitleLevels)
                         .arg(captions.join(QStringLiteral(", ")), levels));
    if (tablesShapeQuestions(worksheet))
        parts.append(language.text(LanguageLine::PracticeTables) + QStringLiteral(": ") +
                     tablesToText(worksheet.options.tables)
                         .split(QLatin1Char(','))
                         .join(QStringLiteral(", ")));
    // The parts, joined by "; ", fill the title text's placeholder.
    return language.text(LanguageLine::WorksheetTitle).arg(parts.join(QStringLiteral("; ")));
}

QStringList worksheetTextLines(const Worksheet& worksheet, const WorksheetExtras& extras,
                               const LanguageLines& language) {
    QStringList text;
    const QString title = worksheetTitle(worksheet, language);
    if (!title.isEmpty())
        text << title;
    if (extras.nameAndDateLine) {
        // A blank line goes in only when something is already there, so the text never starts with
        // a blank.
        if (!text.isEmpty())
            text << QString();
        text << language.text(LanguageLine::NameAndDateLine);
    }
    if (!worksheet.lines.isEmpty()) {
        if (!text.isEmpty())
            text << QString();
        text += worksheet.lines;
    }
    if (extras.answerKey && !worksheet.answers.isEmpty()) {
        // The key always follows a blank line and its heading, and is left out when there are no
        // answers.
        text << QString() << language.text(LanguageLine::AnswerKey);
        text += answerKeyLines(worksheet.answers);
    }
    return text;
}
