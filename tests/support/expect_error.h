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
