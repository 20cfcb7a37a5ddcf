/*
 * Each frame hands AnimateLinkQuads a callback that shifts a character's four corners by the same
 * height, so glyphs are not bent; without a label nothing runs.
 */
#include "flumo/texteffects/SineWaveTextAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "flumo/texteffects/LinkCharacters.h"
#include "flumo/texteffects/TextEffectsTexts.h"

namespace Flumo {

void SineWaveTextAnimation::Awake() {
    if (!textMesh) textMesh = gameObject()->GetComponent<engine::RichTextLabel>();
}

void SineWaveTextAnimation::Update() {
    engine::RichTextLabel* label = textMesh.Get();
    if (!label) return;
    textInfo = &label->textInfo();
    const float clock = engine::Time::time();
    TextEffects::AnimateLinkQuads(*label, Texts::kWaveLinkId, animateCharFlags.get(), [&](engine::Vector3* quad, int i) {
        // With the defaults the shift stays between -5 and 5, and a full swing takes 2 pi / 5,
        // about 1.26 seconds.
        const float dy = amplitude * std::sin(clock * frequency + static_cast<float>(i));
        for (int corner = 0; corner < 4; ++corner) quad[corner].y += dy;
    });
}

} // namespace Flumo
