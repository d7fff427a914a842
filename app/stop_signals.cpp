// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/stop_signals.h"

#include <QCoreApplication>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A signal handler may do next to nothing: it writes a byte that the event
// loop, watching the other end, takes as the word to quit.
int signalSocket[2] = {-1, -1};
bool stopAsked = false;

void onStopSignal(int) {
    const int callersError = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalSocket[0], &byte, 1);
    errno = callersError;
}

} // namespace

void quitOnStopSignals(QCoreApplication& application) {
    // Neither end is handed to programs this one starts, and a handler never
    // waits for a full socket.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSocket) != 0)
        return;
    ::fcntl(signalSocket[0], F_SETFL, O_NONBLOCK);
    auto* notifier = new QSocketNotifier(signalSocket[1], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(signalSocket[1], &byte, 1);
        // Asked before the program's event loop runs (a message box at the
        // start runs one of its own), the program ends as that loop starts.
        stopAsked = true;
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int stop : {SIGTERM, SIGINT})
        ::sigaction(stop, &action, nullptr);
}
bool stopWasAsked() {
    return stopAsked;
}
#else
void quitOnStopSignals(QCoreApplication&) {}

bool stopWasAsked() {
    return false;
}
#endif
