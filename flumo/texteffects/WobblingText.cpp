/*
 * Regenerates the mesh each frame, walks the label's source text and shifts the quad of each
 * character outside a tag before uploading the vertices. The counter k indexes the text
 * information, so it must advance exactly once per such character.
 */
#include "flumo/texteffects/WobblingText.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "flumo/texteffects/LinkCharacters.h"

namespace Flumo {

void WobblingText::Awake() {
    if (!textField) textField = gameObject()->GetOrAddComponent<engine::UIRichTextLabel>();
    baseOffset = engine::Random::Range(0.0f, 0.2f);
}

// Copies only strength and speed; baseOffset stays, so the two labels keep their own phases.
void WobblingText::Clone(const WobblingText& wobble) {
    amount = wobble.amount;
    speed = wobble.speed;
}

void WobblingText::Update() {
    engine::UIRichTextLabel* label = textField.Get();
    if (!label) return;
    label->ForceMeshUpdate();
    engine::TextInfo& info = label->textInfo();
    const float clock = engine::Time::time();

    int k = 0;
    bool inTag = false;
    for (const char byte : label->text()) {
        // One step per code point: continuation bytes of UTF-8 are not characters.
        if ((static_cast<unsigned char>(byte) & 0xC0) == 0x80) continue;
        // An end index of 3 animates characters 0, 1 and 2, and 0 animates none.
        if (_endIndex >= 0 && k >= _endIndex) break;
        if (byte == '<') {
            inTag = true;
            continue;
        }
        if (inTag) {
            if (byte == '>') inTag = false;
            continue;
        }
        if (engine::Vector3* quad = TextEffects::CharacterQuad(info, k)) {
            const float d = amount * std::sin(baseOffset + static_cast<float>(k) * 0.5f + clock * speed);
            // Equal modifiers move the glyph as a whole; a bottomModifier of 0 would pin its lower
            // edge and stretch it.
            quad[0].y += d * bottomModifier;  // bottom-left
            quad[1].y += d * topModifier;     // top-left
            quad[2].y += d * topModifier;     // top-right
            quad[3].y += d * bottomModifier;  // bottom-right
        }
        // Counts characters without a quad too, or the later ones would be matched to the wrong
        // index.
        ++k;
    }
    label->UpdateVertexData();
}

} // namespace Flumo
