#include "framework/presentation/localization/CurrencyUtils.h"

#include "engine/core/Time.h"

namespace Kivo {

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
