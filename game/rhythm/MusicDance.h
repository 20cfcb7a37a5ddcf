#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/skeleton/WorldSkeleton.h"
#include "game/rhythm/MusicMode.h"

namespace Game {

class SlideUnit;
class SpawnNote;
class UnitCollision;
class VFX;

// The three-lane dance mode: the player drags the dancer under the notes.
// A caught note raises the combo (every NoteToPerfect-th in a row is a
// perfect), a missed one costs a heart; a miss with no heart left ends the
// run and offers the revive.
class MusicDance : public MusicMode {
    ENGINE_OBJECT(MusicDance, MusicMode, "Game", 0)

public:
    MusicDance() = default;
    MusicDance(const MusicDance& other) = default;

    // The dancer's half-width of travel either side of the middle lane.
    static constexpr float kSlideLimit = 1.5f;

    engine::Ref<engine::WorldSkeleton> skel;
    engine::Ref<Game::SpawnNote> spawnNote;
    engine::Ref<Game::SlideUnit> slideUnit;
    engine::Ref<Game::UnitCollision> unitCollision;
    // The hit effect's template.
    engine::Ref<VFX> vfxNote;
    bool isStartGame = false;
    // A revive waits for the tap that resumes play.
    bool isReviveGame = false;
    PartData* _partData = nullptr;
    int currentHeart = 3;
    int Combo = 0;
    int Perfect = 0;

    // ---- the hub's operations ----
    void InitGame() override;
    void EndGame() override;
    void ReviveGame() override;
    void CheckLose(int lane) override;
    void Destroy() override;
    PartData* GetPartData() override { return _partData; }
    RewardGameResult RewardGame(bool isWin) override;

    // ---- the mode's own ----
    void InitBase(PartData* partData, const SongInfor* songInfor, bool isPlayInHome) override;
    void InitChar(PartData* partData);
    void OnStartGame();
    void SlideChar(engine::Vector3 targetPos);
    void PlayVFX(engine::Vector3 pos);
    void IncreaseCombo();
    void ResetCombo();
    void DespawnVFX();

protected:
    void Update() override;
};

} // namespace Game
