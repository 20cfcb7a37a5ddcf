#pragma once

#include <cstdint>
#include <span>

namespace engine {

// A seedable random generator object. Equal seeds give equal sequences;
// different objects never share state. Not locked: one thread per object.
class SystemRandom {
public:
    // Seeded from the clock and a process-wide counter, so two objects made
    // in the same instant still differ.
    SystemRandom();
    explicit SystemRandom(int seed);

    // Uniform in [0, INT_MAX).
    int Next();
    // Uniform in [0, maxExclusive); 0 when maxExclusive is 0. A negative bound
    // is a programming error (std::out_of_range).
    int Next(int maxExclusive);
    // Uniform in [minInclusive, maxExclusive); minInclusive when they are equal.
    // minInclusive > maxExclusive is a programming error (std::out_of_range).
    int Next(int minInclusive, int maxExclusive);
    // Uniform in [0, 1).
    double NextDouble();
    // Uniform in [0, 1).
    float NextSingle();
    void NextBytes(std::span<std::uint8_t> buffer);

private:
    void Seed(std::uint64_t seed);
    std::uint64_t NextUInt64();
    // Uniform in [0, span) for span <= 2^32.
    std::uint64_t Below(std::uint64_t span);

    std::uint64_t _s0 = 0;
    std::uint64_t _s1 = 0;
};

} // namespace engine
