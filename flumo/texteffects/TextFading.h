#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/UIRichTextLabel.h"

namespace Flumo {

// Pulses the colour of the label on the same object between two colours once
// per duration of game time: a fade that snaps back at the start of each
// period, or a there-and-back swell.
class TextFading : public engine::Behaviour {
    ENGINE_OBJECT(TextFading, engine::Behaviour, "Flumo", 0)

public:
    TextFading() = default;
    TextFading(const TextFading& other) = default;

    float _duration = 1.0f;
    bool _fadeOut = true;
    engine::Ref<engine::UIRichTextLabel> _text;
    engine::Color _color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    engine::Color _colorEnd = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);

    static float Parabole(float x) { return x * 4.0f - x * 4.0f * x; }

protected:
    void Awake() override;
    void Update() override;
};

} // namespace Flumo
