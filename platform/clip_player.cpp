// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clip_player.h"

#include "platform/timers.h"

#include <QFile>
#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <limits>

namespace {

// A chunk of a RIFF file: its four-character id and its data.
struct Chunk {
    QByteArrayView id;
    QByteArrayView data;
};

// The chunks laid one after another in a RIFF list's data, each padded to an
// even length; a chunk that runs past the end ends the list. A chunk's size is
// weighed against the bytes left before it is added to the offset, so no size,
// however large, can overflow the offset or reach past the data.
QList<Chunk> chunksOf(QByteArrayView data) {
    QList<Chunk> chunks;
    qsizetype offset = 0;
    while (data.size() - offset >= 8) {
        const quint32 size = qFromLittleEndian<quint32>(data.data() + offset + 4);
        if (size > quint64(data.size() - offset - 8))
            break;
        chunks.append({data.sliced(offset, 4), data.sliced(offset + 8, size)});
        offset += 8 + qsizetype(size) + (size & 1);
    }
    return chunks;
}

bool isList(const Chunk& chunk, QByteArrayView listType) {
    return chunk.id == QByteArrayView("LIST") && chunk.data.size() >= 4 &&
           chunk.data.first(4) == listType;
}

QList<Chunk> listChunks(const Chunk& list) {
    return chunksOf(list.data.sliced(4));
}

// The frame layout that the stream format chunk (a BITMAPINFOHEADER) gives.
struct FrameFormat {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;

    qsizetype rowBytes() const { return (qsizetype(width) * bitsPerPixel / 8 + 3) / 4 * 4; }
    qsizetype frameBytes() const { return rowBytes() * height; }
};

// The longest side a frame may have. Every size worked out from a format that
// passes, up to a whole 32-bit frame of the largest sides, stays far inside an
// int, so no header can make a size overflow.
constexpr qint64 largestSide = 4096;
static_assert((largestSide * 4 + 3) * largestSide < std::numeric_limits<int>::max());

std::optional<FrameFormat> frameFormat(QByteArrayView format) {
    if (format.size() < 40)
        return std::nullopt;
    const char* header = format.data();
    // The sides are widened before the height loses its sign: a top-down frame
    // gives a negative height, and the most negative int has no int opposite.
    const qint64 width = qFromLittleEndian<qint32>(header + 4);
    const qint64 signedHeight = qFromLittleEndian<qint32>(header + 8);
    const qint64 height = signedHeight < 0 ? -signedHeight : signedHeight;
    const int bitsPerPixel = qFromLittleEndian<quint16>(header + 14);
    const quint32 compression = qFromLittleEndian<quint32>(header + 16);
    if (compression != 0 || (bitsPerPixel != 24 && bitsPerPixel != 32) || width <= 0 ||
        width > largestSide || height <= 0 || height > largestSide)
        return std::nullopt;
    return FrameFormat{int(width), int(height), signedHeight < 0, bitsPerPixel};
}

QImage decodeFrame(QByteArrayView bits, const FrameFormat& format) {
    QImage image(format.width, format.height, QImage::Format_RGB32);
    const int bytesPerPixel = format.bitsPerPixel / 8;
    for (int row = 0; row < format.height; ++row) {
        const int y = format.topDown ? row : format.height - 1 - row;
        const auto* source =
            reinterpret_cast<const uchar*>(bits.data()) + qsizetype(row) * format.rowBytes();
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < format.width; ++x) {
            const uchar* pixel = source + qsizetype(x) * bytesPerPixel;
            target[x] = qRgb(pixel[2], pixel[1], pixel[0]);
        }
    }
    return image;
}

// The microseconds per frame of the main header, or a steady 15 frames a
// second when the header gives none.
int frameMilliseconds(const QList<Chunk>& headerChunks) {
    for (const Chunk& chunk : headerChunks) {
        if (chunk.id == QByteArrayView("avih") && chunk.data.size() >= 4) {
            const quint32 microseconds = qFromLittleEndian<quint32>(chunk.data.data());
            if (microseconds > 0)
                return int(std::clamp<quint32>(microseconds / 1000, 1, 10000));
        }
    }
    return 1000 / 15;
}

