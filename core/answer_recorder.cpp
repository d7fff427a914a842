// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answer_recorder.h"

#include <QStandardPaths>

// The folder is named after the application name, so call this only after prepareProgram has set
// it.
QString standardAnswerLogPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/answers.sqlite");
}
