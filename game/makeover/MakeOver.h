#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/IGamePLay.h"

namespace Game {

// The makeover mode. For now it keeps the chosen base and switches the state.
class MakeOver : public engine::Behaviour, public IGamePLay {
    ENGINE_OBJECT(MakeOver, engine::Behaviour, "Game", 0)

public:
    MakeOver() = default;
    MakeOver(const MakeOver& other) = default;

    // The base the run dresses; -1 before InitBase.
    int baseId = -1;

    void InitBase(int chosenBaseId) { baseId = chosenBaseId; }

    void InitGame() override {}
    // Starts the play clock; state Play.
    void StartGame() override;
    void PauseGame() override;
    void ContinuteGame() override;
    void EndGame() override {}
    void ReviveGame() override {}
    void CheckLose(int) override {}
    void Destroy() override;
    PartData* GetPartData() override { return nullptr; }
    RewardGameResult RewardGame(bool) override { return {}; }
};

} // namespace Game
