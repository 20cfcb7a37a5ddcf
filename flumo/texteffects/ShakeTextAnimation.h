#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/text/TextInfo.h"
#include "engine/ui/RichTextLabel.h"

namespace Flumo {

// Jitters the characters inside "shake" links of the label by a random offset
// per character per frame. The strength starts full and decays to stillness;
// a typewriter can restore it for every character it writes.
class ShakeTextAnimation : public engine::Behaviour {
    ENGINE_OBJECT(ShakeTextAnimation, engine::Behaviour, "Flumo", 0)

public:
    ShakeTextAnimation() = default;
    ShakeTextAnimation(const ShakeTextAnimation& other) = default;

    engine::Ref<engine::RichTextLabel> textMesh;
    float maxShakeAmount = 0.5f;
    // Strength lost per second.
    float decayRate = 1.0f;

    engine::Transient<engine::TextInfo*> textInfo;
    engine::Transient<std::vector<bool>> shakeCharFlags;
    engine::Transient<float> currentShakeAmount;

    // Back to full strength for any written character other than a space.
    void TextWriterDelta(std::string_view chr);

protected:
    void Awake() override;
    void Update() override;
};

} // namespace Flumo
