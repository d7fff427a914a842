// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answers_csv.h"

#include <QHash>
#include <QStringList>
#include <array>

namespace {

// A field a spreadsheet would read as a formula starts with an apostrophe,
// which the spreadsheet shows as text: a pupil called "=1+1" stays a name.
QString csvField(const QString& text) {
    static const QString formulaStarts = QStringLiteral("=+-@");
    // Only the first character is checked. For example "-3" becomes "'-3", while "3-1" is left as
    // it is.
    const QString safe =
        !text.isEmpty() && formulaStarts.contains(text.front()) ? QLatin1Char('\'') + text : text;
    // A field is quoted only when it must be. CR counts as well as LF because rows end in CR LF,
    // and a bare CR would split a row.
    if (!safe.contains(QLatin1Char(',')) && !safe.contains(QLatin1Char('"')) &&
        !safe.contains(QLatin1Char('\n')) && !safe.contains(QLatin1Char('\r')))
        return safe;
    // Each quote inside is doubled before the whole field is wrapped in quotes, so a"b becomes
    // "a""b". The replace works on a copy because safe is const.
    return QLatin1Char('"') + QString(safe).replace(QStringLiteral("\""), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// The operation by its name: its sign would start a formula.
QString operationWord(Operation operation) {
    static const std::array<QString, 4> words{
        QStringLiteral("addition"), QStringLiteral("subtraction"), QStringLiteral("multiplication"),
        QStringLiteral("division")};
    // The list is indexed by positionOf, so its order must follow that function's order of the
    // four operations.
    return words[positionOf(operation)];
}

} // namespace

QString answersAsCsv(const QList<LoggedAnswer>& answers, const QList<Pupil>& pupils) {
    // Names are looked up by id once per answer. An answer whose pupil is not among the given
    // pupils gets an empty name, just like an answer with no pupil.
    QHash<PupilId, QString> names;
    for (const Pupil& pupil : pupils)
        names.insert(pupil.id, pupil.name);
    QString csv = QStringLiteral("time,pupil,operation,level,question,answer,right,seconds\r\n");
    for (const LoggedAnswer& answer : answers) {
        // The time is written as local time in ISO form, which holds no comma and so needs no
        // quoting. Seconds keep one decimal, so 4.06 is written as "4.1".
        csv += QStringList{answer.answeredAt.toLocalTime().toString(Qt::ISODate),
                           csvField(answer.pupil ? names.value(*answer.pupil) : QString()),
                           operationWord(answer.operation),
                           QString::number(storedNumber(answer.level)),
                           csvField(answer.question),
                           csvField(answer.chosen),
                           answer.right ? QStringLiteral("yes") : QStringLiteral("no"),
                           QString::number(answer.seconds, 'f', 1)}
                   .join(QLatin1Char(','));
        // Every row ends in CR LF, the same as the header.
        csv += QStringLiteral("\r\n");
    }
    return csv;
}
