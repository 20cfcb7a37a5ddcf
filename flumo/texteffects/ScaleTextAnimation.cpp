/*
 * Each frame hands AnimateLinkQuads a callback that scales a character's four corners about their
 * midpoint; without a label nothing runs.
 */
#include "flumo/texteffects/ScaleTextAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "flumo/texteffects/LinkCharacters.h"
#include "flumo/texteffects/TextEffectsTexts.h"

namespace Flumo {

void ScaleTextAnimation::Awake() {
    if (!textMesh) textMesh = gameObject()->GetComponent<engine::RichTextLabel>();
}

void ScaleTextAnimation::Update() {
    engine::RichTextLabel* label = textMesh.Get();
    if (!label) return;
    textInfo = &label->textInfo();
    const float clock = engine::Time::time();
    TextEffects::AnimateLinkQuads(*label, Texts::kScaleLinkId, animateCharFlags.get(), [&](engine::Vector3* quad, int i) {
        const engine::Vector3 centre = (quad[0] + quad[2]) * 0.5f;
        // With the default amplitude of 0.5 the factor swings between 0.5 and 1.5. An amplitude
        // above 1 makes it negative at times, which turns the glyph over through its centre.
        const float s = scaleAmplitude * std::sin(clock * frequency + static_cast<float>(i)) + 1.0f;
        for (int corner = 0; corner < 4; ++corner) quad[corner] = centre + (quad[corner] - centre) * s;
    });
}

} // namespace Flumo
