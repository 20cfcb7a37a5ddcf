#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/skeleton/WorldSkeleton.h"
#include "engine/tween/Tween.h"
#include "game/core/IGamePLay.h"
#include "game/makeover/Part.h"
#include "game/makeover/PartData.h"

namespace Game {

// The makeover mode: dresses a working copy of the chosen base one category
// at a time, plays a transition on the character between steps and saves the
// finished character when the player presses Done. The catalogue is never
// changed: the copy shares the item lists and each step replaces a whole
// outfit entry.
class MakeOver : public engine::Behaviour, public IGamePLay {
    ENGINE_OBJECT(MakeOver, engine::Behaviour, "Game", 0)

public:
    using Action = std::function<void()>;

    // The seconds of one half turn and the half turns of a step's spin.
    static constexpr float kStepSeconds = 0.075f;
    static constexpr int kStepLoops = 20;
    // From the press of Done to the completion screen, in scaled seconds.
    static constexpr float kEndGameDelay = 1.5f;

    MakeOver() = default;
    MakeOver(const MakeOver& other) = default;

    engine::Ref<engine::WorldSkeleton> skel;
    engine::Ref<engine::WorldSkeleton> skelCat;
    engine::Ref<engine::ParticleSystem> VfxTranform;
    engine::Ref<engine::ParticleSystem> VfxFinish;
    engine::Ref<engine::ParticleSystem> VfxEndGame;

    // --- the mode ----------------------------------------------------------
    void InitGame() override;
    void StartGame() override;
    void PauseGame() override;
    void ContinuteGame() override;
    // The completion, 1.5 s after Done: logs the end, counts the makeover as
    // done and opens the completion screen.
    void EndGame() override;
    void ReviveGame() override {}
    void CheckLose(int) override {}
    void Destroy() override;
    // The working copy; null before InitBase.
    PartData* GetPartData() override { return _partData ? &*_partData : nullptr; }
    RewardGameResult RewardGame(bool) override { return {}; }

    // --- the makeover ------------------------------------------------------
    // Builds the working copy of the base and shows it idle. An unknown base
    // logs an error and leaves no copy.
    void InitBase(int baseId);
    // Puts one category's choice on the working copy: replaces the first
    // entry of its type, or appends one. The empty part changes nothing.
    void AddPart(const Part& part);
    // The Next button of a tab: applies the choice and plays the transition;
    // `cb` runs when it ends.
    void OnNextStep(const Part& part, Action cb);
    // The Done button: applies the choice, saves the character and counts it
    // at once, plays the final transition and ends the run 1.5 s later.
    void OnMakeDone(const Part& part, Action cb);
    // Stops the running transition and its spin; its callback never runs.
    void StopTransition();
    engine::Routine IE_OnTransition(bool isRotate, Action cb, bool isEndGame, float duration, int loopTimes,
                                    std::string baseName);

    // The cat rig's skin for a cat head: "uia/" and the text after the last
    // "_" (the whole name without one).
    static std::string CatSkinName(const std::string& headName);

    // The head skin of the working copy: the first item of its first Head
    // entry; "" without one.
    std::string HeadName() const;

private:
    void PlayEffect(const engine::Ref<engine::ParticleSystem>& effect) const;
    void ShowCatRig(const std::string& baseName);
    void Spin(const std::string& baseName, float duration, int loopTimes);
    void FinishTransition(const Action& cb, bool isEndGame);

    std::optional<PartData> _partData;
    std::optional<engine::RoutineHandle> _cor_Transition;
    engine::Tween _tw_Rotate;
};

} // namespace Game
