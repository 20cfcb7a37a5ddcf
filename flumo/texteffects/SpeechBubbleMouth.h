#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "flumo/texteffects/SpeechBubble.h"

namespace Flumo {

// Shows a mouth picture briefly on every vowel a speech bubble types; each
// vowel restarts the timers, so the mouth closes shortly after the last one.
// Open, the mouth has the scale its object had when created (openScale);
// closed, closedScale.
class SpeechBubbleMouth : public engine::Behaviour {
    ENGINE_OBJECT(SpeechBubbleMouth, engine::Behaviour, "Flumo", 0)

public:
    SpeechBubbleMouth() = default;
    SpeechBubbleMouth(const SpeechBubbleMouth& other) = default;

    engine::Ref<SpeechBubble> speechBubble;
    engine::Vector3 closedScale = engine::Vector3(0.0f, 0.0f, 0.0f);
    float openSpeed = 0.025f;
    // Seconds from closing to hiding.
    float closeSpeed = 0.02f;
    // Seconds the mouth stays open after a vowel.
    float closeDelay = 0.05f;
    // Hidden while the mouth shows (a closed-mouth picture, say).
    engine::Ref<engine::GameObject> hideOnOpen;
    engine::Vector3 openScale = engine::Vector3(1.0f, 1.0f, 1.0f);
    // Draws the open mouth; the sprite renderer on the same object when not configured.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    // Reached by delayed calls by name.
    void OpenMouth();
    void CloseMouth();
    void AfterClose();

protected:
    void Awake() override;
};

} // namespace Flumo
