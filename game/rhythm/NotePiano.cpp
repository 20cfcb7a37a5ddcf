#include "game/rhythm/NotePiano.h"

#include <algorithm>

#include "engine/math/Random.h"

namespace Game {

namespace {

constexpr float kTicksPerClass = 100.0f;

} // namespace

int NotePiano::LengthClass(float len, int classCount) {
    if (classCount <= 0) return 0;
    const float clamped = std::clamp(len / kTicksPerClass, 0.0f, static_cast<float>(classCount - 1));
    return static_cast<int>(clamped);
}

void NotePiano::InitNote(int type, const note& data) {
    ResetNote(type, data);
    const int lengthClass = LengthClass(data.len, static_cast<int>(sprNote.size()));
    const int variant = engine::Random::Range(0, 2);
    if (!sprNote.empty()) {
        const Sprite2& heads = sprNote[static_cast<size_t>(lengthClass)];
        if (engine::SpriteRenderer* head = sprNoteIcon.Get()) head->SetSprite(variant == 0 ? heads.Sprite_1 : heads.Sprite_2);
    }
    if (engine::SpriteRenderer* trail = sprNoteTrail.Get(); trail && static_cast<size_t>(variant) < colorTrails.size())
        trail->SetColor(colorTrails[static_cast<size_t>(variant)]);
    engine::BoxCollider2D* box = boxCollider.Get();
    if (!box || colliderSize.empty()) return;
    const size_t sizeClass = std::min(static_cast<size_t>(lengthClass), colliderSize.size() - 1);
    const engine::Vector2 size = colliderSize[sizeClass];
    box->SetSize(size);
    box->SetOffset(engine::Vector2(0.0f, size.y / 2.0f));
}

} // namespace Game
