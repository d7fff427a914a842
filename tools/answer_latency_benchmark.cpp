// SPDX-License-Identifier: GPL-3.0-or-later
// How long a pupil's answer takes to reach the disk. The program, with its
// defaults (animated menus, sounds), first answers 1,000 questions by clicks,
// each timed to the click's return: the whole of what a click does (the
// answer committed to the log, the verdict drawn, its cue started, the
// count written to the settings). Then its practice session keeps 1,000
// more judged answers as a click does, each timed until it is committed to
// the answer log: the part of a click before its verdict shows. That is set
// against 1,000 bare SQLite inserts, each committed with synchronous=FULL,
// into a file in the same folder. Prints the median and the 99th percentile
// of each; exits non-zero when an answer did not reach the log, or when the
// answer's way to the disk takes more than 1.5 times the bare insert's.
//
//   answer_latency_benchmark [--small]
//
// With --small, 20 answers each, and only whether each reached the log
// counts.
#include "app/program_start.h"
#include "core/answers/answer_log.h"
#include "practice/main_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {

constexpr double goal = 1.5;

struct Spread {
    double median = 0;
    double percentile99 = 0;
};

Spread spreadOf(QList<double> milliseconds) {
    std::sort(milliseconds.begin(), milliseconds.end());
    const auto at = [&](double share) {
        return milliseconds.at(qsizetype(share * double(milliseconds.size() - 1)));
    };
    return {at(0.5), at(0.99)};
}

QPushButton* button(MainWindow& window, const QString& name) {
    return window.findChild<QPushButton*>(name);
}

// Lets the menus' animations run until the button stands in view.
void waitForButton(QPushButton* target) {
    while (!target->isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

QList<double> clickedAnswers(MainWindow& window, int answers) {
    waitForButton(button(window, "additionButton"));
    button(window, "additionButton")->click();
    waitForButton(button(window, "levelOneButton"));
    button(window, "levelOneButton")->click();
    const QStringList answerButtons{"firstAnswerButton", "secondAnswerButton", "thirdAnswerButton",
                                    "fourthAnswerButton"};
    QList<double> milliseconds;
    QElapsedTimer clock;
    for (int answer = 0; answer < answers; ++answer) {
        QPushButton* right = nullptr;
        for (const QString& name : answerButtons) {
            if (button(window, name)->text() == window.exercise().question().answer)
                right = button(window, name);
        }
        clock.start();
        right->click();
        milliseconds.append(double(clock.nsecsElapsed()) / 1e6);
        // What the click queued (the cue, the repaint) runs before the next.
        QCoreApplication::processEvents();
        button(window, "nextButton")->click();
        QCoreApplication::processEvents();
    }
    return milliseconds;
}

QList<double> answersToDisk(MainWindow& window, int answers) {
    QList<double> milliseconds;
    QElapsedTimer clock;
    for (int answer = 0; answer < answers; ++answer) {
        const LoggedAnswer judged{QDateTime::currentDateTime(),
                                  Operation::Addition,
                                  Level::One,
                                  QStringLiteral("%1 + 1 = ?").arg(answer),
                                  QString::number(answer + 1),
                                  true,
                                  1};
        clock.start();
        window.session().logAnswer(judged);
        milliseconds.append(double(clock.nsecsElapsed()) / 1e6);
    }
    return milliseconds;
}

QList<double> bareInserts(const QString& folder, int answers) {
    QList<double> milliseconds;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "bare");
        database.setDatabaseName(QDir(folder).filePath("bare.sqlite"));
        database.open();
        QSqlQuery query(database);
        query.exec("PRAGMA synchronous = FULL");
        query.exec("CREATE TABLE answers (answered_at BIGINT, question TEXT, answer TEXT, right "
                   "INTEGER)");
        query.prepare("INSERT INTO answers VALUES (?, ?, ?, ?)");
        QElapsedTimer clock;
        for (int answer = 0; answer < answers; ++answer) {
            query.addBindValue(QDateTime::currentMSecsSinceEpoch());
            query.addBindValue(QStringLiteral("%1 + 1 = ?").arg(answer));
            query.addBindValue(QString::number(answer + 1));
            query.addBindValue(1);
            clock.start();
            query.exec();
            milliseconds.append(double(clock.nsecsElapsed()) / 1e6);
        }
    }
    QSqlDatabase::removeDatabase("bare");
    return milliseconds;
}

QString figures(const Spread& spread) {
    return QStringLiteral("median %1 ms, 99th percentile %2 ms")
        .arg(spread.median, 0, 'f', 2)
        .arg(spread.percentile99, 0, 'f', 2);
}

} // namespace

int main(int argc, char* argv[]) {
    // A home of its own: a class log left by another benchmark would ask
    // who practises, and the answers' figures start from an empty log.
    const QTemporaryDir home;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QDir(home.path()).filePath(QLatin1String(variable)).toUtf8());
    QApplication application(argc, argv);
    prepareProgram();
    const bool small = QCoreApplication::arguments().contains(QStringLiteral("--small"));
    const int answers = small ? 20 : 1000;
    QList<double> clicks;
    QList<double> toDisk;
    {
        MainWindow window;
        window.show();
        clicks = clickedAnswers(window, answers);
        toDisk = answersToDisk(window, answers);
    }
    const QString logPath = standardAnswerLogPath();
    const qsizetype logged = AnswerLog(logPath, QStringLiteral("Pupil"))
                                 .answers(Period::AllTime, QDateTime::currentDateTime())
                                 .size();
    if (logged != 2 * answers) {
        std::fprintf(stderr, "%lld answers reached the log of %d\n", qlonglong(logged),
                     2 * answers);
        return 2;
    }
    const Spread ours = spreadOf(toDisk);
    const Spread bare = spreadOf(bareInserts(QFileInfo(logPath).absolutePath(), answers));
    const double medianRatio = ours.median / bare.median;
    const double tailRatio = ours.percentile99 / bare.percentile99;
    QTextStream out(stdout);
    out << QStringLiteral("an answer from the click to the disk (%1 answers): %2; a bare SQLite "
                          "insert (synchronous=FULL): %3: %4x, %5x (goal %6x)")
               .arg(answers)
               .arg(figures(ours), figures(bare))
               .arg(medianRatio, 0, 'f', 2)
               .arg(tailRatio, 0, 'f', 2)
               .arg(goal)
        << Qt::endl;
    out << QStringLiteral("a whole click on an answer, verdict, cue and count included: %1")
               .arg(figures(spreadOf(clicks)))
        << Qt::endl;
    return small || (medianRatio <= goal && tailRatio <= goal) ? 0 : 1;
}
