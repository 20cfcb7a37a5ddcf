#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// The next smaller level of a mipmap chain of RGBA8 pixels (rows in any
// order, kept): each side halved, rounded down, at least 1. Every pixel is
// the bilinear sample, edges clamped, at its centre's place in the level
// above, in the 8-bit fixed point of the GPU's sampler: the same bytes its
// linear blit from one level to the next gives (for even sides the average
// of each 2 x 2 block, across then down, each step rounded).
//
// Made on the CPU because the software driver compiles its blit shaders the
// first time it generates mipmaps, which costs more than a whole cold start
// should. `scratch` is reused between calls.
void NextMipLevel(std::span<const std::uint8_t> pixels, int width, int height, std::vector<std::uint8_t>& out,
                  std::vector<std::uint8_t>& scratch);

} // namespace engine
