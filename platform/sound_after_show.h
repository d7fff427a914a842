// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// Hands wave files to a player, except before the program's first picture:
// the first sound loads the sound libraries, and that picture should not wait
// for them. A sound asked for while a window is still on its way to the
// screen is held and played once every visible window has been exposed and
// painted; only the latest held sound plays, as a new sound stops the one
// playing anyway. Once the windows have been on the screen, sounds play at
// once, whatever the windows do later.
class SoundAfterShow : public QObject {
public:
    using Player = std::function<void(const QString& path)>;

    explicit SoundAfterShow(Player player, QObject* parent = nullptr);

    // Plays now, or holds the sound until the windows are first on the
    // screen. Throws what the player throws when it plays now.
    void playWave(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void playHeld();
    void stopHolding();

    Player player;
    std::optional<QString> held;
    bool windowsShown = false;
};
