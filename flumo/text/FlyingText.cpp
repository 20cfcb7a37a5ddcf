/*
 * Moves, fades and shrinks a label every frame until its alpha runs out, then destroys the object.
 * Awake finds the label and its full scale, Init supplies text, speed and length and picks the x
 * to drift to, and Update does the rest.
 */
#include "flumo/text/FlyingText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"

namespace Flumo {

void FlyingText::Awake() {
    if (_captured) return;
    _captured = true;
    if (messess.IsNull()) messess = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    if (engine::Text* label = messess.Get()) {
        const engine::Vector3 scale = label->transform()->localScale();
        startScale = engine::Vector2(scale.x, scale.y);
    }
}

// With messess unset, this has to follow Awake, or there is no label to take the text.
void FlyingText::Init(std::string_view text, float spe, float dur) {
    speed = spe;
    duration = dur;
    if (engine::Text* label = messess.Get()) label->SetText(text);
    randomPosX.x = engine::Random::Range(-1.0f, 1.0f);
}

void FlyingText::Update() {
    if (!(alpha > 0.0f)) {
        if (!gameObject()->IsMarkedForDestroy()) engine::Object::Destroy(gameObject());
        return;
    }
    const float dt = engine::Time::deltaTime();
    engine::Transform* self = transform();
    const engine::Vector3 p = self->position();
    const engine::Vector3 q(randomPosX.x, p.y + speed * dt, p.z);
    const float r = engine::Random::Range(0.5f, 0.9f);
    // Closes half to nine tenths of the gap each frame: 1 unit at r = 0.8 leaves 0.2. The rise is
    // scaled by r as well.
    self->SetPosition(p + (q - p) * r);
    // A zero length would divide by zero; such a label is spent at once.
    alpha -= duration > 0.0f ? dt / duration : alpha;
    if (engine::Text* label = messess.Get()) {
        engine::Color color = label->color();
        color.a = alpha;
        label->SetColor(color);
        // Gives 1 at alpha 1, 0.75 at alpha 0.5 and 0.5 at alpha 0.
        const float k = alpha * 0.5f + 0.5f;
        label->transform()->SetLocalScale(engine::Vector3(k * startScale.x, k * startScale.y, 0.0f));
    }
}

} // namespace Flumo
