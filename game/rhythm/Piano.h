#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/skeleton/WorldSkeleton.h"
#include "game/rhythm/KeyBoard.h"
#include "game/rhythm/MusicMode.h"
#include "game/rhythm/SpawnNote.h"
#include "game/screens/VFX.h"

namespace Game {

// The three-key piano mode: notes come down three lanes, each ending on a key
// the player holds while a note passes over it. A note that meets a held key
// is a hit; one that reaches the death zone unhit costs a heart. Hearts,
// combo, perfects, revive and pay follow the dance mode.
class Piano : public MusicMode {
    ENGINE_OBJECT(Piano, MusicMode, "Game", 0)

public:
    // Height of the miss effect above a key, in the touch pad's space.
    static constexpr float kMissEffectY = 0.7f;

    Piano() = default;
    Piano(const Piano& other) = default;

    engine::Ref<engine::WorldSkeleton> skel;
    engine::Ref<SpawnNote> spawnNote;
    // Lane order 0, 1, 2.
    std::vector<engine::Ref<KeyBoard>> keyBoards;
    // World y of the hit-line effect.
    float line = 0.0f;
    // Parent of the key, line and miss effects.
    engine::Ref<engine::Transform> TouchPad;
    engine::Ref<VFX> vfxKeyBoard;
    engine::Ref<VFX> vfxMissNote;
    engine::Ref<VFX> vfxLine;
    bool isStartGame = false;
    bool isReviveGame = false;
    // x of each lane in the touch pad's space.
    std::vector<float> lanepos{-1.25f, 0.0f, 1.25f};

    // ---- the mode's operations ----
    void InitGame() override;
    void ReviveGame() override;
    void CheckLose(int lane) override;
    void Destroy() override;
    // The music modes carry no character of their own.
    PartData* GetPartData() override { return nullptr; }
    RewardGameResult RewardGame(bool isWin) override { return PayRun(GameMode::Piano, isWin); }

    // ---- its own ----
    void InitBase(PartData* partData, const SongInfor* song, bool playInHome) override;
    void InitChar(PartData* partData);
    void OnStartGame();
    // The character dances a random win animation of base 0.
    void UpdateAnim();
    // A hit: the combo, a key effect at `pos1` in the touch pad and a line
    // effect at (pos1.x, line) in the world. `pos2` is not used.
    void PlayVFX(engine::Vector3 pos1, engine::Vector3 pos2);

protected:
    void Update() override;

private:
    // An effect from `group` under the touch pad, at `localPosition` there.
    VFX* SpawnEffect(std::string_view group, VFX* prefab, engine::Vector3 localPosition);
};

} // namespace Game
