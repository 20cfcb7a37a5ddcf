/*
 * Parses and decodes WAV data held in memory. ReadWavHeader walks the RIFF chunks, takes the
 * sound's layout from the format chunk and stops at the first data chunk, returning a WavInfo that
 * locates the samples. DecodeWavSamples then trusts that WavInfo without checking bounds again, so
 * it must be given the same bytes the header was read from.
 */
#include "engine/audio/WavFormat.h"

namespace engine {

namespace {

// Builds the value from unsigned bytes, lowest first, so neither the host's byte order nor the
// alignment of the position matters. The caller makes sure that four bytes exist there.
uint32_t ReadU32(std::string_view bytes, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint16_t ReadU16(std::string_view bytes, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint32_t kMaxFrequency = 768000;

} // namespace

std::optional<WavInfo> ReadWavHeader(std::string_view bytes, std::string& error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    // The stored size leaves out the 8 bytes of id and size before it. The sum is 64-bit because a
    // size near the 32-bit limit would otherwise wrap to a small number and pass the checks below.
    const uint64_t riffEnd = uint64_t(ReadU32(bytes, 4)) + 8;
    // The RIFF size counts the form type ("WAVE") at least.
    if (riffEnd < 12) {
        error = "the RIFF size is too small to hold the form type";
        return std::nullopt;
    }
    if (riffEnd > bytes.size()) {
        error = "the file is shorter than its RIFF header says";
        return std::nullopt;
    }
    // Bytes after the RIFF end are ignored, even when the buffer goes on.
    const size_t end = static_cast<size_t>(riffEnd);

    WavInfo info;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= end) {
        const std::string_view id = bytes.substr(at, 4);
        const uint64_t size = ReadU32(bytes, at + 4);
        const size_t body = at + 8;
        // The loop condition guarantees body <= end, so the subtraction cannot wrap; adding size
        // to body instead would need its own overflow check.
        if (size > end - body) {
            error = "the chunk '" + std::string(id) + "' runs past the end of the file";
            return std::nullopt;
        }
        if (id == "fmt ") {
            // The fields read below take up the first 16 bytes; a longer chunk is accepted and its
            // extra bytes are skipped.
            if (size < 16) {
                error = "the format chunk is too short";
                return std::nullopt;
            }
            const uint16_t format = ReadU16(bytes, body);
            const uint16_t channels = ReadU16(bytes, body + 2);
            const uint32_t frequency = ReadU32(bytes, body + 4);
            const uint16_t blockAlign = ReadU16(bytes, body + 12);
            const uint16_t bits = ReadU16(bytes, body + 14);
            if (format != kFormatPcm) {
                error = "only uncompressed PCM is supported";
                return std::nullopt;
            }
            if (channels != 1 && channels != 2) {
                error = "only mono and stereo are supported";
                return std::nullopt;
            }
            if (bits != 8 && bits != 16) {
                error = "only 8 and 16 bits per sample are supported";
                return std::nullopt;
            }
            if (frequency == 0 || frequency > kMaxFrequency) {
                error = "the sample rate is out of range";
                return std::nullopt;
            }
            // 16-bit stereo must give 2 * (16 / 8) = 4. The frame size computed for the data chunk
            // relies on this agreement.
            if (blockAlign != channels * (bits / 8)) {
                error = "the frame size does not match the channels and bits";
                return std::nullopt;
            }
            info.frequency = static_cast<int>(frequency);
            info.channels = channels;
            info.bitsPerSample = bits;
            haveFormat = true;
        } else if (id == "data") {
            // The frame count needs the channels and bits, so the format must be known by now. It
            // also keeps frameBytes from being zero in the division.
            if (!haveFormat) {
                error = "the data chunk comes before the format chunk";
                return std::nullopt;
            }
            const size_t frameBytes = static_cast<size_t>(info.channels) * (info.bitsPerSample / 8);
            info.dataOffset = body;
            info.dataBytes = static_cast<size_t>(size);
            // Integer division drops a partial last frame: 10 bytes of 4-byte frames count as 2
            // frames.
            info.frames = static_cast<int64_t>(info.dataBytes / frameBytes);
            return info;
        }
        // Chunks are padded to an even size.
        const uint64_t next = uint64_t(body) + size + (size & 1);
        // An odd last chunk without its pad byte gives end + 1 here, which ends the search rather
        // than failing as a damaged file.
        if (next > end) break;
        at = static_cast<size_t>(next);
    }
    error = haveFormat ? "there is no data chunk" : "there is no format chunk";
    return std::nullopt;
}

std::vector<int16_t> DecodeWavSamples(std::string_view bytes, const WavInfo& info) {
    // Counted from whole frames, so leftover bytes of a partial frame are never read.
    const size_t count = static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels);
    std::vector<int16_t> samples(count);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data() + info.dataOffset);
    if (info.bitsPerSample == 8) {
        // 8-bit PCM is unsigned around 128.
        for (size_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>((int(data[i]) - 128) * 256);
    } else {
        // Low byte first: the bytes 0x34 0x12 become 0x1234.
        for (size_t i = 0; i < count; ++i)
            samples[i] = static_cast<int16_t>(uint16_t(data[2 * i]) | (uint16_t(data[2 * i + 1]) << 8));
    }
    return samples;
}

} // namespace engine
