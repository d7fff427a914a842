// SPDX-License-Identifier: GPL-3.0-or-later
// Times opening the progress window over a class's school year: 30 pupils,
// 1.5 million answers. Each view should open within three times a bare SQL
// aggregate over the same file. scripts/benchmark.sh runs it.
#include "core/answers/answer_log.h"
#include "core/language/language_lines.h"
#include "platform/teacher_access.h"
#include "progress/progress_window.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {

constexpr int pupilCount = 30;
constexpr int answerCount = 1'500'000;
// Answers go to the log in batches of this size, so the 1,500,000 answers make 300 full batches
// and the final call after the loop gets an empty batch.
constexpr int answersPerWrite = 5000;
// Seven timed runs, so after sorting the median is the fourth time, index 3.
constexpr int runs = 7;

// The weekdays of the 38 weeks of a school year, ending today.
QList<QDate> schoolDays(const QDate& today) {
    QList<QDate> days;
    // The range spans 38 × 7 = 266 days ending today, which always holds 190 weekdays; dayOfWeek
    // counts Monday as 1, so values up to 5 keep Monday to Friday.
    for (QDate day = today.addDays(-38 * 7 + 1); day <= today; day = day.addDays(1)) {
        if (day.dayOfWeek() <= 5)
            days.append(day);
    }
    return days;
}

// Every pupil practises on every school day, between 8 and 15 o'clock, the
// class's answers written in the order they come, as the practice screens
// write them.
void writeSchoolYear(const QString& path, const QDateTime& now) {
    AnswerLog log(path, QStringLiteral("Pupil"));
    QList<PupilId> pupils;
    for (int pupil = 1; pupil <= pupilCount; ++pupil)
        pupils.append(log.addPupil(QStringLiteral("Pupil %1").arg(pupil)).id);
    const QList<QDate> days = schoolDays(now.date());
    // With 190 days this gives 1,500,000 / 190 + 1 = 7895 answers a day. The added one keeps
    // answer / answersPerDay below 190 even for the last answer, since 1,499,999 / 7895 is 189.
    const qsizetype answersPerDay = answerCount / days.size() + 1;
    const qint64 schoolMilliseconds = 7 * 3600 * 1000;
    QRandomGenerator random(2026);
    QList<LoggedAnswer> batch;
    for (int answer = 0; answer < answerCount; ++answer) {
        const Operation operation = allOperations[random.bounded(quint32(allOperations.size()))];
        const Level level = allLevels[random.bounded(quint32(allLevels.size()))];
        const int first = int(random.bounded(13));
        const int second = int(random.bounded(13));
        const QDateTime moment =
            QDateTime(days[answer / answersPerDay], QTime(8, 0))
                .addMSecs(schoolMilliseconds * (answer % answersPerDay) / answersPerDay);
        batch.append(
            {std::min(moment, now), operation, level,
             QStringLiteral("%1 %2 %3 = ?").arg(first).arg(operationSign(operation)).arg(second),
             QString::number(first + second), random.bounded(4) != 0, random.bounded(20.0), 1,
             pupils[answer % pupilCount]});
        if (batch.size() == answersPerWrite) {
            log.appendAll(batch);
            batch.clear();
        }
    }
    log.appendAll(batch);
}

// The median of several runs, in milliseconds, after one run that warms the
// file into the system's cache; `prepare` runs untimed before each.
double medianMilliseconds(
    const std::function<void()>& run, const std::function<void()>& prepare = [] {}) {
    // The first prepare and run are untimed, so the file is warmed into the cache before any
    // measurement.
    prepare();
    run();
    QList<double> times;
    for (int time = 0; time < runs; ++time) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        times.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    // Taking the middle of the sorted times keeps one slow or fast run from moving the result.
    return times[runs / 2];
}

double bareAggregate(const QString& path) {
    const QString connection = QStringLiteral("bare aggregate");
    double milliseconds = 0;
    {
        // A named connection is used, and the QSqlDatabase object lives only inside this block, so
        // no handle to the connection remains when removeDatabase is called.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        database.open();
        milliseconds = medianMilliseconds([&database] {
            QSqlQuery query(database);
            query.exec(QStringLiteral("SELECT COUNT(*), SUM(right) FROM answers"));
            query.next();
        });
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return milliseconds;
}

double openingTime(const QString& path, PupilChoice pupil) {
    const LanguageLines english;
    TeacherAccess teacher;
    return medianMilliseconds([&] {
        // Construction, showing and one pass of the event loop are all inside the timed run, so
        // each run pays for a fresh window reading the file.
        ProgressWindow window(english, path, teacher, nullptr, pupil);
        window.show();
        QApplication::processEvents();
    });
}

// The time the open window takes to show the whole year, every answer read.
double allTimeChoiceTime(const QString& path, PupilChoice pupil) {
    const LanguageLines english;
    TeacherAccess teacher;
    ProgressWindow window(english, path, teacher, nullptr, pupil);
    window.show();
    auto* periodChoice = window.findChild<QComboBox*>(QStringLiteral("periodChoice"));
    return medianMilliseconds(
        [periodChoice] {
            // Switching to the whole year makes the window read every answer again.
            periodChoice->setCurrentIndex(int(Period::AllTime));
            QApplication::processEvents();
        },
        [periodChoice] { periodChoice->setCurrentIndex(int(Period::LastSevenDays)); });
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("answers.sqlite"));
    const QDateTime now = QDateTime::currentDateTime();
    QElapsedTimer writing;
    writing.start();
    writeSchoolYear(path, now);
    const qint64 writeSeconds = writing.elapsed() / 1000;
    // The pupil view is measured on whichever pupil the log lists first.
    const PupilId onePupil = AnswerLog(path, QStringLiteral("Pupil")).pupils().first().id;

    // The bare aggregate is measured first, and each view's time is then reported as a ratio
    // against it.
    const double bare = bareAggregate(path);
    const double classView = openingTime(path, wholeClass);
    const double pupilView = openingTime(path, onePupil);
    const double classYear = allTimeChoiceTime(path, wholeClass);
    const double pupilYear = allTimeChoiceTime(path, onePupil);
    QTextStream out(stdout);
    out << pupilCount << " pupils, " << answerCount << " answers written in " << writeSeconds
        << " s; medians of " << runs << " runs:\n"
        << "  bare aggregate (COUNT, SUM over every answer): " << QString::number(bare, 'f', 1)
        << " ms\n"
        << "  window on the whole class: " << QString::number(classView, 'f', 1) << " ms ("
        << QString::number(classView / bare, 'f', 2) << "x)\n"
        << "  window on one pupil: " << QString::number(pupilView, 'f', 1) << " ms ("
        << QString::number(pupilView / bare, 'f', 2) << "x)\n"
        << "  goal: each view within 3x the bare aggregate\n"
        << "then choosing all time, every answer read:\n"
        << "  whole class: " << QString::number(classYear, 'f', 1) << " ms ("
        << QString::number(classYear / bare, 'f', 2) << "x)\n"
        << "  one pupil: " << QString::number(pupilYear, 'f', 1) << " ms ("
        << QString::number(pupilYear / bare, 'f', 2) << "x)\n";
    return 0;
}
