// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/logged_answer.h"

#include <QStandardPaths>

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
