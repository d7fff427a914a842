// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/answers/answer_log.h"
#include "tests/support/school_database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

// The name the tests' logs give a first pupil they make on their own, as the
// program's English pack does.
inline QString testFirstPupilName() {
    return QStringLiteral("Pupil");
}

// An answer log of the test's own, so that one test runs on either driver: a
// file in a folder of its own, or a database of its own on the tests'
// PostgreSQL server, opened by its owner, who may make its layout. Nothing
// is made until the test writes to it or opens it.
class TestAnswerLog {
public:
    explicit TestAnswerLog(bool onServer);

    // Opens the log, making it when missing; each call is another opening.
    std::unique_ptr<AnswerLog> open(const QString& firstPupilName = testFirstPupilName()) const;

    // What another program, or an older Tallimo, does to the log beside
    // Tallimo: runs one statement, throwing the program's error when it
    // fails, and reads the first value of a query.
    void run(const QString& statement) const;
    QVariant value(const QString& query) const;
    // The version of the layout, where each database keeps it.
    int version() const;
    void setVersion(int version) const;
    // The log's file, for a log on this computer.
    QString filePath() const;

private:
    QTemporaryDir folder;
    std::unique_ptr<TestSchoolDatabase> database;
};

// The questions of the answers, in their order.
QStringList questionsOf(const QList<LoggedAnswer>& answers);
