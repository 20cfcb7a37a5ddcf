// "GamePlay/MusicDance": the dance mode's play field.
//
//   lanes      x -1.25, 0, 1.25, notes starting at y +5 (20 grid steps of 0.4
//              units above the catch line, the lead-in the sounds use too)
//   catch line y -3: the dancer, its catch trigger and the mask over it
//   death zone below the catch line: unhandled notes are misses there
//   spawner    one grid step (100 ticks) is 0.4 units: divideScale 250
//   hit effect an inactive burst that turns itself off when it ends

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteMask.h"
#include "engine/scenes/Prefabs.h"
#include "engine/skeleton/WorldSkeleton.h"
#include "game/core/Const.h"
#include "game/rhythm/CheckDeath.h"
#include "game/rhythm/LoadSongData.h"
#include "game/rhythm/MusicDance.h"
#include "game/rhythm/NoteContain.h"
#include "game/rhythm/SlideUnit.h"
#include "game/rhythm/SpawnNote.h"
#include "game/rhythm/UnitCollision.h"
#include "game/screens/VFX.h"
#include "game/templates/TemplateBuild.h"

namespace Game {

namespace {

constexpr float kCatchLineY = -3.0f;
constexpr float kLaneStartY = 5.0f;
constexpr float kLaneX[] = {-1.25f, 0.0f, 1.25f};
constexpr float kDivideScale = 250.0f;
constexpr float kSlideSpeed = 20.0f;
constexpr float kDeathZoneY = -4.2f;

using TemplateBuild::Child;
using TemplateBuild::Trigger;

// The dancer on the catch line, its catch zone and the mask that hides the
// notes it has caught.
void BuildDancer(MusicDance* mode, engine::Transform* root) {
    engine::GameObject* dancer = Child("Dancer", root, engine::Vector3(0.0f, kCatchLineY, 0.0f));
    auto* skel = dancer->AddComponent<engine::WorldSkeleton>();
    skel->SetSkeletonDataPath("Skeletons/char");
    skel->SetInitialSkinName(std::string(Const::KeyData::BaseSkins));
    skel->SetStartingAnimation("idle_1");
    skel->SetSortingLayerName("Gameplay");
    skel->SetSortingOrder(5);
    auto* slide = dancer->AddComponent<SlideUnit>();
    slide->unit = dancer->transform();
    slide->slideSpeed = kSlideSpeed;

    engine::GameObject* zone = Child("CatchZone", dancer->transform(), engine::Vector3(0.0f, 0.0f, 0.0f));
    Trigger(zone, engine::Vector2(1.0f, 0.6f));
    auto* catcher = zone->AddComponent<UnitCollision>();
    catcher->skel = skel;
    auto* mask = zone->AddComponent<engine::SpriteMask>();
    mask->SetSprite(TemplateBuild::GameplaySprite("catch_zone_mask"));

    mode->skel = skel;
    mode->slideUnit = slide;
    mode->unitCollision = catcher;
}

void BuildLanes(MusicDance* mode, engine::Transform* root) {
    engine::GameObject* container = Child("NoteContain", root, engine::Vector3(0.0f, 0.0f, 0.0f));
    auto* contain = container->AddComponent<NoteContain>();

    engine::GameObject* spawnerObject = Child("SpawnNote", root, engine::Vector3(0.0f, 0.0f, 0.0f));
    auto* spawner = spawnerObject->AddComponent<SpawnNote>();
    spawner->gameMode = GameMode::MusicDance;
    spawner->songData = spawnerObject->AddComponent<LoadSongData>();
    if (engine::GameObject* note = engine::Resources::Load<engine::GameObject>("Notes/NoteDance"))
        spawner->notePrefab = note->GetComponent<BaseNote>();
    for (float x : kLaneX) spawner->LanePos.emplace_back(x, kLaneStartY, 0.0f);
    spawner->divideScale = kDivideScale;
    spawner->NoteContain = contain;
    mode->spawnNote = spawner;

    engine::GameObject* deathZone = Child("DeathZone", root, engine::Vector3(0.0f, kDeathZoneY, 0.0f));
    Trigger(deathZone, engine::Vector2(6.0f, 0.5f));
    deathZone->AddComponent<CheckDeath>();
}

void BuildHitEffect(MusicDance* mode, engine::Transform* root) {
    mode->vfxNote = TemplateBuild::Burst("HitEffect", root, 12)->AddComponent<VFX>();
}

engine::GameObject* BuildMusicDance() {
    engine::GameObject* root = engine::GameObject::Create("MusicDance");
    auto* mode = root->AddComponent<MusicDance>();
    BuildDancer(mode, root->transform());
    BuildLanes(mode, root->transform());
    BuildHitEffect(mode, root->transform());
    return root;
}

} // namespace

ENGINE_PREFAB("GamePlay/MusicDance", BuildMusicDance);

} // namespace Game
