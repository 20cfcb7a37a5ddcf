#include "game/rhythm/BaseNote.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "framework/kernel/Main.h"
#include "framework/services/pooling/PoolManager.h"
#include "game/core/GameManager.h"

namespace Game {

namespace {

// Chart ticks of one grid step: longer notes show a trail, scaled per three steps.
constexpr float kTrailFromLen = 100.0f;
constexpr float kTrailLenPerUnitScale = 300.0f;

void SetMaskInteraction(const engine::Ref<engine::SpriteRenderer>& renderer, engine::SpriteMaskInteraction mode) {
    if (engine::SpriteRenderer* live = renderer.Get()) live->SetMaskInteraction(mode);
}

} // namespace

void BaseNote::ResetNote(int type, const note& data) {
    noteData = data;
    noteType = static_cast<NoteType>(type);
    IsCollision = false;
    if (engine::SpriteRenderer* trail = sprNoteTrail.Get()) {
        trail->gameObject()->SetActive(data.len > kTrailFromLen);
        engine::Transform* t = trail->transform();
        t->SetLocalScale(engine::Vector3(t->localScale().x, data.len / kTrailLenPerUnitScale, 0.0f));
    }
    SetMaskInteraction(sprNoteTrail, engine::SpriteMaskInteraction::None);
    SetMaskInteraction(sprNoteIcon, engine::SpriteMaskInteraction::None);
}

void BaseNote::InitNote(int type, const note& data) {
    ResetNote(type, data);
    if (sprNotes.empty()) return;
    const auto variant = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sprNotes.size())));
    if (engine::SpriteRenderer* head = sprNoteIcon.Get()) head->SetSprite(sprNotes[variant]);
    if (engine::SpriteRenderer* trail = sprNoteTrail.Get(); trail && variant < colorTrails.size())
        trail->SetColor(colorTrails[variant]);
}

void BaseNote::Collision() {
    if (IsCollision) return;
    IsCollision = true;
    SetMaskInteraction(sprNoteTrail, engine::SpriteMaskInteraction::VisibleOutsideMask);
    SetMaskInteraction(sprNoteIcon, engine::SpriteMaskInteraction::VisibleOutsideMask);
}

void BaseNote::CollisionExit() { ReturnToPool(); }

void BaseNote::CollisionDeathZone() {
    ReturnToPool();
    if (IsCollision) return;
    IsCollision = true;
    GameManager::Instance()->CheckLose(static_cast<int>(noteType));
}

void BaseNote::ReturnToPool() {
    if (Kivo::PoolManager* pool = Kivo::Main::Pool()) pool->Despawn(this);
}

} // namespace Game
