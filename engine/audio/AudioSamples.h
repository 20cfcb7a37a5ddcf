#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The PCM samples of a clip: signed 16-bit, channels interleaved. Built once
// when the clip loads and never changed after, so the mixer of an output
// thread may read it while the engine goes on; it is shared, never copied.
struct AudioSamples {
    std::vector<int16_t> data;
    int channels = 1;
    int frequency = 44100;
    int64_t frames = 0;
};

} // namespace engine
