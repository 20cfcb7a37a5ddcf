#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/core/GameMode.h"
#include "game/core/IGamePLay.h"

namespace Game {

struct SongInfor;

// What the two music modes share: the song of the run, where it was started
// from, hearts, combo and perfects, the pause switch (the game clock and every
// sound stop together), the end of a lost run and the pay table.
class MusicMode : public engine::Behaviour, public IGamePLay {
    ENGINE_OBJECT(MusicMode, engine::Behaviour, "Game", 0)

public:
    MusicMode() = default;
    MusicMode(const MusicMode& other) = default;

    // The run was started from the mini-game menu (false: it follows a makeover).
    bool isPlayInHome = false;
    const SongInfor* songInfor = nullptr;
    int currentHeart = 3;
    int Combo = 0;
    int Perfect = 0;

    // Keeps the run's song and origin.
    virtual void InitBase(PartData* partData, const SongInfor* song, bool playInHome);

    void InitGame() override {}
    // State Play.
    void StartGame() override;
    // State Pause, time scale 0, every sound paused.
    void PauseGame() override;
    // State Play, time scale 1, every sound resumed.
    void ContinuteGame() override;
    // The lost run: state Over, every sound stopped, the revive offer opens.
    void EndGame() override;
    void ReviveGame() override {}
    void CheckLose(int) override {}
    // Removes the mode's object.
    void Destroy() override;
    PartData* GetPartData() override { return nullptr; }
    RewardGameResult RewardGame(bool) override { return {0, isPlayInHome}; }

    // One more hit in a row: the HUD's combo, and a perfect every NoteToPerfect hits.
    void IncreaseCombo();
    // A miss: the row starts again and the combo text goes.
    void ResetCombo();

protected:
    // The music modes' pay table (f = 5 from the mini-game menu, else 10):
    // win f x hearts + f x perfects + base, score + hearts x 50 + perfects x 20
    // + 100; loss f x perfects + base / 2, score + 50 to `mode`'s score.
    RewardGameResult PayRun(GameMode mode, bool isWin) const;
    // A run from the mini-game menu: counts the play, restarts the run's
    // tracking and logs "mini_start" under `name`.
    void LogMiniStart(GameMode mode, std::string_view name) const;
};

} // namespace Game
