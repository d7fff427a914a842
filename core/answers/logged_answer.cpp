// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/logged_answer.h"

#include <QStandardPaths>
#include <QUuid>
#include <algorithm>
#include <atomic>

QString standardAnswerLogPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/answers.sqlite");
}

AnswerLogPlace standardAnswerLogPlace(const std::optional<SchoolServer>& school) {
    if (!school)
        return {standardAnswerLogPath(), std::nullopt};
    return {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                QStringLiteral("/school-answers.sqlite"),
            school};
}

// Unique by its random part; sorted, a computer's ids keep the order they
// were made in, which tells apart answers logged in one millisecond on the
// school's server, where rows have no number of their own.
QString newAnswerId() {
    static std::atomic<qint64> lastStamp{0};
    const qint64 wanted = QDateTime::currentMSecsSinceEpoch() * 1000;
    qint64 previous = lastStamp.load();
    qint64 stamp = 0;
    do {
        stamp = std::max(wanted, previous + 1);
    } while (!lastStamp.compare_exchange_weak(previous, stamp));
    return QStringLiteral("%1-%2")
        .arg(stamp, 16, 16, QLatin1Char('0'))
        .arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
}
