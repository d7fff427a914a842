// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/tab_walk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdlib>

namespace {

// Controls whose tops lie this close stand on one row: the settings' swatch
// pairs stand 7 pixels apart, while the main window's link stands 10 above
// the first button.
constexpr int rowTolerance = 8;
// More steps than any window has controls: a walk that never comes back to
// its start is caught in a loop that leaves it out.
constexpr int longestWalk = 200;

QString describe(const QWidget& control, const QWidget& window) {
    const QPoint place = control.mapTo(&window, QPoint(0, 0));
    return QStringLiteral("%1 (%2) at (%3, %4)")
        .arg(control.objectName(), QLatin1String(control.metaObject()->className()))
        .arg(place.x())
        .arg(place.y());
}

// The control that takes the focus for this one.
QWidget* focusTaker(QWidget* control) {
    while (control->focusProxy())
        control = control->focusProxy();
    return control;
}

// Tab reaches a group of radio buttons at its chosen one; arrows move inside it.
bool isPassedOverRadioButton(const QWidget& control) {
    const auto* button = qobject_cast<const QAbstractButton*>(&control);
    return button && button->isCheckable() && button->autoExclusive() && !button->isChecked();
}

bool isMeantForTab(const QWidget& control, const QWidget& window) {
    return (control.focusPolicy() & Qt::TabFocus) && control.isEnabled() &&
           control.isVisibleTo(&window) && !isPassedOverRadioButton(control);
}

} // namespace

QList<QWidget*> tabWalk(QWidget& first) {
    first.setFocus(Qt::TabFocusReason);
    QList<QWidget*> walk{QApplication::focusWidget()};
    for (int step = 0; step < longestWalk; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* reached = QApplication::focusWidget();
        if (!reached || reached == walk.first())
            break;
        walk.append(reached);
    }
    return walk;
}

QStringList tabOrderFaults(QWidget& window, const QList<QWidget*>& walk) {
    QStringList faults;
    for (qsizetype step = 1; step < walk.size(); ++step) {
        const QPoint from = walk[step - 1]->mapTo(&window, QPoint(0, 0));
        const QPoint to = walk[step]->mapTo(&window, QPoint(0, 0));
        const bool sameRow = std::abs(to.y() - from.y()) <= rowTolerance;
        if (sameRow ? to.x() < from.x() : to.y() < from.y())
            faults.append(
                QStringLiteral("%1 goes back to %2")
                    .arg(describe(*walk[step - 1], window), describe(*walk[step], window)));
    }
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (isMeantForTab(*control, window) && !walk.contains(focusTaker(control)))
            faults.append(QStringLiteral("never reached: ") + describe(*control, window));
    }
    return faults;
}
