/*
 * Sets up pooled notes with their chart data, trail and look, and settles each as caught or
 * missed. InitNote stores the data through TakeNote, then picks a random look through ShowLook.
 * IsCollision marks a settled note: Collision sets it on a catch, CollisionDeathZone on a miss,
 * and TakeNote clears it so a reused note can be settled again.
 */
#include "game/rhythm/BaseNote.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "framework/kernel/Main.h"
#include "framework/services/pooling/PoolManager.h"
#include "game/core/GameManager.h"

namespace Game {

namespace {

// A note longer than one grid step has a trail, one unit of trail scale per three steps.
constexpr float kTrailFromTicks = 100.0f;
constexpr float kTicksPerTrailScale = 300.0f;

} // namespace

void BaseNote::TakeNote(int type, const note& data) {
    noteData = data;
    noteType = static_cast<NoteType>(type);
    IsCollision = false;
    if (engine::SpriteRenderer* trail = sprNoteTrail.Get()) {
        trail->gameObject()->SetActive(data.len > kTrailFromTicks);
        engine::Transform* trailTransform = trail->transform();
        const engine::Vector3 scale = trailTransform->localScale();
        // A length of 600 ticks gives a y scale of 600 / 300 = 2. Only x survives from the old
        // scale.
        trailTransform->SetLocalScale(engine::Vector3(scale.x, data.len / kTicksPerTrailScale, 0.0f));
    }
    // Undoes the outside-mask drawing that Collision left on this instance in an earlier use.
    SetMaskInteraction(engine::SpriteMaskInteraction::None);
}

void BaseNote::InitNote(int type, const note& data) {
    TakeNote(type, data);
    if (sprNotes.empty()) return;
    // One index picks both head and trail colour, so colorTrails has to follow the order of
    // sprNotes.
    const int variant = engine::Random::Range(0, static_cast<int>(sprNotes.size()));
    ShowLook(sprNotes[static_cast<size_t>(variant)], variant);
}

void BaseNote::ShowLook(const std::shared_ptr<engine::Sprite>& head, int variant) {
    if (engine::SpriteRenderer* icon = sprNoteIcon.Get()) icon->SetSprite(head);
    if (engine::SpriteRenderer* trail = sprNoteTrail.Get(); trail && variant < static_cast<int>(colorTrails.size()))
        trail->SetColor(colorTrails[static_cast<size_t>(variant)]);
}

void BaseNote::SetMaskInteraction(engine::SpriteMaskInteraction interaction) {
    if (engine::SpriteRenderer* trail = sprNoteTrail.Get()) trail->SetMaskInteraction(interaction);
    if (engine::SpriteRenderer* icon = sprNoteIcon.Get()) icon->SetMaskInteraction(interaction);
}

void BaseNote::Collision() {
    if (IsCollision) return;
    IsCollision = true;
    SetMaskInteraction(engine::SpriteMaskInteraction::VisibleOutsideMask);
}

void BaseNote::CollisionExit() {
    if (Kivo::PoolManager* pool = Kivo::Main::Pool()) pool->Despawn(this);
}

void BaseNote::CollisionDeathZone() {
    CollisionExit();
    // A note caught earlier only goes back to the pool here and costs nothing.
    if (IsCollision) return;
    IsCollision = true;
    GameManager::Instance()->CheckLose(static_cast<int>(noteType));
}

} // namespace Game
