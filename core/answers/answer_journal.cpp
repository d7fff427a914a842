// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_journal.h"

#include "core/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>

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
AnswerJournal::AnswerJournal(const QString& logPath)
    : file(logPath + QStringLiteral(".waiting")), lockFile(file + QStringLiteral(".lock")) {}

// Two copies of the program for one user share the journal: each holds its
// lock while it adds a line or moves the journal into the log, so that
// neither removes a line the other added meanwhile.
void AnswerJournal::whileLocked(const std::function<void()>& work) const {
    QLockFile lock(lockFile);
    if (!lock.tryLock(lockPatience))
        throw journalError(file, QStringLiteral("another copy of Tallimo holds it"));
    work();
}

void AnswerJournal::add(const LoggedAnswer& answer) {
    whileLocked([&] { append(answer); });
}

void AnswerJournal::append(const LoggedAnswer& answer) const {
    QFile journal(file);
    // The user's alone, as the log is.
    if (!journal.open(QIODevice::ReadWrite, QFile::ReadOwner | QFile::WriteOwner))
        throw journalError(file, journal.errorString());
    QByteArray line = lineOf(answer);
    // After a line cut short, the answer starts a line of its own, so that
    // only the cut one is lost.
    if (journal.size() > 0 && journal.seek(journal.size() - 1) && journal.read(1) != "\n")
        line.prepend('\n');
    if (!journal.seek(journal.size()) || journal.write(line) != line.size() || !journal.flush())
        throw journalError(file, journal.errorString());
#ifdef Q_OS_WIN
    const int synced = ::_commit(journal.handle());
#else
    const int synced = ::fsync(journal.handle());
#endif
    if (synced != 0)
        throw journalError(file, QString::fromLocal8Bit(std::strerror(errno)));
}

AnswerJournal::Contents AnswerJournal::readUnlocked() const {
    Contents contents;
    QFile journal(file);
    if (!journal.exists())
        return contents;
    if (!journal.open(QIODevice::ReadOnly))
        throw journalError(file, journal.errorString());
    const QList<QByteArray> lines = journal.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        if (const std::optional<LoggedAnswer> answer = answerOf(line))
            contents.answers.append(*answer);
        else
            contents.cutShort = true;
    }
    return contents;
}

AnswerJournal::Contents AnswerJournal::read() const {
    Contents contents;
    whileLocked([&] { contents = readUnlocked(); });
    return contents;
}

AnswerJournal::Contents AnswerJournal::take(const std::function<void(const Contents&)>& keep) {
    Contents contents;
    whileLocked([&] {
        contents = readUnlocked();
        keep(contents);
        if (QFileInfo::exists(file) && !QFile::remove(file))
            throw journalError(file, QStringLiteral("it cannot be removed"));
    });
    return contents;
}

bool AnswerJournal::exists() const {
    return QFileInfo::exists(file);
}
