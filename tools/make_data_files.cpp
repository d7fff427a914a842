// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the binary default files of the program folder: the seven sound cues,
// the tiling background picture, the update window's clip and the program icon.
// Usage: make_data_files DATA_FOLDER [ICON_FOLDER]

#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// Cues are mono 16-bit at this rate, so 0.45 s gives int(0.45 * 22050) = 9922 samples and 19844
// bytes of sample data.
constexpr int sampleRate = 22050;
constexpr double twoPi = 2 * std::numbers::pi;

// --- sounds -----------------------------------------------------------------

using Sample = std::function<double(double seconds, double duration)>;

// Writes the value low byte first, as RIFF headers need; 0x01020304 becomes the bytes 04 03 02 01.
QByteArray little32(quint32 value) {
    QByteArray bytes(4, '\0');
    for (int index = 0; index < 4; ++index)
        bytes[index] = char((value >> (8 * index)) & 0xFF);
    return bytes;
}

QByteArray little16(quint16 value) {
    // The low two bytes of the 32-bit form are the little-endian 16-bit value, because the upper
    // half is dropped.
    return little32(value).left(2);
}

QByteArray chunk(const char* id, const QByteArray& body) {
    // A RIFF chunk is a four-character id, the body's size and the body. The size field keeps the
    // unpadded length, and an odd body gets one zero byte after it so the next chunk starts on an
    // even offset.
    QByteArray bytes = QByteArray(id, 4) + little32(quint32(body.size())) + body;
    if (body.size() % 2)
        bytes.append('\0');
    return bytes;
}

// A gentle attack and release so no cue clicks.
double envelope(double seconds, double duration, double attack, double release) {
    // Ramps linearly up over attack and down over release, capped at 1; with attack 0.02, a sample
    // at 0.01 s gets 0.5, and the last sample lands near 0.
    return std::min({1.0, seconds / attack, (duration - seconds) / release});
}

QByteArray wave(double duration, const Sample& sample) {
    const int count = int(duration * sampleRate);
    QByteArray pcm;
    pcm.reserve(count * 2);
    for (int index = 0; index < count; ++index) {
        // Each sample is asked for once, in order, which the phase-keeping samplers below depend
        // on. Clamping catches sums that pass 1, such as the chime's four overlapping notes.
        const double value = std::clamp(sample(double(index) / sampleRate, duration), -1.0, 1.0);
        // Scales full range to ±26000, inside the signed 16-bit range, and stores the
        // two's-complement bits unsigned.
        pcm += little16(quint16(qint16(std::lround(value * 26000))));
    }
    // The format block holds, in order: PCM (1), one channel, the rate, bytes per second (rate ×
    // 2), bytes per sample frame (2) and bits per sample (16).
    const QByteArray format = little16(1) + little16(1) + little32(sampleRate) +
                              little32(sampleRate * 2) + little16(2) + little16(16);
    return chunk("RIFF", QByteArray("WAVE") + chunk("fmt ", format) + chunk("data", pcm));
}

// Frequency glides keep their phase, so the tone sweeps smoothly.
Sample glide(double from, double to, double attack, double release,
             std::vector<double> overtones = {1.0}) {
    // The phase lives in a shared heap value because the lambda is not mutable and std::function
    // may copy it; every copy then advances the one accumulator.
    auto phase = std::make_shared<double>(0.0);
    return [=](double seconds, double duration) {
        const double progress = seconds / duration;
        // The pitch moves exponentially, so equal times give equal musical steps; for 330 to 880
        // Hz, halfway sounds about 539 Hz.
        const double frequency = from * std::pow(to / from, progress);
        *phase += twoPi * frequency / sampleRate;
        double value = 0;
        // Harmonic n runs at n times the phase, weighted by its overtone entry; {1.0, 0.3, 0.1}
        // adds the second and third at falling strength.
        for (std::size_t harmonic = 0; harmonic < overtones.size(); ++harmonic)
            value += overtones[harmonic] * std::sin(*phase * double(harmonic + 1));
        return 0.8 * value * envelope(seconds, duration, attack, release);
    };
}

