#include "flumo/texteffects/TextFading.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Flumo {

void TextFading::Awake() {
    _text = gameObject()->GetComponent<engine::UIRichTextLabel>();
    _colorEnd.a = 0.0f;
}

void TextFading::Update() {
    engine::UIRichTextLabel* label = _text.Get();
    if (!label) return;
    // A period of zero (or less) has no phase; hold the start of the pulse
    // rather than writing a colour made of NaNs.
    float x = 0.0f;
    if (_duration > 0.0f) {
        x = std::fmod(engine::Time::time() / _duration, 1.0f);
        if (x < 0.0f) x += 1.0f;
    }
    engine::Color colour;
    if (_fadeOut) {
        const float c = std::clamp(std::sin(x), 0.0f, 1.0f);
        colour = _color + (_colorEnd - _color) * c;
    } else {
        const float c = std::clamp(Parabole(x), 0.0f, 1.0f);
        colour = _colorEnd + (_color - _colorEnd) * c;
    }
    label->SetColor(colour);
}

} // namespace Flumo
