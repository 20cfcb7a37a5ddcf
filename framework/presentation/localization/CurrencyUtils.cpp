#include "framework/presentation/localization/CurrencyUtils.h"

#include <cmath>

#include "engine/core/Time.h"

namespace Kivo {

namespace {

__extension__ typedef unsigned __int128 WideUnsigned;

// distance * t for 0 < t < 1, exactly: its whole part and where its fraction
// lies. A float is digits * 2^-shift with 24 binary digits, so the product
// needs at most 64 + 24 bits.
struct ScaledDistance {
    std::uint64_t whole = 0;
    bool hasFraction = false;
    int fractionVersusHalf = -1;  // -1 below one half, 0 exactly one half, 1 above
};

ScaledDistance Scale(std::uint64_t distance, float t) {
    int exponent = 0;
    const float mantissa = std::frexp(t, &exponent);  // in [0.5, 1)
    const auto digits = static_cast<std::uint64_t>(std::ldexp(mantissa, 24));
    const int shift = 24 - exponent;  // t < 1: exponent <= 0
    if (shift >= 96) return {0, distance != 0, -1};  // the product is below 2^88: a small fraction only
    const WideUnsigned product = static_cast<WideUnsigned>(distance) * digits;
    const WideUnsigned one = static_cast<WideUnsigned>(1) << shift;
    const WideUnsigned fraction = product & (one - 1);
    const WideUnsigned half = one >> 1;
    return {static_cast<std::uint64_t>(product >> shift), fraction != 0,
            fraction < half ? -1 : (fraction == half ? 0 : 1)};
}

} // namespace

std::int64_t CurrencyUtils::LerpInteger(std::int64_t a, std::int64_t b, float t, Rounding rounding) {
    if (!(t > 0.0f)) return a;  // NaN counts as the start
    if (t >= 1.0f) return b;
    const bool upward = b >= a;
    // The distance in unsigned arithmetic: b - a overflows for amounts of
    // opposite sign far apart.
    const std::uint64_t distance = upward ? static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a)
                                          : static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b);
    const ScaledDistance scaled = Scale(distance, t);
    // base = a +- the whole part lies between a and b; the value is base +- the fraction.
    const std::int64_t step = upward ? 1 : -1;
    const std::uint64_t baseBits = upward ? static_cast<std::uint64_t>(a) + scaled.whole
                                          : static_cast<std::uint64_t>(a) - scaled.whole;
    const auto base = static_cast<std::int64_t>(baseBits);
    if (!scaled.hasFraction) return base;
    if (rounding == Rounding::NearestEven) {
        const bool awayFromBase =
            scaled.fractionVersusHalf > 0 || (scaled.fractionVersusHalf == 0 && (baseBits & 1u) != 0);
        return awayFromBase ? base + step : base;
    }
    // Toward zero: the fraction moves the value off base toward zero only when
    // it points there.
    const bool fractionTowardZero = upward ? base < 0 : base > 0;
    return fractionTowardZero ? base + step : base;
}

const std::array<std::string, 41>& CurrencyUtils::Suffixes() {
    static const std::array<std::string, 41> suffixes = {
        "",    "k",    "M",    "B",    "T",    "Qa",   "Qi",   "Sx",   "Sp",   "Oc",   "No",
        "Dc",  "Ud",   "Dd",   "Td",   "Qad",  "Qid",  "Sxd",  "Spd",  "Od",   "Nd",   "V",
        "Uv",  "Dv",   "Tv",   "Qav",  "Qiv",  "Sxv",  "Spv",  "Ov",   "Nv",   "Tg",   "Utg",
        "Dtg", "Ttg",  "Qatg", "Qitg", "Sxtg", "Sptg", "Otg",  "Ntg"};
    return suffixes;
}

std::string CurrencyUtils::FormatCurrency(int number) {
    const float x = static_cast<float>(number);
    if (number >= 1000000000) return engine::ToText(x / 1000000000.0f, "0.#") + "B";
    if (number >= 1000000) return engine::ToText(x / 1000000.0f, "0.#") + "M";
    if (number >= 1000) return engine::ToText(x / 1000.0f, "0.#") + "K";
    return engine::ToText(number);
}

std::string CurrencyUtils::FormatCurrency(float number) {
    if (number >= 1000000000.0f) return engine::ToText(number / 1000000000.0f) + "B";
    if (number >= 1000000.0f) return engine::ToText(number / 1000000.0f) + "M";
    if (number >= 100000.0f) return engine::ToText(number / 1000.0f) + "K";
    return engine::ToText(number);
}

std::string CurrencyUtils::FormatScaled(double x, std::string_view format) {
    struct Step {
        double size;
        const char* suffix;
    };
    static constexpr Step kSteps[] = {{1e18, "E"}, {1e15, "Q"}, {1e12, "T"}, {1e9, "B"}, {1e6, "M"}, {1e3, "K"}};
    for (const Step& step : kSteps)
        if (x >= step.size) return engine::ToText(x / step.size, format) + step.suffix;
    return engine::ToText(x);
}

engine::Routine CurrencyUtils::FillTextTo(std::function<void(float)> updateText, float delay, float time,
                                          std::function<void()> onCompleted) {
    co_yield engine::WaitForSeconds(delay);
    float elapsed = 0.0f;
    while (true) {
        if (updateText) updateText(elapsed);
        if (elapsed >= time) break;
        elapsed += engine::Time::deltaTime();
        co_yield nullptr;
    }
    if (onCompleted) onCompleted();
}

} // namespace Kivo
