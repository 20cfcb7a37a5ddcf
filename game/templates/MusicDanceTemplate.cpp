// "GamePlay/MusicDance": the dance mode's play field.
//
//   lanes, spawner and death zone as RhythmFieldBuild lays them out
//   catch line y -3: the dancer, its catch trigger and the mask over it
//   hit effect an inactive burst that turns itself off when it ends

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteMask.h"
#include "engine/scenes/Prefabs.h"
#include "engine/skeleton/WorldSkeleton.h"
#include "game/core/Const.h"
#include "game/rhythm/MusicDance.h"
#include "game/rhythm/SlideUnit.h"
#include "game/rhythm/SpawnNote.h"
#include "game/rhythm/UnitCollision.h"
#include "game/screens/VFX.h"
#include "game/templates/RhythmFieldBuild.h"
#include "game/templates/TemplateBuild.h"

namespace Game {

namespace {

using RhythmFieldBuild::kCatchLineY;
constexpr float kSlideSpeed = 20.0f;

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

void BuildHitEffect(MusicDance* mode, engine::Transform* root) {
    mode->vfxNote = TemplateBuild::Burst("HitEffect", root, 12)->AddComponent<VFX>();
}

engine::GameObject* BuildMusicDance() {
    engine::GameObject* root = engine::GameObject::Create("MusicDance");
    auto* mode = root->AddComponent<MusicDance>();
    BuildDancer(mode, root->transform());
    mode->spawnNote = RhythmFieldBuild::Lanes(root->transform(), GameMode::MusicDance, "Notes/NoteDance");
    BuildHitEffect(mode, root->transform());
    return root;
}

} // namespace

ENGINE_PREFAB("GamePlay/MusicDance", BuildMusicDance);

} // namespace Game
