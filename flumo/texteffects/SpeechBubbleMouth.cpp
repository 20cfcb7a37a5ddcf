/*
 * Opens a mouth on a speech bubble's vowel event and closes it through delayed calls. Awake stores
 * the open scale, closes the mouth and subscribes; OpenMouth then schedules CloseMouth, which
 * schedules AfterClose, where the changes made on opening are undone.
 */
#include "flumo/texteffects/SpeechBubbleMouth.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace Flumo {

void SpeechBubbleMouth::Awake() {
    if (!spriteRenderer) spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->SetEnabled(false);
    // Must be read before the next line shrinks the object; it replaces any configured openScale.
    openScale = transform()->localScale();
    transform()->SetLocalScale(closedScale);
    if (SpeechBubble* bubble = speechBubble.Get()) {
        const engine::Ref<SpeechBubbleMouth> self(this);
        bubble->onVocal.Add([self] {
            if (SpeechBubbleMouth* mouth = self.Get()) mouth->OpenMouth();
        });
    }
}

void SpeechBubbleMouth::OpenMouth() {
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->SetEnabled(true);
    transform()->SetLocalScale(openScale);
    // Both pending steps are cancelled, since a leftover AfterClose would shut the mouth early on
    // a new vowel. With the defaults it hides 0.05 + 0.02 = 0.07 seconds after the last vowel.
    CancelInvoke("CloseMouth");
    CancelInvoke("AfterClose");
    Invoke("CloseMouth", closeDelay);
    if (engine::GameObject* hidden = hideOnOpen.Get()) hidden->SetActive(false);
}

void SpeechBubbleMouth::CloseMouth() {
    CancelInvoke("AfterClose");
    Invoke("AfterClose", closeSpeed);
}

void SpeechBubbleMouth::AfterClose() {
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->SetEnabled(false);
    transform()->SetLocalScale(closedScale);
    if (engine::GameObject* hidden = hideOnOpen.Get()) hidden->SetActive(true);
}

} // namespace Flumo

ENGINE_METHOD(Flumo::SpeechBubbleMouth, OpenMouth);
ENGINE_METHOD(Flumo::SpeechBubbleMouth, CloseMouth);
ENGINE_METHOD(Flumo::SpeechBubbleMouth, AfterClose);
