#include "game/templates/RhythmFieldBuild.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "game/rhythm/CheckDeath.h"
#include "game/rhythm/LoadSongData.h"
#include "game/rhythm/NoteContain.h"
#include "game/templates/TemplateBuild.h"

namespace Game::RhythmFieldBuild {

namespace {

constexpr float kLaneStartY = 5.0f;
constexpr float kDivideScale = 250.0f;
// Near the bottom of the view: a caught note leaves the catch zone well
// before it, and the revive's rewind, which first dips the notes by a tenth
// of a bar, does not push a note just past the catcher into it.
constexpr float kDeathZoneY = -4.9f;

} // namespace

SpawnNote* Lanes(engine::Transform* root, GameMode mode, std::string_view notePath) {
    using TemplateBuild::Child;
    engine::GameObject* container = Child("NoteContain", root, engine::Vector3(0.0f, 0.0f, 0.0f));
    auto* contain = container->AddComponent<NoteContain>();

    engine::GameObject* spawnerObject = Child("SpawnNote", root, engine::Vector3(0.0f, 0.0f, 0.0f));
    auto* spawner = spawnerObject->AddComponent<SpawnNote>();
    spawner->gameMode = mode;
    spawner->songData = spawnerObject->AddComponent<LoadSongData>();
    if (engine::GameObject* note = engine::Resources::Load<engine::GameObject>(std::string(notePath)))
        spawner->notePrefab = note->GetComponent<BaseNote>();
    for (float x : kLaneX) spawner->LanePos.emplace_back(x, kLaneStartY, 0.0f);
    spawner->divideScale = kDivideScale;
    spawner->NoteContain = contain;

    engine::GameObject* deathZone = Child("DeathZone", root, engine::Vector3(0.0f, kDeathZoneY, 0.0f));
    TemplateBuild::Trigger(deathZone, engine::Vector2(6.0f, 0.2f));
    deathZone->AddComponent<CheckDeath>();
    return spawner;
}

} // namespace Game::RhythmFieldBuild
