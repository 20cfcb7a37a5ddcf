#pragma once

namespace Game {

struct PartData;

// What a run pays: the coins earned and whether the run was started from the
// mini-game menu (false for the song that follows a makeover).
struct RewardGameResult {
    int coins = 0;
    bool isPlayInHome = false;
};

// A mode object: the component on the root of a "GamePlay/{0}" template that
// the hub creates, drives and destroys. The operations keep their slot order.
class IGamePLay {
public:
    virtual ~IGamePLay() = default;

    // Resets the mode for a new run; called once right after creation.
    virtual void InitGame() = 0;
    // State Play.
    virtual void StartGame() = 0;
    // State Pause (the music modes also freeze the clock and the sounds).
    virtual void PauseGame() = 0;
    // State Play after a pause.
    virtual void ContinuteGame() = 0;
    // The end of the run: the lost song, or the makeover's completion.
    virtual void EndGame() = 0;
    // Continues a lost run with full hearts.
    virtual void ReviveGame() = 0;
    // A note of lane 0..2 was missed.
    virtual void CheckLose(int lane) = 0;
    // Removes the mode object and everything it spawned.
    virtual void Destroy() = 0;
    // The character of the run; null for the music modes.
    virtual PartData* GetPartData() = 0;
    // The coins of the run (its score is added on the way).
    virtual RewardGameResult RewardGame(bool isWin) = 0;
};

} // namespace Game
