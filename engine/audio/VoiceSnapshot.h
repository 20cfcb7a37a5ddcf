#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"

namespace engine {

// Keeps the sample buffers an output's mixer points at alive for a while
// after their voice was last listed, so a voice that fades out (or a block
// mixed late on another thread) never reads freed samples. Owned and called
// by the thread that renders; steady use allocates nothing.
class SampleKeeper {
public:
    // `holdTicks`: how long, in the caller's clock, a buffer outlives its last listing.
    explicit SampleKeeper(int64_t holdTicks);

    void Keep(const std::shared_ptr<const AudioSamples>& samples, int64_t now);
    // Lets go of buffers not listed since `now - holdTicks`.
    void Release(int64_t now);
    size_t size() const { return _kept.size(); }

private:
    struct Kept {
        std::shared_ptr<const AudioSamples> samples;
        int64_t lastListed = 0;
    };
    int64_t _holdTicks;
    std::vector<Kept> _kept;
};

// Copies the frame's voices into `out` as mixer voices (start = the engine's
// position), at most out.size() of them: when there are more, the quietest
// are left out. Each copied clip's samples are kept by `keeper`. Returns how
// many were written; `dropped` tells whether any voice was left out.
size_t SnapshotVoices(const std::vector<AudioVoice>& voices, std::span<MixVoice> out, SampleKeeper& keeper,
                      int64_t now, bool& dropped);

} // namespace engine
