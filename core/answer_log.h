// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/logged_answer.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// The stretch of time the progress figures cover, ending now. Answers dated
// after now (the clock was set back since) count in all time only.
enum class Period { Today, LastSevenDays, LastThirtyDays, AllTime };

struct Tally {
    qint64 right = 0;
    qint64 wrong = 0;

    qint64 total() const { return right + wrong; }
    // The share of right answers, 0 to 100; 0 with no answers.
    double percentRight() const { return total() ? 100.0 * double(right) / double(total()) : 0; }
    bool operator==(const Tally&) const = default;
};

// Right and wrong by operation and level, each at its positionOf.
using TallyTable = std::array<std::array<Tally, 3>, 4>;

// % right of one operation on one day.
struct DayAccuracy {
    QDate day;
    Operation operation = Operation::Addition;
    double percentRight = 0;
    bool operator==(const DayAccuracy&) const = default;
};

// A question the pupil should practise again.
struct QuestionToPractise {
    QString question;
    // How many answers to it were wrong.
    qint64 wrong = 0;
    // How often it was put to the pupil: one showing is one asking, however
    // many choices were tried on it.
    qint64 asked = 0;
    // The average time from its coming into view to its right answer; none
    // when it was never answered right.
    std::optional<double> secondsToRight;
    bool operator==(const QuestionToPractise&) const = default;
};

// The pupil's history of answers in an SQLite file. The file carries the
// version of its layout; an older layout is brought up to date when it is
// opened, and a newer one (written by a later Tallimo) is left untouched.
// Operations and levels are kept as their stored numbers; a row whose
// numbers name no operation or level is left out of the tallies, the daily
// figures and the answers read back.
// Every failure throws the program's error, naming the file.
class AnswerLog {
public:
    // Opens the log, making it when missing.
    explicit AnswerLog(const QString& path);
    ~AnswerLog();
    AnswerLog(const AnswerLog&) = delete;
    AnswerLog& operator=(const AnswerLog&) = delete;

    static constexpr int currentVersion = 2;

    const QString& path() const { return file; }

    // Appends one answer in a transaction of its own.
    void append(const LoggedAnswer& answer);
    // Forgets every answer.
    void clear();

    TallyTable tally(Period period, const QDateTime& now) const;
    // % right per operation and day over the thirty days ending today, days
    // without answers left out.
    QList<DayAccuracy> dailyAccuracy(const QDateTime& now) const;
    // The questions answered wrong most often, the slower to their right
    // answer first among equals.
    QList<QuestionToPractise> mostMissed(Period period, const QDateTime& now, int count) const;
    // The questions answered right that took longest to their right answer.
    QList<QuestionToPractise> slowest(Period period, const QDateTime& now, int count) const;
    // Every answer of the period, oldest first.
    QList<LoggedAnswer> answers(Period period, const QDateTime& now) const;

private:
    void migrate();
    void numberVersionOneAttempts();
    void closeConnection();

    QString file;
    QString connection;
};

// The answers as comma-separated text, with a header row; a field that holds
// a comma, quote or line end is quoted.
QString answersAsCsv(const QList<LoggedAnswer>& answers);
