#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/skeleton/WorldSkeleton.h"
#include "game/rhythm/MusicMode.h"
#include "game/rhythm/SlideUnit.h"
#include "game/rhythm/SpawnNote.h"
#include "game/rhythm/UnitCollision.h"
#include "game/screens/VFX.h"

namespace Game {

// The three-lane dance mode: the player drags the dancer under the falling
// notes. A caught note raises the combo, every NoteToPerfect-th hit in a row is
// a perfect, a missed note costs a heart; the fourth miss without a revive
// ends the run.
class MusicDance : public MusicMode {
    ENGINE_OBJECT(MusicDance, MusicMode, "Game", 0)

public:
    // The dancer stays inside the outer lanes.
    static constexpr float kSlideLimit = 1.5f;

    MusicDance() = default;
    MusicDance(const MusicDance& other) = default;

    engine::Ref<engine::WorldSkeleton> skel;
    engine::Ref<SpawnNote> spawnNote;
    engine::Ref<SlideUnit> slideUnit;
    engine::Ref<UnitCollision> unitCollision;
    engine::Ref<VFX> vfxNote;
    bool isStartGame = false;
    bool isReviveGame = false;
    PartData* _partData = nullptr;

    // ---- the mode's operations ----
    void InitGame() override;
    void ReviveGame() override;
    void CheckLose(int lane) override;
    void Destroy() override;
    PartData* GetPartData() override { return _partData; }
    RewardGameResult RewardGame(bool isWin) override;

    // ---- its own ----
    void InitBase(PartData* partData, const SongInfor* song, bool playInHome) override;
    void InitChar(PartData* partData);
    void OnStartGame();
    void SlideChar(engine::Vector3 targetPos);
    void PlayVFX(engine::Vector3 pos);
    void DespawnVFX();

protected:
    void Update() override;
};

} // namespace Game
