// SPDX-License-Identifier: GPL-3.0-or-later
// Times opening the progress window over a year of daily practice: 50,000
// answers in the log. Run: cmake --build build --target progress-benchmark
#include "core/answer_log.h"
#include "core/language_lines.h"
#include "progress/progress_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath("answers.sqlite");
    const QDateTime now = QDateTime::currentDateTime();
    {
        AnswerLog log(path);
        QRandomGenerator random(2026);
        for (int answer = 0; answer < 50000; ++answer) {
            const Operation operation =
                allOperations[random.bounded(quint32(allOperations.size()))];
            const Level level = allLevels[random.bounded(quint32(allLevels.size()))];
            const int first = int(random.bounded(10));
            const int second = int(random.bounded(10));
            log.append({now.addSecs(-qint64(random.bounded(365 * 24 * 3600))), operation, level,
                        QStringLiteral("%1 + %2 = ?").arg(first).arg(second),
                        QString::number(first + second), random.bounded(4) != 0,
                        random.bounded(20.0)});
        }
    }
    const LanguageLines english;
    QList<qint64> times;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer timer;
        timer.start();
        ProgressWindow window(english, path);
        window.show();
        QApplication::processEvents();
        times.append(timer.elapsed());
    }
    std::sort(times.begin(), times.end());
    QTextStream(stdout) << "progress window over 50,000 answers opens in " << times.at(3)
                        << " ms (median of 7 runs; goal: well under 100 ms)\n";
    return 0;
}
