// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtPlugin>

// Plays the program's cues. Loaded as a plugin, so that starting the program
// does not load the sound libraries: the first cue does.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Plays a wave file asynchronously; a new sound stops the one playing,
    // and a file that cannot be played gives the system beep.
    virtual void playWave(const QString& path) = 0;
};

// The version after the slash changes with every change to the class above,
// so a plugin built against another one is refused rather than called.
#define TALLIMO_SOUND_PLAYER_ID "org.tallimo.SoundPlayer/1"
Q_DECLARE_INTERFACE(SoundPlayer, TALLIMO_SOUND_PLAYER_ID)
