#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/text/TextInfo.h"
#include "engine/ui/RichTextLabel.h"

namespace Flumo {

// Scales the characters inside "scale" links of the label around their centres,
// along a sine of the game clock that runs one radian further per character.
// The mesh is regenerated every frame, so the offsets never accumulate.
class ScaleTextAnimation : public engine::Behaviour {
    ENGINE_OBJECT(ScaleTextAnimation, engine::Behaviour, "Flumo", 0)

public:
    ScaleTextAnimation() = default;
    ScaleTextAnimation(const ScaleTextAnimation& other) = default;

    // The animated label; the one on the same object when not configured.
    engine::Ref<engine::RichTextLabel> textMesh;
    float frequency = 5.0f;
    float scaleAmplitude = 0.5f;

    // The label's text information as of this frame.
    engine::Transient<engine::TextInfo*> textInfo;
    // Per character: inside a matching link. Grown only when the text grows.
    engine::Transient<std::vector<bool>> animateCharFlags;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace Flumo
