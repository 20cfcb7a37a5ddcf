// The note templates of the music modes and the dance mode's hit effect:
//
//   "GamePlay/Notes/NoteMusicDance"  head (three variants) over a trail that
//                                    grows upwards, a 0.6 x 0.6 trigger
//   "GamePlay/Notes/NotePiano"       head per length class (two variants each),
//                                    a trigger reaching up over the note's length
//   "GamePlay/Effects/HitMusicDance" a sparkle burst that turns itself off
//
// Every note is tagged "Note" and carries a kinematic body, so it meets the
// catchers and the death zone, which carry none.

#include "game/templates/GameplayBuild.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scenes/Prefabs.h"
#include "game/core/Const.h"
#include "game/rhythm/NotePiano.h"
#include "game/screens/VFX.h"

namespace Game {

namespace {

using GameplayBuild::GameplaySprite;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

const Vector2 kBottomPivot{0.5f, 0.0f};
constexpr int kNoteOrder = 10;

// The note's object: tag, trigger and body.
engine::GameObject* NoteObject(const char* name, Vector2 size) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->SetTag(std::string(Const::Tag::Note));
    auto* box = root->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    root->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    return root;
}

engine::SpriteRenderer* Renderer(const char* name, engine::Transform* parent, std::shared_ptr<engine::Sprite> sprite,
                                 int order) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingLayerName("Gameplay");
    renderer->SetSortingOrder(order);
    return renderer;
}

// The trail starts at the note and grows upwards with its y scale.
engine::SpriteRenderer* Trail(engine::Transform* parent) {
    engine::SpriteRenderer* trail = Renderer("Trail", parent, GameplaySprite("note_trail", kBottomPivot), kNoteOrder - 1);
    trail->gameObject()->SetActive(false);
    return trail;
}

engine::GameObject* BuildDanceNote() {
    engine::GameObject* root = NoteObject("NoteMusicDance", Vector2(0.6f, 0.6f));
    auto* note = root->AddComponent<BaseNote>();
    note->sprNoteTrail = Trail(root->transform());
    note->sprNoteIcon = Renderer("Head", root->transform(), GameplaySprite("note_dance_0"), kNoteOrder);
    note->sprNotes = {GameplaySprite("note_dance_0"), GameplaySprite("note_dance_1"), GameplaySprite("note_dance_2")};
    note->colorTrails = {Color(1.0f, 0.45f, 0.6f, 0.85f), Color(0.4f, 0.75f, 1.0f, 0.85f),
                         Color(1.0f, 0.85f, 0.3f, 0.85f)};
    return root;
}

// Length class c covers notes of c grid steps and a little more; its head
// and trigger stand on the note's origin and reach up over that length.
engine::GameObject* BuildPianoNote() {
    constexpr int kClasses = 4;
    constexpr float kWidth = 1.2f;
    const float heights[kClasses] = {0.8f, 1.8f, 2.8f, 3.8f};
    engine::GameObject* root = NoteObject("NotePiano", Vector2(kWidth, heights[0]));
    auto* note = root->AddComponent<NotePiano>();
    note->sprNoteTrail = Trail(root->transform());
    for (int c = 0; c < kClasses; ++c) {
        const std::string frame = "piano_note_" + std::to_string(c);
        note->sprNote.push_back(
            Sprite2{GameplaySprite(frame + "_a", kBottomPivot), GameplaySprite(frame + "_b", kBottomPivot)});
        note->colliderSize.emplace_back(kWidth, heights[c]);
    }
    note->sprNoteIcon = Renderer("Head", root->transform(), note->sprNote[0].Sprite_1, kNoteOrder);
    note->colorTrails = {Color(0.55f, 0.9f, 1.0f, 0.85f), Color(1.0f, 0.6f, 0.9f, 0.85f)};
    note->boxCollider = root->GetComponent<engine::BoxCollider2D>();
    note->boxCollider->SetOffset(Vector2(0.0f, heights[0] / 2.0f));
    return root;
}

// A short burst that turns its object off when it ends, which hands the
// effect back to its pool.
engine::GameObject* BuildHitEffect() {
    engine::GameObject* root = engine::GameObject::Create("HitMusicDance");
    auto* system = root->AddComponent<engine::ParticleSystem>();
    system->main.duration = 0.4f;
    system->main.loop = false;
    system->main.startLifetime = 0.4f;
    system->main.startSpeed = 3.0f;
    system->main.startSize = 0.3f;
    system->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    system->main.stopAction = engine::ParticleSystemStopAction::Disable;
    system->emission.rateOverTime = 0.0f;
    system->emission.bursts.emplace_back(0.0f, 12);
    system->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    system->shape.radius = 0.2f;
    auto* renderer = root->AddComponent<engine::ParticleSystemRenderer>();
    renderer->SetSortingLayerName("Effects");
    root->AddComponent<VFX>();
    return root;
}

} // namespace

ENGINE_PREFAB("GamePlay/Notes/NoteMusicDance", [] { return BuildDanceNote(); });
ENGINE_PREFAB("GamePlay/Notes/NotePiano", [] { return BuildPianoNote(); });
ENGINE_PREFAB("GamePlay/Effects/HitMusicDance", [] { return BuildHitEffect(); });

} // namespace Game
