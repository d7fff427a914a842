// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/school_server.h"

int schoolServerPort(const QString& text) {
    if (text.trimmed().isEmpty())
        return SchoolServer::defaultPort;
    bool isNumber = false;
    const int port = text.trimmed().toInt(&isNumber);
    // " 5433 " gives 5433 after trimming, while "0", "70000" and "abc" all give 0.
    return isNumber && port >= 1 && port <= 65535 ? port : 0;
}

QString schoolLogName(const SchoolServer& server) {
    return QStringLiteral("the school's answer log (database %1 on %2)")
        .arg(server.database, server.host);
}
