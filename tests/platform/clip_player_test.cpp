// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clip_player.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <climits>

namespace {

// Writes the value as four bytes, lowest byte first, which is the byte order RIFF sizes and bitmap
// header fields use.
QByteArray little32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Same as little32 but two bytes wide. The bitmap header's plane count and bit count are 16-bit
// fields.
QByteArray little16(quint16 value) {
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Builds a RIFF chunk: a 4-byte id, the data's unpadded size, the data, then one zero byte when
// the size is odd so the next chunk starts at an even offset. For example, 3 data bytes give 4 + 4
// + 3 + 1 = 12 bytes, with 3 in the size field.
QByteArray chunk(const QByteArray& id, const QByteArray& data) {
    return id + little32(quint32(data.size())) + data + QByteArray(data.size() % 2, '\0');
}

// The frame layout a small hand-made clip's header gives.
struct ClipLayout {
    // Field order matters because tests fill a layout by position: {2, 24, 1} sets height 2, 24
    // bits and compression 1, and width keeps its default. A positive height is read bottom-up and
    // a negative one top-down.
    qint32 height = 2;
    quint16 bitsPerPixel = 24;
    quint32 compression = 0;
    qint32 width = 2;
};

// A clip whose frames hold the bits of a 2-by-2 picture, whatever size its
// header gives, followed in the movie list by moreMovie; frame f's pixel at
// (x, y) in file order is blue f, green x, red y.
QByteArray handMadeClip(const ClipLayout& layout, int frames, const QByteArray& moreMovie = {}) {
    const int rows = 2;
    // Each stored row holds two pixels, rounded up to a multiple of 4 bytes. At 24 bits, 2 * 24 /
    // 8 = 6, which rounds up to 8. At 32 bits it is 8, and at 8 bits it is 2, which rounds up to
    // 4.
    const int rowBytes = (2 * layout.bitsPerPixel / 8 + 3) / 4 * 4;
    // A 40-byte bitmap info header: size 40, width, height, 1 plane, bit count and compression,
    // then 20 zero bytes. A negative height keeps its two's-complement bits through the quint32
    // cast.
    const QByteArray format = little32(40) + little32(quint32(layout.width)) +
                              little32(quint32(layout.height)) + little16(1) +
                              little16(layout.bitsPerPixel) + little32(layout.compression) +
                              QByteArray(20, '\0');
    const QByteArray streamHeader = QByteArray("vidsDIB ") + QByteArray(48, '\0');
    // The avih chunk's first field, 40000 microseconds per frame, is what gives the 40 ms frame
    // time the row tests expect.
    const QByteArray header = chunk(
        "LIST", "hdrl" + chunk("avih", little32(40000) + QByteArray(52, '\0')) +
                    chunk("LIST", "strl" + chunk("strh", streamHeader) + chunk("strf", format)));
    QByteArray movie = "movi";
    for (int frame = 0; frame < frames; ++frame) {
        QByteArray bits;
        for (int row = 0; row < rows; ++row) {
            QByteArray line;
            for (int x = 0; x < 2; ++x) {
                // Bytes in file order are blue = frame index, green = x * 100 and red = row * 100
                // + 50. This lets a test tell the frame, column and stored row from one pixel's
                // colour.
                line += char(frame) + QByteArray(1, char(x * 100)) + char(row * 100 + 50);
                if (layout.bitsPerPixel == 32)
                    line += '\0';
            }
            // Pads the row with zeros to rowBytes. At 24 bits, the 6 pixel bytes become 8.
            bits += line.leftJustified(rowBytes, '\0');
        }
        movie += chunk("00db", bits);
    }
    // moreMovie goes inside the movie list after the regular frames, so tests can append odd
    // chunks where the reader looks for frames.
    return chunk("RIFF", "AVI " + header + chunk("LIST", movie + moreMovie));
}

// Content wrapped in depth nested "rec " lists. The lists are written in one
// pass: wrapping the content a list at a time would copy it once per list.
QByteArray nestedLists(int depth, const QByteArray& content) {
    QByteArray bytes;
    bytes.reserve(qsizetype(depth) * 12 + content.size());
    for (int level = 0; level < depth; ++level)
        bytes += "LIST" + little32(quint32((depth - level) * 12 - 8 + content.size())) + "rec ";
    return bytes + content;
}

// The chunk of a hand-made clip's third frame: the clip's last 24 bytes, an
// 8-byte chunk header and a 2-by-2 frame's 16 bytes.
QByteArray thirdFrame() {
    // The movie list and the RIFF chunk both end on even sizes, so no padding follows. The last 24
    // bytes are exactly frame 2's chunk, whose blue is 2.
    return handMadeClip({}, 3).right(8 + 16);
}

// An unreadable file yields an empty array, which the refusal rows expect readAviClip to turn
// down.
QByteArray programClip() {
    QFile file(QStringLiteral(TALLIMO_DATA_FOLDER "/update.avi"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Checks readAviClip on the shipped clip and on hand-made bytes: row order, colours, refused
// headers and frames past broken or deep lists. Also checks how ClipPlayer loops over a frame
// range and stays blank without a clip.
class ClipPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void readsTheProgramClip() {
        const std::optional<AviClip> clip = readAviClip(programClip());
        QVERIFY(clip);
        QCOMPARE(clip->frames.size(), 48);
        QCOMPARE(clip->frameMilliseconds, 66);
        QCOMPARE(clip->frames.first().size(), QSize(48, 48));
        QCOMPARE(clip->frames.first().pixel(0, 0), qRgb(236, 233, 216));
        // Different first two frames show the frames are not one image repeated.
        QVERIFY(clip->frames.at(0) != clip->frames.at(1));
    }

    // bottomRowInFile is the stored row that lands on the image's bottom row (y = 1). With a
    // positive height it is stored row 0, and with a negative height it is row 1.
    void readsRowsAndColoursInPlace_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("bitsPerPixel");
        QTest::addColumn<int>("bottomRowInFile");
        QTest::newRow("bottom-up 24-bit") << 2 << 24 << 0;
        QTest::newRow("top-down 24-bit") << -2 << 24 << 1;
        QTest::newRow("bottom-up 32-bit") << 2 << 32 << 0;
    }
    void readsRowsAndColoursInPlace() {
        QFETCH(int, height);
        QFETCH(int, bitsPerPixel);
        QFETCH(int, bottomRowInFile);
        const std::optional<AviClip> clip =
            readAviClip(handMadeClip({height, quint16(bitsPerPixel), 0}, 3));
        QVERIFY(clip);
        QCOMPARE(clip->frames.size(), 3);
        QCOMPARE(clip->frameMilliseconds, 40);
        const QImage& frame = clip->frames.at(2);
        // Bottom-right pixel of frame 2: green 100 comes from x = 1 and blue 2 from the frame. Red
        // is 50 when stored row 0 is the bottom row and 150 when it is row 1.
        QCOMPARE(frame.pixel(1, 1), qRgb(bottomRowInFile * 100 + 50, 100, 2));
        QCOMPARE(frame.pixel(0, 0), qRgb((1 - bottomRowInFile) * 100 + 50, 0, 2));
    }

    void refusesWhatItCannotPlay_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray clip = programClip();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not RIFF") << QByteArray("hello world, this is not a clip");
        QTest::newRow("wave file") << chunk("RIFF", "WAVE" + chunk("fmt ", QByteArray(16, '\0')));
        QTest::newRow("cut in half") << clip.left(clip.size() / 2);
        QTest::newRow("header only") << clip.left(400);
        QTest::newRow("compressed frames") << handMadeClip({2, 24, 1}, 2);
        QTest::newRow("8-bit frames") << handMadeClip({2, 8, 0}, 2);
        QTest::newRow("no frames") << handMadeClip({2, 24, 0}, 0);
        QByteArray huge = clip;
        // Overwrites the RIFF size field, right after the id, with a size far past the data's end.
        qToLittleEndian(quint32(0x7ffffff0), huge.data() + 4);
        QTest::newRow("size past the end") << huge;
        const auto sized = [](qint32 width, qint32 height) {
            // Designated initializers leave bitsPerPixel at 24 and compression at 0, so only the
            // size is at fault.
            return handMadeClip({.height = height, .width = width}, 2);
        };
        QTest::newRow("height INT_MIN") << sized(2, INT_MIN);
        QTest::newRow("width INT_MIN") << sized(INT_MIN, 2);
        QTest::newRow("huge width") << sized(INT_MAX, 2);
        QTest::newRow("huge height") << sized(2, INT_MAX);
        QTest::newRow("huge top-down height") << sized(2, -INT_MAX);
        QTest::newRow("width and height of 65536") << sized(65536, 65536);
        QTest::newRow("wider than the widest") << sized(4097, 2);
        QTest::newRow("taller than the tallest") << sized(2, -4097);
        QTest::newRow("zero width") << sized(0, 2);
        QTest::newRow("zero height") << sized(2, 0);
        // The 4096 row passes the size limit the 4097 rows cross. It is still refused because
        // every frame carries only a 2-by-2 picture's bits.
        QTest::newRow("largest frames, short bits") << sized(4096, -4096);
        // A height of 3 asks for three rows while each frame stores two.
        QTest::newRow("frames shorter than the header says") << sized(2, 3);
    }
    void refusesWhatItCannotPlay() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!readAviClip(bytes));
    }

