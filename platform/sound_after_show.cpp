// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound_after_show.h"

#include "platform/handler.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace {

// This is also true with no top-level windows or none visible, since hidden windows are passed
// over, so a sound asked for before any window is shown plays at once.
bool everyVisibleWindowExposed() {
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::all_of(windows.cbegin(), windows.cend(), [](const QWindow* window) {
        return !window->isVisible() || window->isExposed();
    });
}

} // namespace

SoundAfterShow::SoundAfterShow(Player player, QObject* parent)
    : QObject(parent), player(std::move(player)) {}

void SoundAfterShow::playWave(const QString& path) {
    // Once set, windowsShown is never cleared, so windows hidden or covered later no longer hold
    // sounds back.
    windowsShown = windowsShown || everyVisibleWindowExposed();
    if (windowsShown) {
        stopHolding();
        player(path);
        return;
    }
    // The filter is installed only for the first held sound; a later sound just replaces the held
    // path.
    if (!held)
        qApp->installEventFilter(this);
    held = path;
}

bool SoundAfterShow::eventFilter(QObject*, QEvent* event) {
    // The filter sees the expose before the window paints; the sound follows
    // on the next turn of the event loop, after the picture.
    if (event->type() == QEvent::Expose && held && everyVisibleWindowExposed()) {
        windowsShown = true;
        QTimer::singleShot(0, this, [this] { runHandler([this] { playHeld(); }); });
    }
    return false;
}

void SoundAfterShow::playHeld() {
    if (!held)
        return;
    // The path is copied before stopHolding resets held, because the player still needs it
    // afterwards.
    const QString path = *held;
    stopHolding();
    player(path);
}

void SoundAfterShow::stopHolding() {
    held.reset();
    qApp->removeEventFilter(this);
}
