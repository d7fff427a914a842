// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/logged_answer.h"

#include <QStandardPaths>

// The file lies directly in the per-user application data folder Qt reports.
QString standardAnswerLogPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/answers.sqlite");
}