Sample chime() {
    return [](double seconds, double) {
        // The four notes start 70 ms apart and each decays with exp(-6t) after a 4 ms rise. The
        // duration argument is ignored, so the cue's length only cuts the tail.
        const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
        double value = 0;
        for (int index = 0; index < 4; ++index) {
            const double start = index * 0.07;
            if (seconds < start)
                continue;
            const double since = seconds - start;
            value += 0.3 * std::sin(twoPi * notes[index] * since) * std::exp(-since * 6) *
                     std::min(1.0, since / 0.004);
        }
        return value;
    };
}

Sample buzz() {
    return [](double seconds, double duration) {
        const double frequency = 140;
        double value = 0;
        // Odd harmonics 1 to 9 at 1/n amplitude add up to a square-like 140 Hz tone.
        for (int harmonic = 1; harmonic <= 9; harmonic += 2)
            value += std::sin(twoPi * frequency * harmonic * seconds) / harmonic;
        // Time restarts at half the duration, so the envelope shapes two equal pulses; at 0.45 s
        // each pulse lasts 0.225 s.
        const double pulse = seconds < duration / 2 ? seconds : seconds - duration / 2;
        return 0.55 * value * envelope(pulse, duration / 2, 0.01, 0.05);
    };
}

Sample tick() {
    return [](double seconds, double) {
        // The decay exp(-90t) has fallen to about 0.0007 by the end of the 0.08 s cue.
        return 0.7 * std::sin(twoPi * 1500 * seconds) * std::exp(-seconds * 90) *
               std::min(1.0, seconds / 0.002);
    };
}

Sample boing() {
    return [](double seconds, double duration) {
        // The wobble scales time inside the sine, so the 330 Hz pitch swings at 12 Hz and the
        // swing fades linearly to nothing at the end.
        const double wobble = 1 + 0.25 * std::sin(twoPi * 12 * seconds) * (1 - seconds / duration);
        return 0.7 * std::sin(twoPi * 330 * seconds * wobble) *
               envelope(seconds, duration, 0.005, 0.2);
    };
}

// A breathy sweep: a glide whose harmonics fade in and out like moving air.
Sample whoosh() {
    // The phase is shared across copies for the same reason as in glide.
    auto phase = std::make_shared<double>(0.0);
    return [=](double seconds, double duration) {
        const double progress = seconds / duration;
        *phase += twoPi * (700 - 380 * progress) / sampleRate;
        const double shimmer = 0.5 + 0.5 * std::sin(twoPi * 23 * seconds);
        const double value = std::sin(*phase) + 0.35 * shimmer * std::sin(*phase * 2.01) +
                             0.2 * std::sin(*phase * 3.02);
        // The half sine over progress gives zero at both ends and the loudest point in the middle,
        // in place of envelope.
        return 0.5 * value * std::sin(std::numbers::pi * progress);
    };
}

// --- pictures ---------------------------------------------------------------

// A calm dark teal tile whose shading repeats with the tile, so it has no seams.
QImage background() {
    constexpr int size = 96;
    QImage image(size, size, QImage::Format_RGB888);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Each term completes whole periods across 96 pixels, so the left edge matches the
            // right and the top matches the bottom; the sum stays within ±2.5, so the shade stays
            // within ±20.
            const double wave = std::sin(twoPi * x / size) + std::sin(twoPi * y / size) +
                                0.5 * std::sin(twoPi * (x + y) / size);
            const int shade = int(std::lround(8 * wave));
            image.setPixel(x, y, qRgb(18 + shade / 2, 58 + shade, 72 + shade));
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    // An alpha of 22 keeps the signs only faintly visible over the shading.
    painter.setPen(QColor(255, 255, 255, 22));
    const struct {
        int x, y;
        const char* sign;
    } signs[] = {
        {10, 30, "+"}, {58, 34, "\xE2\x88\x92"}, {34, 78, "\xC3\x97"}, {74, 84, "\xC3\xB7"}};
    for (const auto& sign : signs)
        painter.drawText(sign.x, sign.y, QString::fromUtf8(sign.sign));
    return image;
}

