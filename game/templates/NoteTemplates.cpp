// The note templates of the music modes ("Notes/..."): a head sprite, a trail
// child that long notes show, and a trigger tagged "Note" on a kinematic body.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteReference.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scenes/Prefabs.h"
#include "game/core/Const.h"
#include "game/rhythm/NotePiano.h"
#include "game/templates/TemplateBuild.h"

namespace Game {

namespace {

using TemplateBuild::GameplaySprite;

constexpr float kDanceNoteSize = 0.6f;
constexpr int kPianoLengthClasses = 4;
// One grid step of the charts is 0.4 units of the lanes.
constexpr float kGridStepUnits = 0.4f;

// The trail frame standing on its foot: scaled by the note's length it
// grows up from the head, along the lane behind it, not below it.
std::shared_ptr<engine::Sprite> FootedTrail() {
    std::shared_ptr<engine::Sprite> frame = GameplaySprite("note_trail");
    if (!frame) return nullptr;
    std::shared_ptr<engine::Sprite> footed = engine::Sprite::Create(frame->texture, frame->rect, engine::Vector2(0.5f, 0.0f),
                                                                    frame->pixelsPerUnit, frame->border);
    footed->name = frame->name;
    return footed;
}

// Head, trail and trigger; `size` is the trigger's box.
template <class Note>
Note* BuildNote(engine::GameObject* root, engine::Vector2 size) {
    root->SetTag(std::string(Const::Tag::Note));
    auto* note = root->AddComponent<Note>();

    engine::GameObject* trail = engine::GameObject::Create("Trail", root->transform());
    auto* trailRenderer = trail->AddComponent<engine::SpriteRenderer>();
    trailRenderer->SetSprite(FootedTrail());
    trailRenderer->SetSortingLayerName("Gameplay");
    trail->SetActive(false);
    note->sprNoteTrail = trailRenderer;

    engine::GameObject* head = engine::GameObject::Create("Head", root->transform());
    auto* headRenderer = head->AddComponent<engine::SpriteRenderer>();
    headRenderer->SetSortingLayerName("Gameplay");
    headRenderer->SetSortingOrder(1);
    note->sprNoteIcon = headRenderer;

    auto* box = root->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    root->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    return note;
}

engine::GameObject* BuildNoteDance() {
    engine::GameObject* root = engine::GameObject::Create("NoteDance");
    auto* note = BuildNote<BaseNote>(root, engine::Vector2(kDanceNoteSize, kDanceNoteSize));
    for (int k = 0; k < 3; ++k) note->sprNotes.push_back(GameplaySprite("note_dance_" + std::to_string(k)));
    note->colorTrails = {engine::Color(1.0f, 0.45f, 0.7f, 1.0f), engine::Color(0.4f, 0.8f, 1.0f, 1.0f),
                         engine::Color(1.0f, 0.85f, 0.3f, 1.0f)};
    return root;
}

engine::GameObject* BuildNotePiano() {
    engine::GameObject* root = engine::GameObject::Create("NotePiano");
    auto* note = BuildNote<NotePiano>(root, engine::Vector2(1.1f, kGridStepUnits));
    note->boxCollider = root->GetComponent<engine::BoxCollider2D>();
    for (int c = 0; c < kPianoLengthClasses; ++c) {
        const std::string stem = "piano_note_" + std::to_string(c);
        note->sprNote.push_back(Sprite2{GameplaySprite(stem + "_a"), GameplaySprite(stem + "_b")});
        // A class-c note lasts up to c + 1 grid steps; its collider covers that from its origin up.
        note->colliderSize.emplace_back(1.1f, kGridStepUnits * static_cast<float>(c + 1));
    }
    note->colorTrails = {engine::Color(0.55f, 0.5f, 1.0f, 1.0f), engine::Color(0.35f, 0.9f, 0.75f, 1.0f)};
    return root;
}

} // namespace

ENGINE_PREFAB("Notes/NoteDance", BuildNoteDance);
ENGINE_PREFAB("Notes/NotePiano", BuildNotePiano);

} // namespace Game
