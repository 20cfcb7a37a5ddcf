/*
 * Implements a per-object xorshift128+ generator. A seed is spread over two 64-bit words, and each
 * public method then takes high bits, or whole words for bytes, from NextUInt64. The only state
 * shared between objects is the counter that separates unseeded ones.
 */
#include "engine/math/SystemRandom.h"

#include <atomic>
#include <chrono>
#include <climits>
#include <stdexcept>

namespace engine {

namespace {

// Atomic so that objects can be constructed on several threads at once; relaxed order is enough
// because only distinct values matter.
std::atomic<std::uint64_t> g_unseededCount{0};

// One step of a 64-bit mixing sequence, used to spread a seed over the state.
std::uint64_t SplitMix(std::uint64_t& x) {
    // Advances the caller's variable, so successive calls give different words.
    x += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

SystemRandom::SystemRandom() {
    const auto ticks = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    const std::uint64_t count = g_unseededCount.fetch_add(1, std::memory_order_relaxed);
    // The multiplier is odd, so different counts give different products modulo 2^64, and equal
    // clock readings still give different seeds.
    Seed(ticks ^ (count * 0xD1B54A32D192ED03ull));
}

// Goes through uint32_t so a negative seed is not sign-extended: -1 becomes 0xFFFFFFFF.
SystemRandom::SystemRandom(int seed) { Seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed))); }

void SystemRandom::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    _s0 = SplitMix(x);
    _s1 = SplitMix(x);
    if (_s0 == 0 && _s1 == 0) _s1 = 1;  // the all-zero state would never leave zero
}

std::uint64_t SystemRandom::NextUInt64() {
    // xorshift128+
    std::uint64_t a = _s0;
    const std::uint64_t b = _s1;
    _s0 = b;
    a ^= a << 23;
    _s1 = a ^ b ^ (a >> 17) ^ (b >> 26);
    return _s1 + b;
}

std::uint64_t SystemRandom::Below(std::uint64_t span) {
    // The high 32 bits scaled onto the span.
    return ((NextUInt64() >> 32) * span) >> 32;
}

int SystemRandom::Next() { return static_cast<int>(Below(static_cast<std::uint64_t>(INT_MAX))); }

int SystemRandom::Next(int maxExclusive) {
    if (maxExclusive < 0) throw std::out_of_range("SystemRandom::Next: maxExclusive must not be negative");
    return static_cast<int>(Below(static_cast<std::uint64_t>(maxExclusive)));
}

int SystemRandom::Next(int minInclusive, int maxExclusive) {
    if (minInclusive > maxExclusive) {
        throw std::out_of_range("SystemRandom::Next: minInclusive must not exceed maxExclusive");
    }
    // Subtracting in 64 bits keeps the full int range from overflowing.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(Below(span)));
}

// 53 bits fit a double exactly, so the largest result is 1 - 2^-53 and rounding cannot reach 1.
// NextSingle does the same with 24 bits.
double SystemRandom::NextDouble() { return static_cast<double>(NextUInt64() >> 11) * 0x1.0p-53; }

float SystemRandom::NextSingle() { return static_cast<float>(NextUInt64() >> 40) * 0x1.0p-24f; }

void SystemRandom::NextBytes(std::span<std::uint8_t> buffer) {
    std::size_t i = 0;
    while (i < buffer.size()) {
        std::uint64_t bits = NextUInt64();
        // Low byte first on any machine. Leftover bytes are dropped: 10 bytes take two draws and
        // discard six bytes.
        for (int k = 0; k < 8 && i < buffer.size(); ++k, ++i) {
            buffer[i] = static_cast<std::uint8_t>(bits);
            bits >>= 8;
        }
    }
}

} // namespace engine
