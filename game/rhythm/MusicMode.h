#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/IGamePLay.h"

namespace Game {

struct SongInfor;

// What the two music modes share: the song of the run, where it was started
// from, the pause switch (the game clock and every sound stop together) and
// the end of a lost run.
class MusicMode : public engine::Behaviour, public IGamePLay {
    ENGINE_OBJECT(MusicMode, engine::Behaviour, "Game", 0)

public:
    MusicMode() = default;
    MusicMode(const MusicMode& other) = default;

    // The run was started from the mini-game menu (false: it follows a makeover).
    bool isPlayInHome = false;
    const SongInfor* songInfor = nullptr;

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
};

} // namespace Game
