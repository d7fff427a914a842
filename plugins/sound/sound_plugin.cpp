// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/sound_player.h"

#include <QApplication>
#include <QFileInfo>
#include <QObject>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

// One program-wide sound, made on the first cue: a new sound stops the one
// playing.
class SoundPlugin : public QObject, public SoundPlayer {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TALLIMO_SOUND_PLAYER_ID)
    Q_INTERFACES(SoundPlayer)

public:
    void playWave(const QString& path) override {
        QSoundEffect& effect = soundEffect();
        effect.stop();
        if (!QFileInfo(path).isFile()) {
            QApplication::beep();
            return;
        }
        effect.setSource(QUrl::fromLocalFile(path));
        effect.play();
    }

private:
    QSoundEffect& soundEffect() {
        if (!sound) {
            // Owned by the application, so it goes before the audio system does.
            sound = new QSoundEffect(qApp);
            connect(sound, &QSoundEffect::statusChanged, sound, [this] {
                if (sound->status() == QSoundEffect::Error)
                    QApplication::beep();
            });
        }
        return *sound;
    }

    QPointer<QSoundEffect> sound;
};

#include "sound_plugin.moc"
