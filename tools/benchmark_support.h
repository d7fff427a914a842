// SPDX-License-Identifier: GPL-3.0-or-later
// What the benchmark programs share: ending once a window is on the screen,
// and measuring the share of one core a program uses while it runs on.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <ctime>

// Ends the process the moment a window has shown itself: once it has handled
// its first expose event, which paints it, so a start is measured from the
// program's first instruction to a visible window and nothing the program
// queues behind that picture counts.
class QuitWhenShown : public QObject {
public:
    explicit QuitWhenShown(QWidget& window) {
        window.winId();
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose || !static_cast<QWindow*>(watched)->isExposed())
            return false;
        watched->event(event);
        std::_Exit(0);
    }
};

inline double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Lets the application run for two seconds to settle, then prints the
// percentage of one core it uses over the next ten and ends it.
inline void printCoreShareAndQuit() {
    constexpr int settleMilliseconds = 2000;
    constexpr int measuredMilliseconds = 10000;
    QTimer::singleShot(settleMilliseconds, qApp, [] {
        const double startSeconds = processSeconds();
        QTimer::singleShot(measuredMilliseconds, qApp, [startSeconds] {
            const double busySeconds = processSeconds() - startSeconds;
            QTextStream(stdout) << QString::number(
                                       100.0 * busySeconds * 1000.0 / measuredMilliseconds, 'f', 2)
                                << Qt::endl;
            QApplication::quit();
        });
    });
}
