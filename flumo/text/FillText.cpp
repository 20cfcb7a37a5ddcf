#include "flumo/text/FillText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Flumo {

int FillText::ValueAt(float current, float target, float elapsed, float duration) {
    // A zero or negative length would divide by zero; such a count is complete at once.
    const float ratio = duration > 0.0f ? engine::Mathf::Clamp01(elapsed / duration) : 1.0f;
    const double value = std::nearbyint(static_cast<double>(current) + (static_cast<double>(target) - current) * ratio);
    // Amounts beyond an int show its nearest end; a NaN amount shows 0.
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

void FillText::FillFloatText(engine::Text* textFill, float current, float target, float delay, float timeFill,
                             std::function<void()> onCompleted) {
    this->timeFill = timeFill;
    StartCoroutine(FillTextTo(engine::Ref<engine::Text>(textFill), engine::Ref<engine::UIRichTextLabel>(), current,
                              target, delay, timeFill, std::move(onCompleted)));
}

void FillText::FillFloatText(engine::UIRichTextLabel* textFill, float current, float target, float delay,
                             float timeFill, std::function<void()> onCompleted) {
    this->timeFill = timeFill;
    StartCoroutine(FillTextTo(engine::Ref<engine::Text>(), engine::Ref<engine::UIRichTextLabel>(textFill), current,
                              target, delay, timeFill, std::move(onCompleted)));
}

engine::Routine FillText::FillTextTo(engine::Ref<engine::Text> text, engine::Ref<engine::UIRichTextLabel> rich,
                                     float current, float target, float delay, float callTimeFill,
                                     std::function<void()> onCompleted) {
    co_yield engine::WaitForSeconds(delay);
    onStartFill.Invoke();
    float elapsed = 0.0f;
    while (true) {
        const std::string value = std::to_string(ValueAt(current, target, elapsed, callTimeFill));
        // A label destroyed meanwhile is skipped; the count still completes.
        if (engine::Text* label = text.Get()) label->SetText(value);
        if (engine::UIRichTextLabel* label = rich.Get()) label->SetText(value);
        // Each count ends on its own length: a later call with another length
        // must not cut this one short or draw it out.
        if (!(elapsed < callTimeFill)) break;
        elapsed += engine::Time::deltaTime();
        co_yield nullptr;
    }
    if (onCompleted) onCompleted();
}

} // namespace Flumo