QImage icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 4% margin on every side leaves room for the outline, whose pen width is size / 40.
    const QRectF area(size * 0.04, size * 0.04, size * 0.92, size * 0.92);
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, QColor(255, 190, 60));
    gradient.setColorAt(1, QColor(240, 110, 40));
    painter.setBrush(gradient);
    painter.setPen(QPen(QColor(150, 60, 20), size / 40.0));
    painter.drawRoundedRect(area, size * 0.2, size * 0.2);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(int(size * 0.36));
    painter.setFont(font);
    const QString signs[] = {QStringLiteral("+"), QString::fromUtf8("\xE2\x88\x92"),
                             QString::fromUtf8("\xC3\x97"), QString::fromUtf8("\xC3\xB7")};
    const QColor colours[] = {QColor(255, 255, 255), QColor(30, 70, 140), QColor(30, 70, 140),
                              QColor(255, 255, 255)};
    for (int index = 0; index < 4; ++index) {
        // Index % 2 picks the column and index / 2 the row, so the four signs fill a two-by-two
        // grid of quarters of the area.
        const QRectF cell(area.left() + (index % 2) * area.width() / 2,
                          area.top() + (index / 2) * area.height() / 2, area.width() / 2,
                          area.height() / 2);
        painter.setPen(colours[index]);
        painter.drawText(cell, Qt::AlignCenter, signs[index]);
    }
    return image;
}

// One frame of the update clip: a globe with a download arrow that drops and
// a ring of dots that turns.
QImage clipFrame(int frame, int frames) {
    constexpr int size = 48;
    QImage image(size, size, QImage::Format_RGB888);
    image.fill(QColor(236, 233, 216));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient globe(QPointF(20, 18), 20);
    globe.setColorAt(0, QColor(120, 190, 255));
    globe.setColorAt(1, QColor(20, 80, 170));
    painter.setBrush(globe);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(24, 24), 15, 15);
    for (int dot = 0; dot < 8; ++dot) {
        // This works out to 2π·dot/8 plus 2π·frame/frames, so the ring makes one full turn over
        // all the frames and the last frame leads back into the first.
        const double angle = twoPi * (dot + double(frame) * 8 / frames) / 8;
        // Dot brightness climbs from 80 to 220 around the ring, which makes the turning visible.
        const int brightness = 80 + 20 * dot;
        painter.setBrush(QColor(brightness, brightness, brightness));
        painter.drawEllipse(QPointF(24 + 20 * std::cos(angle), 24 + 20 * std::sin(angle)), 2, 2);
    }
    // The arrow drops 0 to 5.6 pixels and starts again every 15 frames.
    const double drop = 6.0 * (frame % 15) / 15;
    QPainterPath arrow;
    arrow.moveTo(21, 14 + drop);
    arrow.lineTo(27, 14 + drop);
    arrow.lineTo(27, 22 + drop);
    arrow.lineTo(31, 22 + drop);
    arrow.lineTo(24, 30 + drop);
    arrow.lineTo(17, 22 + drop);
    arrow.lineTo(21, 22 + drop);
    arrow.closeSubpath();
    painter.setBrush(QColor(80, 200, 90));
    painter.setPen(QPen(QColor(20, 90, 30), 1));
    painter.drawPath(arrow);
    return image;
}

// Bottom-up rows of blue, green, red bytes, each row padded to four bytes.
QByteArray dibBits(const QImage& image) {
    QByteArray bits;
    // Rows are padded to a multiple of four bytes; a 48-pixel row is 144 bytes, so it needs no
    // padding.
    const int padding = (4 - (image.width() * 3) % 4) % 4;
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            bits += char(qBlue(pixel));
            bits += char(qGreen(pixel));
            bits += char(qRed(pixel));
        }
        bits += QByteArray(padding, '\0');
    }
    return bits;
}

