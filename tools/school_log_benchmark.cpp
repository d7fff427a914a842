// SPDX-License-Identifier: GPL-3.0-or-later
// A class on a school's log, measured on a PostgreSQL server of its own:
// - 30 computers at once each log 2,000 answers and send them on: every
//   answer arrives exactly once, at what rate;
// - the same with the server stopped for 10 seconds half-way and started
//   again: nothing lost, nothing twice;
// - the teacher's whole-class view over 1.5 million answers, against a bare
//   SQL aggregate over the same table (goal: within 3 times), its figures
//   checked against the table's.
// Exits non-zero when a figure misses its goal or an answer is lost, sent
// twice or miscounted. scripts/benchmark.sh runs it; with --small, the suite
// runs the same class at a size that checks what arrives and what the view
// counts, not how fast.
#include "core/answers/answer_log.h"
#include "core/answers/school_log_sender.h"
#include "core/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

// How large a class is tried, and whether its speed is measured.
struct ClassSize {
    int computers;
    int answersPerComputer;
    int outageSeconds;
    int classViewAnswers;
    // How often the class view is timed.
    int runs;
    bool timed;
};

constexpr ClassSize schoolClass{30, 2000, 10, 1'500'000, 7, true};
constexpr ClassSize smallClass{4, 400, 1, 20'000, 1, false};
ClassSize classSize = schoolClass;

// Whether the server has been stopped in the middle of the class's practice,
// which every computer waits for half-way when the server is to stop, and how
// many sends failed: an outage that no send met would show nothing.
std::atomic<bool> outageBegun{true};
std::atomic<int> failedSends{0};

constexpr int answersPerSend = 20;
const QString clusterScript =
    QStringLiteral(TALLIMO_SOURCE_FOLDER "/tests/support/postgres-cluster.sh");

QTextStream out(stdout);

void runCluster(const QString& command, const QString& folder) {
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(clusterScript, {command, folder});
    if (!script.waitForFinished(120000) || script.exitCode() != 0)
        throw TallimoError(QStringLiteral("postgres-cluster.sh %1 failed").arg(command));
}

// One connection of the benchmark's own, as the server's superuser.
class AdminConnection {
public:
    AdminConnection(const QString& socket, const QString& database)
        : name(QUuid::createUuid().toString()) {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        connection.setHostName(socket);
        connection.setDatabaseName(database);
        connection.setUserName(QStringLiteral("postgres"));
        if (!connection.open())
            throw TallimoError(connection.lastError().text());
    }
    ~AdminConnection() {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }

    qint64 number(const QString& query) const {
        QSqlQuery result(QSqlDatabase::database(name, false));
        if (!result.exec(query))
            throw TallimoError(result.lastError().text());
        return result.next() ? result.value(0).toLongLong() : 0;
    }

private:
    QString name;
};

// A database set up by the school's script, with a login of each role and
// one pupil per computer.
SchoolServer setUpSchool(const QString& socket, const QString& database) {
    AdminConnection(socket, QStringLiteral("postgres"))
        .number(QStringLiteral("CREATE DATABASE %1").arg(database));
    QProcess psql;
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("--quiet"), QStringLiteral("--host"), socket,
                QStringLiteral("--username"), QStringLiteral("postgres"),
                QStringLiteral("--dbname"), database, QStringLiteral("--file"),
                QStringLiteral(TALLIMO_SOURCE_FOLDER "/scripts/school-database.sql"),
                QStringLiteral("--command"),
                QStringLiteral("CREATE ROLE %1_computer LOGIN IN ROLE tallimo_pupils; "
                               "CREATE ROLE %1_teacher LOGIN IN ROLE tallimo_teachers")
                    .arg(database)});
    if (!psql.waitForFinished(60000) || psql.exitCode() != 0)
        throw TallimoError(QString::fromUtf8(psql.readAllStandardError()));
    AnswerLog teacher(SchoolServer{socket, SchoolServer::defaultPort, database,
                                   database + QStringLiteral("_teacher")},
                      QStringLiteral("Pupil"));
    for (int computer = 1; computer <= classSize.computers; ++computer)
        teacher.addPupil(QStringLiteral("Pupil %1").arg(computer));
    return {socket, SchoolServer::defaultPort, database, database + QStringLiteral("_computer")};
}

