// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QTimer>
#include <QWidget>
#include <optional>

// The frames of an uncompressed AVI clip and how long each one shows.
struct AviClip {
    QList<QImage> frames;
    int frameMilliseconds = 0;
};

// Reads a RIFF AVI clip whose video frames are uncompressed 24- or 32-bit
// DIBs; anything else (another format, compressed frames, a truncated or
// damaged file, a frame size past 4096 pixels a side) gives nothing. Frames
// after a chunk that runs past the end of its list, and frames in "rec " lists
// nested more than 16 deep, are left out.
std::optional<AviClip> readAviClip(QByteArrayView bytes);

// Plays a span of an AVI clip's frames in a loop at the clip's own rate. A
// clip that is missing or cannot be read leaves the area empty.
class ClipPlayer : public QWidget {
    Q_OBJECT

public:
    explicit ClipPlayer(QWidget* parent = nullptr);

    void setFileName(const QString& path);
    // Frames are counted from 1; the span is cut to the frames the clip has.
    void play(int fromFrame, int toFrame);
    void stop();
    bool isPlaying() const { return frameTimer.isActive(); }
    // The frame on show, counted from 1; 0 when there is no clip.
    int currentFrame() const { return clip.frames.isEmpty() ? 0 : current + 1; }
    int frameCount() const { return int(clip.frames.size()); }

    // The frame timer's handler: shows the next frame of the span.
    void nextFrame();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AviClip clip;
    QTimer frameTimer;
    int first = 0;
    int last = 0;
    int current = 0;
};
