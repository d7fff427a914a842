// SPDX-License-Identifier: GPL-3.0-or-later
// The clip reader, fed any bytes, as a replaced or damaged update clip would
// give it.
#include "fuzz/fuzz_support.h"
#include "platform/clip_player.h"

#include <cstddef>
#include <cstdint>
#include <sys/resource.h>

namespace {

// A clip is read in one pass; a larger input only repeats what a smaller one
// tries, and the default clip is under a tenth of this.
constexpr std::size_t largestInput = 4 * 1024 * 1024;

constexpr int largestSide = 4096;
constexpr int longestFrameMilliseconds = 10000;

bool sameClip(const std::optional<AviClip>& first, const std::optional<AviClip>& second) {
    if (first.has_value() != second.has_value())
        return false;
    return !first || (first->frameMilliseconds == second->frameMilliseconds &&
                      first->frames == second->frames);
}

} // namespace

// The stack is cut to a sixteenth of the usual 8 MiB: a reader that went a
// level deeper for every list it met then runs out of it on a clip of a few
// thousand nested lists, which is small enough to keep and to find.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const rlimit smallStack{512 * 1024, 512 * 1024};
    require(setrlimit(RLIMIT_STACK, &smallStack) == 0, "the stack can be made smaller");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > largestInput)
        return 0;
    const QByteArrayView bytes(data, qsizetype(size));
    const std::optional<AviClip> clip = readAviClip(bytes);
    require(sameClip(clip, readAviClip(bytes)), "the same bytes read as the same clip twice");
    if (!clip)
        return 0;
    require(!clip->frames.isEmpty(), "a clip that is read has frames");
    require(clip->frameMilliseconds >= 1 && clip->frameMilliseconds <= longestFrameMilliseconds,
            "a frame shows for 1 ms to 10 s");
    const QSize frameSize = clip->frames.first().size();
    require(frameSize.width() >= 1 && frameSize.width() <= largestSide && frameSize.height() >= 1 &&
                frameSize.height() <= largestSide,
            "a frame's sides are 1 to 4096 pixels");
    // Every pixel takes at least three bytes of the clip, and no two frames
    // are read from the same bytes.
    qint64 pixelBytes = 0;
    for (const QImage& frame : clip->frames) {
        require(frame.size() == frameSize, "every frame of a clip has the same size");
        pixelBytes += qint64(frame.width()) * frame.height() * 3;
    }
    require(pixelBytes <= qint64(size), "the frames are no larger than the clip's bytes allow");
    return 0;
}