// One classroom computer: its pupil answers as fast as the file takes it,
// and after every few answers the computer sends what waits; a send that
// fails is tried again after the next answers, and at the end until none
// waits. Half-way, it waits for the outage, if one is to come, so that the
// second half of every computer's answers meets it.
void practise(const QString& localPath, const SchoolServer& server, int computer) {
    SchoolLogSender sender(localPath, server, QStringLiteral("Pupil"));
    const auto send = [&] {
        try {
            sender.sendWaiting();
            return true;
        } catch (const TallimoError&) {
            ++failedSends;
            return false;
        }
    };
    while (!send())
        QThread::msleep(200);
    AnswerLog local(localPath, QStringLiteral("Pupil"));
    const Pupil pupil = local.pupils().at(computer);
    const QDateTime start = QDateTime::currentDateTime();
    for (int given = 0; given < classSize.answersPerComputer; given += answersPerSend) {
        while (given >= classSize.answersPerComputer / 2 && !outageBegun)
            QThread::msleep(10);
        QList<LoggedAnswer> answers;
        for (int answer = given; answer < given + answersPerSend; ++answer)
            answers.append({start.addMSecs(answer), Operation::Addition, Level::One,
                            QStringLiteral("%1 + %2 = ?").arg(answer % 13).arg(computer),
                            QStringLiteral("7"), answer % 4 != 0, 2.5, 1, pupil.id});
        local.appendAll(answers, Sending::ToSchool);
        send();
    }
    while (local.unsentCount() > 0) {
        if (!send())
            QThread::msleep(200);
    }
}

struct Delivery {
    double seconds = 0;
    qint64 rows = 0;
    qint64 distinctIds = 0;
    qint64 pupilsWithAllTheirAnswers = 0;
};

// The class practises at once; `whileSending` runs beside it.
Delivery deliver(const QString& socket, const QString& database,
                 const std::function<void()>& whileSending) {
    const SchoolServer server = setUpSchool(socket, database);
    QTemporaryDir folder;
    QElapsedTimer clock;
    clock.start();
    std::vector<std::thread> classroom;
    for (int computer = 0; computer < classSize.computers; ++computer)
        classroom.emplace_back(practise,
                               folder.filePath(QStringLiteral("computer-%1.sqlite").arg(computer)),
                               server, computer);
    std::thread beside(whileSending);
    for (std::thread& computer : classroom)
        computer.join();
    const double seconds = double(clock.elapsed()) / 1000;
    beside.join();
    AdminConnection admin(socket, database);
    return {seconds, admin.number(QStringLiteral("SELECT COUNT(*) FROM answers")),
            admin.number(QStringLiteral("SELECT COUNT(DISTINCT answer_id) FROM answers")),
            admin.number(QStringLiteral("SELECT COUNT(*) FROM (SELECT pupil FROM answers "
                                        "GROUP BY pupil HAVING COUNT(*) = %1) AS complete")
                             .arg(classSize.answersPerComputer))};
}

bool report(const QString& title, const Delivery& delivery, bool outage = false) {
    const qint64 expected = qint64(classSize.computers) * classSize.answersPerComputer;
    const bool exact = delivery.rows == expected && delivery.distinctIds == expected &&
                       delivery.pupilsWithAllTheirAnswers == classSize.computers;
    const bool met = !outage || failedSends > 0;
    out << title << ": " << delivery.rows << " answers of " << expected << " arrived ("
        << delivery.distinctIds << " different), " << delivery.pupilsWithAllTheirAnswers << " of "
        << classSize.computers << " pupils complete, in "
        << QString::number(delivery.seconds, 'f', 1)
        << " s: " << QString::number(double(delivery.rows) / delivery.seconds, 'f', 0)
        << " answers a second"
        << (outage ? QStringLiteral(", %1 sends met the outage").arg(failedSends.load())
                   : QString())
        << (exact ? "" : "  MISSED: not exactly once")
        << (met ? "" : "  MISSED: no send met the outage") << Qt::endl;
    return exact && met;
}

