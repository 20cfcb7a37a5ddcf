// "GamePlay/MusicDance": the dance mode's world, in units of the main camera
// (orthographic, size 5: y from -5 to 5).
//
//   y +5    lane starts (x -1.25, 0, 1.25): notes appear here
//   |       lanes: 8 units = 20 grid steps of 0.4 (divideScale 250)
//   y -3    catch line: the dancer and its catch zone (trigger + sprite mask)
//   y -4.9  death zone: a note that gets here was missed
//
// The note container sits at the origin and slides down while the song plays.

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/assets/Resources.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scenes/Prefabs.h"
#include "engine/skeleton/WorldSkeleton.h"
#include "game/rhythm/CheckDeath.h"
#include "game/rhythm/LoadSongData.h"
#include "game/rhythm/MusicDance.h"
#include "game/rhythm/NoteContain.h"
#include "game/rhythm/SlideUnit.h"
#include "game/rhythm/SpawnNote.h"
#include "game/rhythm/UnitCollision.h"
#include "game/screens/VFX.h"
#include "game/templates/GameplayBuild.h"

namespace Game {

namespace {

using GameplayBuild::GameplaySprite;
using engine::Vector2;
using engine::Vector3;

constexpr float kCatchLineY = -3.0f;
constexpr float kLaneTopY = 5.0f;
constexpr float kLaneX[] = {-1.25f, 0.0f, 1.25f};
constexpr float kDeathZoneY = -4.9f;
constexpr float kDivideScale = 250.0f;
constexpr float kSlideSpeed = 12.0f;
const Vector2 kCatchZone{1.0f, 0.6f};

engine::GameObject* Child(const char* name, engine::Transform* parent, Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    return object;
}

void Picture(engine::GameObject* object, const char* frame, const char* layer, Vector3 scale = Vector3(1, 1, 1)) {
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(GameplaySprite(frame));
    renderer->SetSortingLayerName(layer);
    object->transform()->SetLocalScale(scale);
}

void BuildTrack(engine::Transform* root) {
    engine::GameObject* lanes = Child("Lanes", root, Vector3());
    const float laneMiddle = (kLaneTopY + kCatchLineY) / 2.0f;
    const float laneStretch = (kLaneTopY - kCatchLineY) / 2.56f;  // the line sprite is 2.56 units tall
    for (size_t k = 0; k < std::size(kLaneX); ++k) {
        engine::GameObject* lane = Child(("Lane" + std::to_string(k + 1)).c_str(), lanes->transform(),
                                         Vector3(kLaneX[k], laneMiddle, 0.0f));
        Picture(lane, "lane_line", "Background", Vector3(1.0f, laneStretch, 1.0f));
    }
    Picture(Child("CatchLine", root, Vector3(0.0f, kCatchLineY, 0.0f)), "hit_line", "Background",
            Vector3(0.8f, 1.0f, 1.0f));
}

// The dancer: the character's rig that slides sideways, and below its feet
// the catch zone that takes in the notes it meets.
void BuildDancer(engine::Transform* root, MusicDance* mode) {
    engine::GameObject* dancer = Child("Dancer", root, Vector3(0.0f, kCatchLineY, 0.0f));
    auto* rig = dancer->AddComponent<engine::WorldSkeleton>();
    rig->SetSkeletonDataPath("Skeletons/char");
    rig->SetSortingLayerName("Gameplay");
    rig->SetSortingOrder(20);
    auto* slide = dancer->AddComponent<SlideUnit>();
    slide->unit = dancer->transform();
    slide->slideSpeed = kSlideSpeed;

    engine::GameObject* zone = Child("CatchZone", dancer->transform(), Vector3());
    auto* trigger = zone->AddComponent<engine::BoxCollider2D>();
    trigger->SetIsTrigger(true);
    auto* catcher = zone->AddComponent<UnitCollision>();
    catcher->skel = rig;
    catcher->musicDance = mode;
    auto* mask = zone->AddComponent<engine::SpriteMask>();
    mask->SetSprite(GameplaySprite("catch_zone_mask"));
    zone->transform()->SetLocalScale(Vector3(kCatchZone.x / 2.56f, kCatchZone.y / 0.64f, 1.0f));
    trigger->SetSize(Vector2(2.56f, 0.64f));  // the mask's own size; the scale fits both to the zone

    mode->skel = rig;
    mode->slideUnit = slide;
    mode->unitCollision = catcher;
}

void BuildSpawner(engine::Transform* root, MusicDance* mode) {
    engine::GameObject* container = Child("NoteContain", root, Vector3());
    auto* contain = container->AddComponent<NoteContain>();

    engine::GameObject* object = Child("SpawnNote", root, Vector3());
    auto* chart = object->AddComponent<LoadSongData>();
    auto* spawner = object->AddComponent<SpawnNote>();
    spawner->gameMode = GameMode::MusicDance;
    spawner->songData = chart;
    spawner->notePrefab = engine::Resources::Load<BaseNote>("GamePlay/Notes/NoteMusicDance");
    for (float x : kLaneX) spawner->LanePos.emplace_back(x, kLaneTopY, 0.0f);
    spawner->divideScale = kDivideScale;
    spawner->NoteContain = contain;
    contain->spawnNote = spawner;
    mode->spawnNote = spawner;
}

void BuildDeathZone(engine::Transform* root) {
    engine::GameObject* zone = Child("DeathZone", root, Vector3(0.0f, kDeathZoneY, 0.0f));
    auto* trigger = zone->AddComponent<engine::BoxCollider2D>();
    trigger->SetIsTrigger(true);
    trigger->SetSize(Vector2(6.0f, 0.2f));
    zone->AddComponent<CheckDeath>();
}

engine::GameObject* BuildMusicDance() {
    engine::GameObject* root = engine::GameObject::Create("MusicDance");
    auto* mode = root->AddComponent<MusicDance>();
    BuildTrack(root->transform());
    BuildDancer(root->transform(), mode);
    BuildSpawner(root->transform(), mode);
    BuildDeathZone(root->transform());
    mode->vfxNote = engine::Resources::Load<VFX>("GamePlay/Effects/HitMusicDance");
    return root;
}

} // namespace

ENGINE_PREFAB("GamePlay/MusicDance", [] { return BuildMusicDance(); });

} // namespace Game
