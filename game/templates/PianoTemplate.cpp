// "GamePlay/Piano": the piano mode's play field.
//
//   lanes      x -1.25, 0, 1.25, notes starting at y +5 (20 grid steps of 0.4
//              units above the keys)
//   keys       on the catch line y -3: a box trigger on the layer "KeyBoard"
//              each, the pressed look under the idle one
//   touch pad  centred on the catch line: parent of the key, line and miss
//              effects; the hit line at world y -2.5, the key tops
//   death zone below the keys: unhandled notes are misses there, hit notes
//              go back to the pool
//   character  beside the lanes, dancing on hits

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scenes/Prefabs.h"
#include "engine/skeleton/WorldSkeleton.h"
#include "game/core/Const.h"
#include "game/rhythm/CheckDeath.h"
#include "game/rhythm/KeyBoard.h"
#include "game/rhythm/LoadSongData.h"
#include "game/rhythm/NoteContain.h"
#include "game/rhythm/Piano.h"
#include "game/rhythm/SpawnNote.h"
#include "game/screens/VFX.h"
#include "game/templates/TemplateBuild.h"

namespace Game {

namespace {

using TemplateBuild::Child;
using TemplateBuild::Trigger;

constexpr float kCatchLineY = -3.0f;
constexpr float kLaneStartY = 5.0f;
constexpr float kLaneX[] = {-1.25f, 0.0f, 1.25f};
constexpr float kDivideScale = 250.0f;
constexpr float kDeathZoneY = -4.2f;
// A key: the sprite of 2 x 3 units scaled to 1.2 x 1.2, its trigger as large.
constexpr float kKeySize = 1.2f;
const engine::Vector3 kKeySpriteScale(0.6f, 0.4f, 1.0f);

engine::SpriteRenderer* KeyLook(const char* name, const char* frame, engine::Transform* key, int order) {
    engine::GameObject* look = Child(name, key, engine::Vector3(0.0f, 0.0f, 0.0f));
    look->transform()->SetLocalScale(kKeySpriteScale);
    auto* renderer = look->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(TemplateBuild::GameplaySprite(frame));
    renderer->SetSortingLayerName("Gameplay");
    renderer->SetSortingOrder(order);
    return renderer;
}

void BuildKeys(Piano* mode, engine::Transform* root) {
    const int keyLayer = engine::LayerMask::NameToLayer(Const::Layer::KeyBoard);
    for (size_t lane = 0; lane < std::size(kLaneX); ++lane) {
        engine::GameObject* keyObject =
            Child("KeyBoard" + std::to_string(lane), root, engine::Vector3(kLaneX[lane], kCatchLineY, 0.0f));
        keyObject->SetLayer(keyLayer);
        auto* key = keyObject->AddComponent<KeyBoard>();
        key->collider2D = Trigger(keyObject, engine::Vector2(kKeySize, kKeySize));
        KeyLook("Pressed", "piano_key_pressed", keyObject->transform(), 2);
        key->sprKeyBoard = KeyLook("Idle", "piano_key_idle", keyObject->transform(), 3);
        key->index = static_cast<int>(lane);
        mode->keyBoards.push_back(key);
    }
}

void BuildCharacter(Piano* mode, engine::Transform* root) {
    engine::GameObject* character = Child("Character", root, engine::Vector3(0.0f, 2.2f, 0.0f));
    auto* skel = character->AddComponent<engine::WorldSkeleton>();
    skel->SetSkeletonDataPath("Skeletons/char");
    skel->SetInitialSkinName(std::string(Const::KeyData::BaseSkins));
    skel->SetStartingAnimation("idle_1");
    skel->SetSortingLayerName("Gameplay");
    skel->SetSortingOrder(0);
    mode->skel = skel;
}

void BuildLanes(Piano* mode, engine::Transform* root) {
    engine::GameObject* container = Child("NoteContain", root, engine::Vector3(0.0f, 0.0f, 0.0f));
    auto* contain = container->AddComponent<NoteContain>();

    engine::GameObject* spawnerObject = Child("SpawnNote", root, engine::Vector3(0.0f, 0.0f, 0.0f));
    auto* spawner = spawnerObject->AddComponent<SpawnNote>();
    spawner->gameMode = GameMode::Piano;
    spawner->songData = spawnerObject->AddComponent<LoadSongData>();
    if (engine::GameObject* note = engine::Resources::Load<engine::GameObject>("Notes/NotePiano"))
        spawner->notePrefab = note->GetComponent<BaseNote>();
    for (float x : kLaneX) spawner->LanePos.emplace_back(x, kLaneStartY, 0.0f);
    spawner->divideScale = kDivideScale;
    spawner->NoteContain = contain;
    mode->spawnNote = spawner;

    engine::GameObject* deathZone = Child("DeathZone", root, engine::Vector3(0.0f, kDeathZoneY, 0.0f));
    Trigger(deathZone, engine::Vector2(6.0f, 0.5f));
    deathZone->AddComponent<CheckDeath>();
}

void BuildTouchPad(Piano* mode, engine::Transform* root) {
    engine::GameObject* pad = Child("TouchPad", root, engine::Vector3(0.0f, kCatchLineY, 0.0f));
    mode->TouchPad = pad->transform();
    mode->line = kCatchLineY + kKeySize / 2.0f;
    mode->lanepos.assign(std::begin(kLaneX), std::end(kLaneX));
    mode->vfxKeyBoard = TemplateBuild::Burst("KeyEffect", root, 12)->AddComponent<VFX>();
    mode->vfxLine = TemplateBuild::Burst("LineEffect", root, 6)->AddComponent<VFX>();
    mode->vfxMissNote = TemplateBuild::Burst("MissEffect", root, 8)->AddComponent<VFX>();
}

engine::GameObject* BuildPiano() {
    engine::GameObject* root = engine::GameObject::Create("Piano");
    auto* mode = root->AddComponent<Piano>();
    BuildCharacter(mode, root->transform());
    BuildLanes(mode, root->transform());
    BuildKeys(mode, root->transform());
    BuildTouchPad(mode, root->transform());
    return root;
}

} // namespace

ENGINE_PREFAB("GamePlay/Piano", BuildPiano);

} // namespace Game
