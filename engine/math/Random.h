#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The engine's global random generator (xorshift128). Main thread only: it
// is not locked. Every runtime reset reseeds it with kDefaultSeed, so test
// runs are repeatable; InitState picks another sequence.
class Random {
public:
    static constexpr int kDefaultSeed = 0x5EED;

    // The generator's whole state, to save and restore a sequence.
    struct State {
        std::uint32_t s0 = 0;
        std::uint32_t s1 = 0;
        std::uint32_t s2 = 0;
        std::uint32_t s3 = 0;
        friend constexpr bool operator==(const State&, const State&) = default;
    };

    static void InitState(int seed);
    static State state();
    // An all-zero state would stick at zero; it is replaced by the default seed's state.
    static void SetState(const State& state);

    // Uniform in [0, 1], both ends reachable.
    static float Value();
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform between the two bounds, both reachable (in either order).
    static float Range(float minInclusive, float maxInclusive);

    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
    static Quaternion rotationUniform();

    // Opaque colour from hue, saturation and value drawn inside the given
    // ranges (each 0..1 when not given), and alpha inside its range.
    static Color ColorHSV();
    static Color ColorHSV(float hueMin, float hueMax);
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax);
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                          float valueMax);
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                          float valueMax, float alphaMin, float alphaMax);

private:
    static std::uint32_t NextUInt();
};

} // namespace engine
