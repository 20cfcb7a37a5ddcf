/*
 * Writes the streak text when the bonus changes and runs a scale pop as a coroutine. SetValue
 * starts a pop without stopping an older one; the older one finds that _key has moved on and quits
 * when it next resumes.
 */
#include "flumo/text/StreakAnimation.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "flumo/text/TextEffectTexts.h"

namespace Flumo {

void StreakAnimation::SetValue(int initialValue, int newValue) {
    if (newValue == _currentValue) return;
    _currentValue = newValue;
    std::string text = TextEffectTexts::StreakPrefix;
    text += std::to_string(initialValue);
    if (newValue != 0) {
        text += TextEffectTexts::StreakBonusSeparator;
        text += std::to_string(newValue);
    }
    if (engine::UIRichTextLabel* label = _text.Get()) label->SetText(text);
    StartCoroutine(TweenScaleAnimation());
}

void StreakAnimation::SetScale(float scale) {
    if (engine::RectTransform* rt = _rt.Get()) rt->SetLocalScale(engine::Vector3(scale, scale, scale));
}

engine::Routine StreakAnimation::TweenScaleAnimation() {
    *_key = static_cast<std::uint8_t>(*_key + 1);
    const std::uint8_t myKey = *_key;
    float t = 0.0f;
    bool resumed = false;
    while (true) {
        // A newer pop owns the scale.
        if (*_key != myKey) co_return;
        // The clamped step one frame earlier has already reached the end; this writes _endScale
        // itself, free of rounding, and finishes.
        if (resumed && t >= 1.0f) {
            SetScale(_endScale);
            co_return;
        }
        // A zero length would divide by zero; such a pop lands at its end at once.
        t = _duration > 0.0f ? t + engine::Time::unscaledDeltaTime() / _duration : 1.0f;
        // With the default scales, t = 0.5 gives 1.5 - 0.9 * 0.5 = 1.05.
        SetScale(_startScale + (_endScale - _startScale) * engine::Mathf::Clamp01(t));
        resumed = true;
        co_yield nullptr;
    }
}

} // namespace Flumo
