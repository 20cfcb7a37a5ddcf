#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/text/TextInfo.h"
#include "engine/ui/RichTextLabel.h"

namespace Flumo {

// Bobs the characters inside "wave" links of the label up and down along a
// sine of the game clock that runs one radian further per character.
// The mesh is regenerated every frame, so the offsets never accumulate.
class SineWaveTextAnimation : public engine::Behaviour {
    ENGINE_OBJECT(SineWaveTextAnimation, engine::Behaviour, "Flumo", 0)

public:
    SineWaveTextAnimation() = default;
    SineWaveTextAnimation(const SineWaveTextAnimation& other) = default;

    // The animated label; the one on the same object when not configured.
    engine::Ref<engine::RichTextLabel> textMesh;
    float frequency = 5.0f;
    float amplitude = 5.0f;

    // The label's text information as of this frame.
    engine::Transient<engine::TextInfo*> textInfo;
    // Per character: inside a matching link. Grown only when the text grows.
    engine::Transient<std::vector<bool>> animateCharFlags;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace Flumo
