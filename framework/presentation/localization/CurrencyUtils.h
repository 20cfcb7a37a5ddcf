#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Mathf.h"
#include "engine/text/Format.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text.h"

namespace Kivo {

// Short texts for large amounts ("1.5K", "2.3M") and count-ups of a label
// from one amount to another. The count-ups are routines for the caller to
// start on a host component; they advance once per frame in scaled time and
// stop with their host.
class CurrencyUtils {
public:
    // Magnitude names by power of a thousand. Kept for callers that build
    // their own texts; the formatting below uses its own suffixes.
    static const std::array<std::string, 41>& Suffixes();

    // Below 1000 the plain number; then thousands "K", millions "M" and
    // billions "B" with one optional decimal ("0.#").
    static std::string FormatCurrency(int number);
    // Below 100 000 the number's default text; then "K", "M" and "B" with
    // the quotient's default text.
    static std::string FormatCurrency(float number);
    // From a thousand up: "K", "M", "B", "T", "Q" and "E" (1e18) with the
    // quotient written by `format`; below, the number's default text.
    template <class T>
        requires std::is_arithmetic_v<T>
    static std::string FormatCurrency(T number, std::string_view format = "0.00") {
        return FormatScaled(static_cast<double>(number), format);
    }

    // a + (b - a) * t with t clamped to [0, 1], `b` itself from t = 1 on:
    // for int rounded to the nearest (halves to even), for 64-bit integers
    // truncated toward zero, both worked out exactly, so every amount between
    // the two is reachable and the result never leaves [a, b]. Other types are
    // a programming error (std::invalid_argument).
    template <class T>
    static T LerpValue(T a, T b, float t) {
        if constexpr (std::is_same_v<T, int>) {
            return static_cast<int>(LerpInteger(a, b, t, Rounding::NearestEven));
        } else if constexpr (std::is_same_v<T, float>) {
            t = engine::Mathf::Clamp01(t);
            return a + (b - a) * t;
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            return LerpInteger(a, b, t, Rounding::TowardZero);
        } else {
            throw std::invalid_argument("Unsupported type for LerpValue");
        }
    }

    // Waits `delay` seconds, then calls updateText with the elapsed time
    // once per frame until it has been called with at least `time`, then
    // calls onCompleted (when given).
    static engine::Routine FillTextTo(std::function<void(float)> updateText, float delay, float time,
                                      std::function<void()> onCompleted);

    // Counts the label from `current` to `target` over `time` seconds after
    // `delay`; it ends on the text of `target`. A time of 0 or less shows
    // the target at once. A label destroyed meanwhile is skipped.
    template <class T>
    static engine::Routine FillCurrencyText(engine::RichTextLabel* text, T current, T target,
                                            std::string format = "0.00", float delay = 0.0f, float time = 1.0f,
                                            std::function<void()> onCompleted = nullptr) {
        engine::Ref<engine::RichTextLabel> label(text);
        return FillTextTo(
            [label, current, target, format, time](float elapsed) {
                if (engine::RichTextLabel* live = label.Get())
                    live->SetText(FormatCurrency<T>(LerpValue<T>(current, target, Progress(elapsed, time)), format));
            },
            delay, time, std::move(onCompleted));
    }
    template <class T>
    static engine::Routine FillCurrencyText(engine::Text* text, T current, T target, std::string format = "0.00",
                                            float delay = 0.0f, float time = 1.0f,
                                            std::function<void()> onCompleted = nullptr) {
        engine::Ref<engine::Text> label(text);
        return FillTextTo(
            [label, current, target, format, time](float elapsed) {
                if (engine::Text* live = label.Get())
                    live->SetText(FormatCurrency<T>(LerpValue<T>(current, target, Progress(elapsed, time)), format));
            },
            delay, time, std::move(onCompleted));
    }

private:
    enum class Rounding { NearestEven, TowardZero };
    static std::int64_t LerpInteger(std::int64_t a, std::int64_t b, float t, Rounding rounding);
    static std::string FormatScaled(double x, std::string_view format);
    // elapsed / time, or the end for a time that is not positive.
    static float Progress(float elapsed, float time) { return time > 0.0f ? elapsed / time : 1.0f; }
};

} // namespace Kivo
