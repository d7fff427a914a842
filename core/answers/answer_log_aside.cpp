// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_log_aside.h"

#include "core/answers/answer_log_internal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace answer_log_detail;

// The first free name of "answers-<day>.sqlite", "answers-<day>-2.sqlite", ...
QString setAsidePath(const QString& path, const QDate& day) {
    // completeBaseName keeps every dot but the last, so "a.b.sqlite" becomes "a.b-<day>.sqlite",
    // and a name with no suffix gets no dot.
    const QFileInfo info(path);
    const QString stem =
        info.dir().filePath(info.completeBaseName() + QLatin1Char('-') + day.toString(Qt::ISODate));
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString candidate = stem + suffix;
    // Numbering starts at 2 and counts up until a name that does not exist is found.
    for (int number = 2; QFileInfo::exists(candidate); ++number)
        candidate = stem + QStringLiteral("-%1").arg(number) + suffix;
    return candidate;
}

// The free name is picked just before the rename; the original file must still exist for the
// rename to succeed.
QString setAnswerLogAside(const QString& path, const QDate& day) {
    const QString aside = setAsidePath(path, day);
    if (!QFile::rename(path, aside))
        throw logError(
            fileLogName(path),
            QStringLiteral("it cannot be renamed to %1").arg(QDir::toNativeSeparators(aside)));
    // A journal left beside the file belongs to it, not to the new log.
    for (const QString& companion : {QStringLiteral("-journal"), QStringLiteral("-wal")}) {
        // The journal and WAL files keep the log's name with "-journal" or "-wal" added, so each
        // one is moved to the set-aside name with the same ending.
        if (QFileInfo::exists(path + companion))
            QFile::rename(path + companion, aside + companion);
    }
    return aside;
}
