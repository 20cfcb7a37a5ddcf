#include "flumo/texteffects/ScaleTextAnimation.h"

#include <algorithm>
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
    label->ForceMeshUpdate();
    textInfo = &label->textInfo();
    engine::TextInfo& info = *textInfo.get();
    const int count = TextEffects::CharacterCount(info);

    std::vector<bool>& flags = animateCharFlags.get();
    if (flags.size() < static_cast<size_t>(count)) flags.assign(count, false);
    std::fill(flags.begin(), flags.end(), false);
    TextEffects::FlagLinkCharacters(info, Texts::kScaleLinkId, flags);
    if (count == 0) return;

    const float clock = engine::Time::time();
    for (int i = 0; i < count; ++i) {
        if (!flags[i]) continue;
        engine::Vector3* quad = TextEffects::CharacterQuad(info, i);
        if (!quad) continue;
        const engine::Vector3 centre = (quad[0] + quad[2]) * 0.5f;
        const float s = scaleAmplitude * std::sin(clock * frequency + static_cast<float>(i)) + 1.0f;
        for (int corner = 0; corner < 4; ++corner) quad[corner] = centre + (quad[corner] - centre) * s;
    }
    label->UpdateVertexData();
}

} // namespace Flumo
