// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <chrono>
#include <memory>

// Everything the answer log says or does one way in a computer's SQLite file
// and another on a school's PostgreSQL server. The log chooses its dialect
// once, with its connection, and asks it wherever the two differ, so that
// the rest of the log is written once for both.
class AnswerLogDialect {
public:
    // For the log's connection of that name; failures name the log `logName`.
    static std::unique_ptr<AnswerLogDialect> sqlite(const QString& connection,
                                                    const QString& logName);
    static std::unique_ptr<AnswerLogDialect> postgres(const QString& connection,
                                                      const QString& logName);
    AnswerLogDialect(const QString& connection, const QString& logName)
        : connection(connection), logName(logName) {}
    virtual ~AnswerLogDialect() = default;
    AnswerLogDialect(const AnswerLogDialect&) = delete;
    AnswerLogDialect& operator=(const AnswerLogDialect&) = delete;

    // The column of a key the database numbers as rows are added, never
    // giving a removed row's number again.
    virtual QString numberedKey() const = 0;
    // Makes a table made before numbers were kept from being given again
    // number its rows so from now on; whether it needed it. Inside a
    // writing transaction.
    virtual bool keepPupilNumbers() const = 0;
    // Whether the pupils' table gives a removed pupil's number again.
    virtual bool reusesPupilNumbers() const = 0;
    // The column that tells apart, in the order they were logged, answers
    // of one moment.
    virtual QString insertionOrder() const = 0;

    // Starts a transaction that holds the write lock from its start.
    virtual void beginWriting() const = 0;
    virtual void commit() const = 0;
    // Takes back what the transaction did, after a failure; never throws.
    virtual void rollBack() const = 0;
    // Inside the transaction that brings the layout up to date: waits for
    // another copy doing the same.
    virtual void waitForOtherMigrations() const = 0;

    // The version of the log's layout; 0 for a log that has none yet.
    virtual int readVersion() const = 0;
    virtual void writeVersion(int version) const = 0;
    virtual bool hasColumn(const QString& table, const QString& column) const = 0;
    // Whether the login may read every pupil's answers.
    virtual bool mayReadAnswers() const = 0;
    // How long a statement waits for a lock another connection holds before
    // it fails as busy.
    virtual void waitForLocks(std::chrono::milliseconds longest) const = 0;

protected:
    // Runs a statement without values on the log's connection.
    void run(const QString& text) const;

    QString connection;
    QString logName;
};
