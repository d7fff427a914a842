// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/error.h"

#include <QTest>

// Checks that the action throws the program's error with exactly this message.
template <typename Action> void expectError(Action action, const QString& message) {
    try {
        action();
        QFAIL("no error was raised");
    } catch (const TallimoError& error) {
        QCOMPARE(error.message(), message);
    }
}

// Checks that the action throws the program's error, saying these words
// among others (a server's own explanation, say).
template <typename Action> void expectErrorSaying(Action action, const QString& words) {
    try {
        action();
        QFAIL("no error was raised");
    } catch (const TallimoError& error) {
        QVERIFY2(error.message().contains(words), qPrintable(error.message()));
    }
}
