// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The PostgreSQL server a school keeps its class's answer log on, as its
// admin's preset names it. No password is ever kept here: the login is made
// by the server's own means (the user's ~/.pgpass, a service file, peer or
// certificate authentication).
struct SchoolServer {
    // A host name, an address, or the folder of the server's Unix socket.
    QString host;
    // 0 when the setting holds no port number.
    int port = defaultPort;
    QString database;
    // Empty: the user's own login name.
    QString user;

    static constexpr int defaultPort = 5432;
    bool operator==(const SchoolServer&) const = default;
};

// The port as stored: empty reads as the default port, and anything but a
// number from 1 to 65535 as 0.
int schoolServerPort(const QString& text);

// How messages name the school's log: "the school's answer log (database
// tallimo on school-server)".
QString schoolLogName(const SchoolServer& server);
