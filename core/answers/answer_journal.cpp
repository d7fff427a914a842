// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_journal.h"

#include "core/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstring>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

QByteArray lineOf(const LoggedAnswer& answer) {
    QJsonObject object{
        {QStringLiteral("id"), answer.id},
        {QStringLiteral("at"), answer.answeredAt.toMSecsSinceEpoch()},
        {QStringLiteral("operation"), storedNumber(answer.operation)},
        {QStringLiteral("level"), storedNumber(answer.level)},
        {QStringLiteral("question"), answer.question},
        {QStringLiteral("chosen"), answer.chosen},
        {QStringLiteral("right"), answer.right},
        {QStringLiteral("seconds"), answer.seconds},
        {QStringLiteral("attempt"), answer.attempt},
    };
    if (answer.pupil)
        object.insert(QStringLiteral("pupil"), *answer.pupil);
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// The answer a line holds; none for a line that is no whole answer.
std::optional<LoggedAnswer> answerOf(const QByteArray& line) {
    const QJsonObject object = QJsonDocument::fromJson(line).object();
    const std::optional<Operation> operation =
        operationFromStoredNumber(object.value(QStringLiteral("operation")).toInt());
    const std::optional<Level> level =
        levelFromStoredNumber(object.value(QStringLiteral("level")).toInt());
    const QString id = object.value(QStringLiteral("id")).toString();
    if (!operation || !level || id.isEmpty())
        return std::nullopt;
    const QJsonValue pupil = object.value(QStringLiteral("pupil"));
    return LoggedAnswer{
        QDateTime::fromMSecsSinceEpoch(object.value(QStringLiteral("at")).toInteger()),
        *operation,
        *level,
        object.value(QStringLiteral("question")).toString(),
        object.value(QStringLiteral("chosen")).toString(),
        object.value(QStringLiteral("right")).toBool(),
        object.value(QStringLiteral("seconds")).toDouble(),
        object.value(QStringLiteral("attempt")).toInt(1),
        pupil.isDouble() ? std::optional<PupilId>(pupil.toInteger()) : std::nullopt,
        id};
}

TallimoError journalError(const QString& path, const QString& reason) {
    return TallimoError(QStringLiteral("The answers waiting in %1 cannot be kept: %2")
                            .arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

// Beside the log under a name of its own: SQLite's own journals are the
// log's name with "-journal" and "-wal".
AnswerJournal::AnswerJournal(const QString& logPath) : file(logPath + QStringLiteral(".waiting")) {}

void AnswerJournal::add(const LoggedAnswer& answer) {
    QFile journal(file);
    // The user's alone, as the log is.
    if (!journal.open(QIODevice::WriteOnly | QIODevice::Append,
                      QFile::ReadOwner | QFile::WriteOwner))
        throw journalError(file, journal.errorString());
    const QByteArray line = lineOf(answer);
    if (journal.write(line) != line.size() || !journal.flush())
        throw journalError(file, journal.errorString());
#ifdef Q_OS_WIN
    const int synced = ::_commit(journal.handle());
#else
    const int synced = ::fsync(journal.handle());
#endif
    if (synced != 0)
        throw journalError(file, QString::fromLocal8Bit(std::strerror(errno)));
}

AnswerJournal::Contents AnswerJournal::read() const {
    Contents contents;
    QFile journal(file);
    if (!journal.open(QIODevice::ReadOnly))
        return contents;
    const QList<QByteArray> lines = journal.readAll().split('\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        if (lines.at(index).isEmpty())
            continue;
        if (const std::optional<LoggedAnswer> answer = answerOf(lines.at(index)))
            contents.answers.append(*answer);
        else
            contents.cutShort = true;
    }
    return contents;
}

bool AnswerJournal::isEmpty() const {
    return QFileInfo(file).size() == 0;
}

void AnswerJournal::clear() {
    if (QFileInfo::exists(file) && !QFile::remove(file))
        throw journalError(file, QStringLiteral("it cannot be removed"));
}
