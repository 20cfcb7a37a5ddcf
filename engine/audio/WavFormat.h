#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the header of a RIFF/WAVE file of plain PCM tells about its sound.
struct WavInfo {
    int frequency = 0;      // frames per second
    int channels = 0;       // 1 or 2
    int bitsPerSample = 0;  // 8 or 16
    int64_t frames = 0;     // whole frames held by the data chunk
    size_t dataOffset = 0;  // where the samples start in the file
    size_t dataBytes = 0;   // size of the data chunk
};

// Reads the header of a WAV file held in memory. Only what the game ships is
// accepted: uncompressed PCM, 8 or 16 bits, mono or stereo, any rate. Every
// size read from the file is checked against what is really there, so a
// truncated or lying header gives nothing (with the reason in `error`)
// instead of reading past the end.
std::optional<WavInfo> ReadWavHeader(std::string_view bytes, std::string& error);

// The samples of the data chunk that `info` describes, as signed 16-bit
// values, channels interleaved (8-bit samples are widened). `bytes` is the
// file `info` was read from.
std::vector<int16_t> DecodeWavSamples(std::string_view bytes, const WavInfo& info);

} // namespace engine
