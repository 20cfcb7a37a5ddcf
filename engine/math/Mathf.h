/*
 * Stateless scalar helpers: everything is static, and the only value carried between calls is the
 * velocity that SmoothDamp takes by reference. Angle helpers fold a difference with Repeat and
 * then take the short way round, so their results stay close to the starting angle and are not
 * wrapped back into one turn. Integer conversions round in float first and then pass through
 * ToInt, which guards the cast. The list forms of Min and Max share Pick.
 */
#pragma once

#include <climits>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace engine {

// Float maths for scripts: constants, clamping, interpolation, angle helpers
// and rounding. Rounding to an integer is half to even everywhere.
class Mathf {
public:
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive float (a denormal), as the scripts expect.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    // --- clamping -----------------------------------------------------------
    static constexpr float Clamp(float value, float min, float max) {
        // NaN fails both tests and comes back unchanged. The lower bound is tested first, so with
        // swapped bounds Clamp(5, 10, 0) gives 10.
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr float Clamp01(float value) {
        if (value < 0.0f) return 0.0f;
        if (value > 1.0f) return 1.0f;
        return value;
    }

    // --- interpolation ------------------------------------------------------
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    // A t outside 0..1 extrapolates: from 0 to 10, t = 1.5 gives 15. At t = 1 rounding can miss b:
    // with a = 1e8 and b = 1, b - a rounds to -1e8 and the sum is 0.
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static constexpr float InverseLerp(float a, float b, float value) {
        // The test for equal ends avoids dividing by zero. A descending range works too:
        // InverseLerp(10, 0, 4) is -6 / -10 = 0.6.
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    static constexpr float SmoothStep(float from, float to, float t) {
        // Clamp before the cubic, which leaves 0..1 outside that range. The curve 3t^2 - 2t^3 is
        // flat at both ends; t = 0.25 becomes 0.1875 - 0.03125 = 0.15625.
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        // Returning target itself stops overshoot and ends the motion exactly: 0 towards 10 in
        // steps of 3 goes 3, 6, 9, 10. A negative maxDelta never passes this test and moves away
        // from target.
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }

    // --- angles (degrees) ---------------------------------------------------
    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        // From 350 to 10 the raw difference of -340 wraps to 20. From 10 to 350 it is 340, which
        // the next line turns into -20.
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    static float LerpAngle(float a, float b, float t) {
        float delta = Repeat(b - a, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        // The result continues from a without wrapping, so going from 350 to 10 ends at 370.
        return a + delta * Clamp01(t);
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        // Within reach, the caller's own target is returned. A delta exactly equal to maxDelta
        // falls through and gives current + delta, the same direction but perhaps another number:
        // 350 to 10 with a limit of 20 gives 370.
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }

    // Critically damped spring towards target. The time step is explicit: the
    // math module knows no clock. A step of zero or less changes nothing.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime) {
        // Replaces target by the equivalent angle nearest to current, so the spring sees a plain
        // number and takes the short way: 350 to 10 aims at 370.
        target = current + DeltaAngle(current, target);
        return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
    }

    // --- wrapping -----------------------------------------------------------
    // t wrapped into [0, length].
    static float Repeat(float t, float length) {
        // floor rounds downwards, so negative input wraps up: -30 with length 360 gives 330. The
        // clamp removes rounding spill, and length itself can be returned, as when -1e-9 + 360
        // rounds to 360. A zero length gives NaN.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // t bounced between 0 and length.
    static float PingPong(float t, float length) {
        // One full cycle is there and back, hence twice the length. With length 3, t = 4 gives 3 -
        // |4 - 3| = 2.
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }

    // --- comparison ---------------------------------------------------------
    static constexpr bool Approximately(float a, float b) {
        // The tolerance is relative, one millionth of the larger magnitude, with a floor of a few
        // denormals. Near 1000 a gap of 0.0005 passes and 0.002 does not, while against 0
        // practically nothing but 0 passes. NaN, and two equal infinities, compare as different.
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    // --- rounding -----------------------------------------------------------
    // Nearest integer value, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static float Round(float f) {
        // Infinity must leave here, because infinity minus its floor is NaN.
        if (!std::isfinite(f)) return f;
        float r = std::floor(f);
        const float diff = f - r;
        // r is the floor, so a tie moves up only from an odd floor: 3.5 goes from 3 to 4, and -2.5
        // from -3 to -2.
        if (diff > 0.5f || (diff == 0.5f && std::fmod(r, 2.0f) != 0.0f)) r += 1.0f;
        // A zero result keeps the sign of f, so -0.3 gives -0.0.
        return r == 0.0f ? std::copysign(0.0f, f) : r;
    }
    static int RoundToInt(float f) { return ToInt(Round(f)); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Flooring before the cast matters below zero: -1.5 gives -2, where truncation alone gives -1.
    static int FloorToInt(float f) { return ToInt(std::floor(f)); }
    static int CeilToInt(float f) { return ToInt(std::ceil(f)); }

    // --- basic functions ----------------------------------------------------
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    static constexpr int Abs(int value) { return value < 0 ? -value : value; }
    // A comparison with NaN is false, so the second argument wins: Min(NaN, 1) is 1 but Min(1,
    // NaN) is NaN.
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // Over a list; an empty list gives 0.
    static constexpr float Min(std::initializer_list<float> values) { return Pick(values, true); }
    static constexpr int Min(std::initializer_list<int> values) { return Pick(values, true); }
    static constexpr float Max(std::initializer_list<float> values) { return Pick(values, false); }
    static constexpr int Max(std::initializer_list<int> values) { return Pick(values, false); }

    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float p) { return std::log(f) / std::log(p); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // sRGB transfer curves, for colour space conversion.
    static float GammaToLinearSpace(float value);
    static float LinearToGammaSpace(float value);

    // --- powers of two ------------------------------------------------------
    static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    // Smallest power of two >= value; 0 for values <= 0.
    static constexpr int NextPowerOfTwo(int value) {
        if (value <= 0) return 0;
        // Subtracting 1 lets an exact power map to itself: 8 becomes 7, fills to 7 and gives 8,
        // while 9 becomes 8, fills to 15 and gives 16.
        unsigned v = static_cast<unsigned>(value) - 1u;
        // Each shift doubles the run of ones below the top bit, until all lower bits are set and
        // adding 1 carries into the next power.
        v |= v >> 1;
        v |= v >> 2;
        v |= v >> 4;
        v |= v >> 8;
        v |= v >> 16;
        return static_cast<int>(v + 1u);
    }
    // Nearest power of two; ties go to the larger one. 0 for values <= 0.
    static constexpr int ClosestPowerOfTwo(int value) {
        if (value <= 0) return 0;
        // Above 2^30 the next power is 2^31, which an int holds as INT_MIN. Going through unsigned
        // restores the positive value, so the distances below compare correctly.
        const long long next = static_cast<long long>(static_cast<unsigned>(NextPowerOfTwo(value)));
        const long long previous = next >> 1;
        // For 5 the distances are 1 and 3, giving 4; for 6 both are 2, giving 8.
        return static_cast<int>(value - previous < next - value ? previous : next);
    }

    // Smooth 2D gradient noise in [0, 1]; repeats every 256 units.
    static float PerlinNoise(float x, float y);

private:
    // Truncation that never overflows: out-of-range and NaN give INT_MIN,
    // the value the hardware conversion gives.
    static int ToInt(float f) {
        // The negated test also catches NaN. The upper bound is exclusive because INT_MAX has no
        // exact float; the largest float below 2^31 is 2147483520.
        if (!(f >= -2147483648.0f && f < 2147483648.0f)) return INT_MIN;
        return static_cast<int>(f);
    }

    // Starts from the first element, so a NaN there stays the result, while a later NaN loses
    // every comparison and is skipped.
    template <typename T>
    static constexpr T Pick(std::initializer_list<T> values, bool smallest) {
        if (values.size() == 0) return T{};
        T best = *values.begin();
        for (const T v : values) {
            if (smallest ? v < best : v > best) best = v;
        }
        return best;
    }
};

} // namespace engine
