// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

// Ends the run when a property the parser promises does not hold: libFuzzer
// treats the abort as a crash and keeps the input that caused it.
inline void require(bool holds, const char* property) {
    if (holds)
        return;
    std::fprintf(stderr, "broken property: %s\n", property);
    std::abort();
}

// Starts Qt's GUI layer once, without a display, for a target that measures
// text in fonts. It lives until the fuzzer exits.
inline void startOffscreenGui() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char programName[] = "tallimo-fuzzer";
    static char* argv[] = {programName, nullptr};
    static const QGuiApplication* const application = new QGuiApplication(argc, argv);
    Q_UNUSED(application);
}
