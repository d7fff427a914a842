// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QObject>
#include <QPushButton>

// A window's control by its name; a missing one ends the test run, since every
// later check on it would be meaningless.
template <typename Control> Control* find(QObject& window, const QString& name) {
    auto* control = window.findChild<Control*>(name);
    if (!control)
        qFatal("no control %s", qPrintable(name));
    return control;
}

inline QLabel* label(QObject& window, const QString& name) {
    return find<QLabel>(window, name);
}

inline QPushButton* button(QObject& window, const QString& name) {
    return find<QPushButton>(window, name);
}