// An uncompressed AVI clip of DIB frames with an index.
QByteArray avi(int frames, int framesPerSecond) {
    const QImage first = clipFrame(0, frames);
    const quint32 width = quint32(first.width());
    const quint32 height = quint32(first.height());
    // Every frame has the size of the first: 48 × 48 × 3 = 6912 bytes.
    const quint32 frameSize = quint32(dibBits(first).size());

    // The main header gives 1000000 / 15 = 66666 µs per frame and 6912 × 15 bytes per second. The
    // flag 0x10 says the file has an index.
    QByteArray mainHeader =
        little32(1000000 / framesPerSecond) + little32(frameSize * framesPerSecond) + little32(0) +
        little32(0x10) + little32(quint32(frames)) + little32(0) + little32(1) +
        little32(frameSize) + little32(width) + little32(height) + QByteArray(16, '\0');
    // With scale 1 and rate 15 the stream runs at 15 frames per second; 0xFFFFFFFF asks for the
    // default quality.
    QByteArray streamHeader =
        QByteArray("vids") + QByteArray("DIB ") + little32(0) + little16(0) + little16(0) +
        little32(0) + little32(1) + little32(quint32(framesPerSecond)) + little32(0) +
        little32(quint32(frames)) + little32(frameSize) + little32(0xFFFFFFFF) + little32(0) +
        little16(0) + little16(0) + little16(quint16(width)) + little16(quint16(height));
    // A 40-byte bitmap info header with positive height and 24 bits per pixel, which matches the
    // bottom-up BGR rows of dibBits.
    QByteArray format = little32(40) + little32(width) + little32(height) + little16(1) +
                        little16(24) + little32(0) + little32(frameSize) + little32(0) +
                        little32(0) + little32(0) + little32(0);
    const QByteArray streamList =
        chunk("LIST", QByteArray("strl") + chunk("strh", streamHeader) + chunk("strf", format));
    const QByteArray headerList =
        chunk("LIST", QByteArray("hdrl") + chunk("avih", mainHeader) + streamList);

    QByteArray movie("movi");
    QByteArray index;
    for (int frame = 0; frame < frames; ++frame) {
        // Each index entry points at its frame chunk, counted from the start of "movi"; the first
        // one is at offset 4.
        index += QByteArray("00db") + little32(0x10) + little32(quint32(movie.size())) +
                 little32(frameSize);
        movie += chunk("00db", dibBits(clipFrame(frame, frames)));
    }
    return chunk("RIFF",
                 QByteArray("AVI ") + headerList + chunk("LIST", movie) + chunk("idx1", index));
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Fails on an open error or on a short write, so a partial file still counts as a failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    // A QGuiApplication is needed for the QFont and QPainter text drawing on images.
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_data_files DATA_FOLDER [ICON_FOLDER]\n");
        return 2;
    }
    const QDir data(QString::fromLocal8Bit(argv[1]));
    // The && chain stops at the first failed file, so the files after it are not written.
    bool written =
        writeFile(data.filePath("wind.wav"), wave(0.45, whoosh())) &&
        writeFile(data.filePath("elevator.wav"),
                  wave(0.5, glide(330, 880, 0.02, 0.12, {1.0, 0.3, 0.1}))) &&
        writeFile(data.filePath("fall.wav"), wave(0.4, glide(990, 330, 0.01, 0.1, {1.0, 0.25}))) &&
        writeFile(data.filePath("wrong.wav"), wave(0.45, buzz())) &&
        writeFile(data.filePath("correct.wav"), wave(0.7, chime())) &&
        writeFile(data.filePath("next.wav"), wave(0.08, tick())) &&
        writeFile(data.filePath("nose.wav"), wave(0.45, boing())) &&
        background().save(data.filePath("bg.bmp"), "BMP") &&
        writeFile(data.filePath("update.avi"), avi(48, 15));
    if (argc > 2) {
        const QDir icons(QString::fromLocal8Bit(argv[2]));
        // The icons are skipped when any data file has already failed.
        written = written && icon(256).save(icons.filePath("tallimo.png"), "PNG") &&
                  icon(48).save(icons.filePath("tallimo-48.png"), "PNG");
    }
    // Exits with 0 when every file was written, 1 on a failed write, and 2 on bad usage.
    return written ? 0 : 1;
}