std::optional<FrameFormat> videoFormat(const QList<Chunk>& headerChunks) {
    for (const Chunk& chunk : headerChunks) {
        if (!isList(chunk, "strl"))
            continue;
        const QList<Chunk> stream = listChunks(chunk);
        const bool isVideo = std::any_of(stream.begin(), stream.end(), [](const Chunk& part) {
            return part.id == QByteArrayView("strh") && part.data.size() >= 4 &&
                   part.data.first(4) == QByteArrayView("vids");
        });
        if (!isVideo)
            continue;
        for (const Chunk& part : stream) {
            if (part.id == QByteArrayView("strf"))
                return frameFormat(part.data);
        }
    }
    return std::nullopt;
}

// Video frame chunks are named by their stream number and "db" (or "dc").
bool isVideoFrame(const Chunk& chunk) {
    return chunk.id.size() == 4 && (chunk.id.sliced(2) == QByteArrayView("db") ||
                                    chunk.id.sliced(2) == QByteArrayView("dc"));
}

// Frames may be grouped in "rec " lists inside the movie list, and those in
// further "rec " lists. Real clips use one level of them; lists more than
// deepestList levels down are skipped with all they hold, so that no clip,
// however deeply nested, can run the reader out of stack.
constexpr int deepestList = 16;

// A frame is decoded only when its chunk holds all of its bytes, and no two
// frame chunks share bytes, so the pictures never take much more memory than
// the clip itself.
void collectFrames(const QList<Chunk>& chunks, const FrameFormat& format, int depth,
                   QList<QImage>& frames) {
    for (const Chunk& chunk : chunks) {
        if (isList(chunk, "rec ")) {
            if (depth < deepestList)
                collectFrames(listChunks(chunk), format, depth + 1, frames);
        } else if (isVideoFrame(chunk) && chunk.data.size() >= format.frameBytes()) {
            frames.append(decodeFrame(chunk.data, format));
        }
    }
}

} // namespace

std::optional<AviClip> readAviClip(QByteArrayView bytes) {
    const QList<Chunk> file = chunksOf(bytes);
    if (file.isEmpty() || file.first().id != QByteArrayView("RIFF") ||
        file.first().data.size() < 4 || file.first().data.first(4) != QByteArrayView("AVI "))
        return std::nullopt;
    const QList<Chunk> top = listChunks(file.first());
    const auto header = std::find_if(top.begin(), top.end(),
                                     [](const Chunk& chunk) { return isList(chunk, "hdrl"); });
    const auto movie = std::find_if(top.begin(), top.end(),
                                    [](const Chunk& chunk) { return isList(chunk, "movi"); });
    if (header == top.end() || movie == top.end())
        return std::nullopt;
    const QList<Chunk> headerChunks = listChunks(*header);
    const std::optional<FrameFormat> format = videoFormat(headerChunks);
    if (!format)
        return std::nullopt;
    AviClip clip;
    clip.frameMilliseconds = frameMilliseconds(headerChunks);
    collectFrames(listChunks(*movie), *format, 0, clip.frames);
    if (clip.frames.isEmpty())
        return std::nullopt;
    return clip;
}

ClipPlayer::ClipPlayer(QWidget* parent) : QWidget(parent) {
    connect(&frameTimer, &QTimer::timeout, this, &ClipPlayer::nextFrame);
}

void ClipPlayer::setFileName(const QString& path) {
    stop();
    clip = AviClip();
    current = 0;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        clip = readAviClip(bytes).value_or(AviClip());
    }
    update();
}

void ClipPlayer::play(int fromFrame, int toFrame) {
    if (clip.frames.isEmpty())
        return;
    const int frameCount = int(clip.frames.size());
    first = std::clamp(fromFrame, 1, frameCount) - 1;
    last = std::clamp(toFrame, first + 1, frameCount) - 1;
    current = first;
    setRepeatingInterval(frameTimer, clip.frameMilliseconds);
    frameTimer.start();
    update();
}

void ClipPlayer::stop() {
    frameTimer.stop();
}

void ClipPlayer::nextFrame() {
    current = current >= last ? first : current + 1;
    update();
}

void ClipPlayer::paintEvent(QPaintEvent*) {
    if (clip.frames.isEmpty())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), clip.frames.at(current));
}
