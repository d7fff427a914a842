// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// Hands wave files to a player, except while a window is still on its way to
// the screen: the first sound loads the sound libraries, and the program's
// first picture should not wait for them. A sound asked for then is held and
// played once every visible window has been exposed and painted; only the
// latest held sound plays, as a new sound stops the one playing anyway.
class SoundAfterShow : public QObject {
public:
    using Player = std::function<void(const QString& path)>;

    explicit SoundAfterShow(Player player, QObject* parent = nullptr);

    // Plays now, or holds the sound until the windows are on the screen.
    // Throws what the player throws when it plays now.
    void playWave(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void playHeld();

    Player player;
    std::optional<QString> held;
};
