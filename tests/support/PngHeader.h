#pragma once

// Rewriting the size a PNG file claims, for tests of the decoders' limits.
// Tests only.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

inline std::uint32_t Crc32(const std::uint8_t* data, size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void PutBigEndian32(std::vector<std::uint8_t>& bytes, size_t at, std::uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// A real PNG whose header is rewritten to claim another size (its CRC fixed up).
inline std::vector<std::uint8_t> WithClaimedSize(std::vector<std::uint8_t> png, std::uint32_t width, std::uint32_t height) {
    PutBigEndian32(png, 16, width);
    PutBigEndian32(png, 20, height);
    PutBigEndian32(png, 29, Crc32(png.data() + 12, 17));
    return png;
}

} // namespace testsupport