    // Frames are read up to the point where the movie list stops making sense
    // and down to 16 nested lists; what lies past either is left out.
    void keepsTheFramesItCanReach_data() {
        QTest::addColumn<QByteArray>("moreMovie");
        QTest::addColumn<int>("frames");
        const QByteArray frame = thirdFrame();
        QTest::newRow("frame in a list") << nestedLists(1, frame) << 3;
        QTest::newRow("frame 16 lists deep") << nestedLists(16, frame) << 3;
        // One list deeper than the 16 that are followed, so the third frame is left out and the
        // first two remain.
        QTest::newRow("frame 17 lists deep") << nestedLists(17, frame) << 2;
        // Very deep nesting still leaves the two frames before it readable.
        QTest::newRow("80,000 nested lists") << nestedLists(80000, frame) << 2;
        // A frame chunk whose size runs past the end is dropped, even though 16 bits follow it.
        QTest::newRow("frame size past the end")
            << "00db" + little32(0x7ffffff0) + frame.sliced(8) << 2;
        QTest::newRow("frame size of 4 GB") << "00db" + little32(0xffffffff) + frame.sliced(8) << 2;
        // Only 4 of a 2-by-2 frame's 16 bytes, so the chunk is not a frame.
        QTest::newRow("short frame") << chunk("00db", frame.sliced(8, 4)) << 2;
    }
    void keepsTheFramesItCanReach() {
        QFETCH(QByteArray, moreMovie);
        QFETCH(int, frames);
        const std::optional<AviClip> clip = readAviClip(handMadeClip({}, 2, moreMovie));
        QVERIFY(clip);
        QCOMPARE(clip->frames.size(), frames);
        // Blue holds the frame index, so frames must come out in file order, the reached third
        // frame included.
        for (int index = 0; index < frames; ++index)
            QCOMPARE(qBlue(clip->frames.at(index).pixel(0, 0)), index);
    }

