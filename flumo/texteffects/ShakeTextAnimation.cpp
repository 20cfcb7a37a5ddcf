/*
 * Regenerates the label's mesh each frame, flags the characters of matching links, moves each
 * flagged quad by a random offset and uploads the vertices. The frames share currentShakeAmount:
 * Awake and TextWriterDelta fill it, and Update lowers it after drawing.
 */
#include "flumo/texteffects/ShakeTextAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "flumo/texteffects/LinkCharacters.h"
#include "flumo/texteffects/TextEffectsTexts.h"

namespace Flumo {

void ShakeTextAnimation::Awake() {
    if (!textMesh) textMesh = gameObject()->GetComponent<engine::RichTextLabel>();
    currentShakeAmount = maxShakeAmount;
}

void ShakeTextAnimation::TextWriterDelta(std::string_view chr) {
    if (chr != " ") currentShakeAmount = maxShakeAmount;
}

void ShakeTextAnimation::Update() {
    if (engine::RichTextLabel* label = textMesh.Get()) {
        // Runs even at zero strength: regenerating the mesh is what drops the last offsets and
        // brings the text to rest.
        label->ForceMeshUpdate();
        textInfo = &label->textInfo();
        engine::TextInfo& info = *textInfo.get();
        const int count = TextEffects::CharacterCount(info);
        shakeCharFlags = std::vector<bool>(count, false);
        TextEffects::FlagLinkCharacters(info, Texts::kShakeLinkId, shakeCharFlags.get());

        const float amount = currentShakeAmount;
        if (count > 0 && amount > 0.0f) {
            for (int i = 0; i < count; ++i) {
                if (!shakeCharFlags.get()[i]) continue;
                engine::Vector3* quad = TextEffects::CharacterQuad(info, i);
                if (!quad) continue;
                // One offset serves all four corners, so the glyph moves without being distorted.
                const engine::Vector2 offset = engine::Random::insideUnitCircle() * amount;
                for (int corner = 0; corner < 4; ++corner) {
                    quad[corner].x += offset.x;
                    quad[corner].y += offset.y;
                }
            }
            label->UpdateVertexData();
        }
    }
    // Decays even without a label. With the defaults, 0.5 is used up in half a second.
    currentShakeAmount = std::max(0.0f, *currentShakeAmount - decayRate * engine::Time::deltaTime());
}

} // namespace Flumo
