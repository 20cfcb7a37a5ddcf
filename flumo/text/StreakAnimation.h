#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transient.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRichTextLabel.h"

namespace Flumo {

// Shows a multiplier text ("× 3 + 2") and pops its scale, in unscaled time,
// whenever the shown value changes. Only the newest pop writes the scale.
class StreakAnimation : public engine::Behaviour {
    ENGINE_OBJECT(StreakAnimation, engine::Behaviour, "Flumo", 0)

public:
    StreakAnimation() = default;
    StreakAnimation(const StreakAnimation& other) = default;

    engine::Ref<engine::RectTransform> _rt;
    engine::Ref<engine::UIRichTextLabel> _text;
    float _startScale = 1.5f;
    float _endScale = 0.6f;
    float _duration = 0.4f;

    void SetValue(int initialValue, int newValue);

    int currentValue() const { return _currentValue; }
    std::uint8_t key() const { return *_key; }

private:
    engine::Routine TweenScaleAnimation();
    void SetScale(float scale);

    int _currentValue = 0;
    // Generation of the newest pop; wraps from 255 to 0.
    engine::Transient<std::uint8_t> _key;
};

} // namespace Flumo