    void loopsOverTheChosenFrames() {
        ClipPlayer player;
        player.resize(48, 48);
        player.setFileName(QStringLiteral(TALLIMO_DATA_FOLDER "/update.avi"));
        QCOMPARE(player.frameCount(), 48);
        player.play(1, 45);
        QVERIFY(player.isPlaying());
        QCOMPARE(player.currentFrame(), 1);
        // 44 steps from frame 1 reach 45, the last chosen frame. The next step wraps to 1, the
        // first chosen frame, not 0.
        for (int step = 0; step < 44; ++step)
            player.nextFrame();
        QCOMPARE(player.currentFrame(), 45);
        player.nextFrame();
        QCOMPARE(player.currentFrame(), 1);
        player.stop();
        QVERIFY(!player.isPlaying());
        QCOMPARE(player.currentFrame(), 1);
        // The same corner colour the shipped clip's first frame has, so stop leaves the chosen
        // first frame drawn.
        QCOMPARE(player.grab().toImage().pixel(0, 0), qRgb(236, 233, 216));
    }

    void leavesTheAreaEmptyWithoutAClip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("unreadable") << QByteArray("RIFF....AVI junk");
        QTest::newRow("height INT_MIN") << handMadeClip({.height = INT_MIN}, 2);
    }
    void leavesTheAreaEmptyWithoutAClip() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        const QString path = folder.filePath("update.avi");
        // For the "missing" row no file is written at all.
        if (!bytes.isEmpty())
            writeFile(path, bytes);
        QWidget parent;
        // A colour no clip frame is expected to show: if the player drew anything at (10, 10), the
        // grabbed pixel would differ.
        parent.setStyleSheet(QStringLiteral("background: rgb(1, 2, 3)"));
        parent.resize(48, 48);
        ClipPlayer player(&parent);
        player.resize(48, 48);
        player.setFileName(path);
        player.play(1, 45);
        QVERIFY(!player.isPlaying());
        QCOMPARE(player.currentFrame(), 0);
        QCOMPARE(parent.grab().toImage().pixel(10, 10), qRgb(1, 2, 3));
    }
};

TALLIMO_TEST(ClipPlayerTest)
#include "clip_player_test.moc"