double medianMilliseconds(const std::function<void()>& work) {
    std::vector<double> times;
    for (int run = 0; run < classSize.runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Whether the whole-class view counts what the table holds: each pupil's
// answers, and the right and wrong ones of each operation across the class.
bool countsRight(const QList<PupilSummary>& view, const AdminConnection& admin) {
    bool right = true;
    for (const PupilSummary& summary : view) {
        right = right &&
                summary.answers ==
                    admin.number(QStringLiteral("SELECT COUNT(*) FROM answers WHERE pupil = %1")
                                     .arg(summary.pupil.id));
    }
    for (int operation = 1; operation <= 4; ++operation) {
        qint64 rightAnswers = 0;
        qint64 wrongAnswers = 0;
        for (const PupilSummary& summary : view) {
            rightAnswers += summary.byOperation[std::size_t(operation - 1)].right;
            wrongAnswers += summary.byOperation[std::size_t(operation - 1)].wrong;
        }
        const QString count =
            QStringLiteral("SELECT COUNT(*) FROM answers WHERE operation = %1 AND \"right\" = %2");
        right = right && rightAnswers == admin.number(count.arg(operation).arg(1)) &&
                wrongAnswers == admin.number(count.arg(operation).arg(0));
    }
    return right;
}

// A school year of the class's answers, written by the server itself.
bool timeClassView(const QString& socket) {
    const QString database = QStringLiteral("class_view");
    setUpSchool(socket, database);
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 yearStart = now.addDays(-365).toMSecsSinceEpoch();
    AdminConnection admin(socket, database);
    admin.number(
        QStringLiteral("INSERT INTO answers (answered_at, operation, level, question, chosen, "
                       "\"right\", seconds, attempt, pupil, answer_id) SELECT %1 + g::bigint * "
                       "%2, 1 + g %% 4, 1 + g %% 3, (g %% 13) || ' + ' || (g %% 7) || ' = ?', "
                       "'7', CASE WHEN g %% 5 = 0 THEN 0 ELSE 1 END, 2.5, 1, 1 + g %% %3, 'y-' "
                       "|| g FROM generate_series(1, %4) AS g; ANALYZE")
            .arg(yearStart)
            .arg(365LL * 24 * 3600 * 1000 / classSize.classViewAnswers)
            .arg(classSize.computers)
            .arg(classSize.classViewAnswers)
            .replace(QStringLiteral("%%"), QStringLiteral("%")));
    AnswerLog teacher(SchoolServer{socket, SchoolServer::defaultPort, database,
                                   database + QStringLiteral("_teacher")},
                      QStringLiteral("Pupil"));
    const bool counted = countsRight(teacher.classSummary(Period::AllTime, now), admin);
    out << "whole-class view over " << classSize.classViewAnswers << " answers "
        << (counted ? "counts what the table holds" : "MISCOUNTS the table") << Qt::endl;
    if (!classSize.timed)
        return counted;
    const double bare = medianMilliseconds(
        [&] { admin.number(QStringLiteral("SELECT COUNT(*) + SUM(\"right\") FROM answers")); });
    bool within = true;
    out << "bare SQL aggregate over " << classSize.classViewAnswers
        << " answers: " << QString::number(bare, 'f', 0) << " ms" << Qt::endl;
    for (const auto& [period, name] : {std::pair{Period::LastSevenDays, "last 7 days"},
                                       std::pair{Period::AllTime, "all time"}}) {
        const double view =
            medianMilliseconds([&, period = period] { teacher.classSummary(period, now); });
        within = within && view <= 3 * bare;
        out << "whole-class view, " << name << ": " << QString::number(view, 'f', 0) << " ms ("
            << QString::number(view / bare, 'f', 2) << "x, goal 3x)"
            << (view <= 3 * bare ? "" : "  MISSED") << Qt::endl;
    }
    return counted && within;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (QCoreApplication::arguments().contains(QStringLiteral("--small")))
        classSize = smallClass;
    const QString cluster = QDir::temp().filePath(
        QStringLiteral("tallimo-school-benchmark-%1").arg(QCoreApplication::applicationPid()));
    const QString socket = cluster + QStringLiteral("/socket");
    bool met = false;
    try {
        runCluster(QStringLiteral("start"), cluster);
        const bool load = report(QStringLiteral("%1 computers at once").arg(classSize.computers),
                                 deliver(socket, QStringLiteral("load"), [] {}));
        outageBegun = false;
        failedSends = 0;
        const Delivery throughOutage = deliver(socket, QStringLiteral("outage"), [&] {
            AdminConnection watcher(socket, QStringLiteral("outage"));
            const qint64 half = qint64(classSize.computers) * classSize.answersPerComputer / 2;
            while (watcher.number(QStringLiteral("SELECT COUNT(*) FROM answers")) < half)
                QThread::msleep(20);
            runCluster(QStringLiteral("pause"), cluster);
            out << "server stopped" << Qt::endl;
            outageBegun = true;
            QThread::sleep(classSize.outageSeconds);
            runCluster(QStringLiteral("resume"), cluster);
            out << "server started again" << Qt::endl;
        });
        const bool outage =
            report(QStringLiteral("server stopped for %1 s half-way").arg(classSize.outageSeconds),
                   throughOutage, true);
        met = load && outage && timeClassView(socket);
    } catch (const TallimoError& error) {
        out << "failed: " << error.message() << Qt::endl;
    }
    try {
        runCluster(QStringLiteral("stop"), cluster);
    } catch (const TallimoError& error) {
        out << error.message() << Qt::endl;
    }
    return met ? 0 : 1;
}
