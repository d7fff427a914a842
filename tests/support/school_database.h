// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/answers/school_server.h"

#include <QString>

// A database of the test's own on the tests' PostgreSQL cluster, which CTest
// starts for the tests that need it (the SchoolDatabase fixture) and names in
// the environment; dropped when the test is done. Throws the program's error
// when the cluster cannot be reached, so that the test fails rather than
// passes without a server.
class TestSchoolDatabase {
public:
    // Empty, or set up as a school's admin does with the set-up script, with
    // a login role of each group.
    enum class Layout { Empty, AsASchool };
    explicit TestSchoolDatabase(Layout layout = Layout::Empty);
    ~TestSchoolDatabase();
    TestSchoolDatabase(const TestSchoolDatabase&) = delete;
    TestSchoolDatabase& operator=(const TestSchoolDatabase&) = delete;

    // The database as Tallimo's settings would name it, for the login.
    SchoolServer server(const QString& user) const;
    // As its superuser, who may make the log's layout.
    SchoolServer asAdmin() const { return server(superuser()); }
    // Runs statements as the superuser in this database; throws on failure.
    void run(const QString& statements) const;
    // The rows a query gives, as the superuser: a line each, columns
    // separated by "|".
    QString select(const QString& query) const;
    QString pupilsLogin() const { return name + QStringLiteral("_pupils"); }
    QString teachersLogin() const { return name + QStringLiteral("_teacher"); }

    static QString superuser();

private:
    void setUpAsASchool() const;

    QString name;
};
