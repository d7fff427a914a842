// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language/spoken_texts.h"

namespace {

// The word that stands for the operation's sign: the four lines follow the
// order of allOperations.
LanguageLine spokenOperationWord(Operation operation) {
    return LanguageLine(int(LanguageLine::SpokenPlus) + int(positionOf(operation)));
}

} // namespace

QString spokenQuestion(const LanguageLines& lines, Operation operation, const Question& question,
                       bool solved) {
    // The shown question is "a sign b = ?".
    const QStringList parts = question.text.split(QLatin1Char(' '));
    // Parts 0 and 2 are the operands, and the sign at 1 is replaced by the spoken word;
    // QStringList::value gives an empty string for a missing part instead of failing.
    QString spoken = parts.value(0) + QLatin1Char(' ') +
                     lines.text(spokenOperationWord(operation)) + QLatin1Char(' ') + parts.value(2);
    if (solved)
        spoken += QLatin1Char(' ') + lines.text(LanguageLine::SpokenEquals) + QLatin1Char(' ') +
                  question.answer;
    // The whole phrase goes into the pack line's %1.
    return lines.text(LanguageLine::SpokenQuestion).arg(spoken);
}

QString answerChoiceName(const LanguageLines& lines, const Question& question, int choice) {
    // %1 is the choice counted from 1, %2 the number of choices and %3 the choice's text; at()
    // requires choice to be in range.
    return lines.text(LanguageLine::AnswerChoiceName)
        .arg(choice + 1)
        .arg(question.choices.size())
        .arg(question.choices.at(std::size_t(choice)));
}

QString worksheetCountName(const LanguageLines& lines, Operation operation, Level level,
                           int count) {
    const QString levelName =
        lines.text(LanguageLine::Level) + QLatin1Char(' ') + QString::number(storedNumber(level));
    return lines.text(LanguageLine::WorksheetCountName)
        .arg(lines.text(operationName(operation)), levelName, QString::number(count));
}
