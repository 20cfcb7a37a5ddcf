#pragma once

#include <memory>
#include <vector>

#include "engine/core/Args.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Transient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "flumo/tween/GraphicProvider.h"
#include "flumo/tween/ScaleProvider.h"
#include "flumo/tween/TweenProviderManager.h"
#include "framework/presentation/View.h"
#include "game/rhythm/BaseTutorial.h"
#include "game/rhythm/ProgressBar.h"

namespace Game {

// The screen over both music modes while a song runs: hearts, progress, the
// combo, the perfect and miss badges, the start countdown, the tutorial hint
// and the pause button. It counts nothing itself; the modes tell it what to
// show. Its timers run on game time.
class MusicDanceUI : public Kivo::View {
    ENGINE_OBJECT(MusicDanceUI, Kivo::View, "Game", 0)

public:
    MusicDanceUI() = default;
    MusicDanceUI(const MusicDanceUI& other) = default;

    // ---- authored references ----
    engine::Ref<engine::Button> btnHome;
    std::vector<engine::Ref<engine::GameObject>> hearts;
    engine::Ref<BaseTutorial> TutMusicDance;
    engine::Ref<BaseTutorial> TutPiano;
    engine::Ref<ProgressBar> progressBar;
    engine::Ref<engine::Text> txtCombo;
    engine::Ref<engine::Image> imgCombo;
    engine::Ref<Flumo::TweenProviderManager> twPerfect;
    engine::Ref<Flumo::GraphicProvider> twFadePerfect;
    engine::Ref<Flumo::TweenProviderManager> twTxtCombo;
    engine::Ref<Flumo::GraphicProvider> twFadeTxtCombo;
    engine::Ref<engine::ParticleSystem> vfxPerfectShow;
    engine::Ref<engine::ParticleSystem> vfxPerfectEnd;
    engine::Ref<engine::ParticleSystem> vfxCombo;
    engine::Ref<engine::Image> imgMiss;
    engine::Ref<Flumo::TweenProviderManager> twMiss;
    engine::Ref<Flumo::GraphicProvider> twFadeMiss;
    engine::Ref<engine::ParticleSystem> vfxMiss;
    engine::Ref<engine::Image> imgCD;
    engine::Ref<Flumo::ScaleProvider> twScale;
    // Index k is shown while the countdown stands at k.
    std::vector<std::shared_ptr<engine::Sprite>> sprCD;
    // The first countdown value, and the one being shown.
    int cd = 3;
    int currentCd = 3;

    // The HUD the screen system holds, shown or not; null before it exists.
    static MusicDanceUI* Find();

    // ---- screen ----
    void Initialize(Kivo::RootUI* rootUI) override;
    void Open(const engine::Args& data = {}) override;

    // ---- what the modes show ----
    // Hearts of the selected mode, empty progress, countdown back at its
    // start (a running countdown stops), transparent combo and miss, the hint.
    void ResetUI();
    // The first `count` hearts; none for 0 or less.
    void UpdateHeart(int count);
    void UpdateProgress(float value);
    // "x{0}" and the combo's motion.
    void SetCombo(int combo);
    void ActiveCombo();
    void DeactiveTxtCombo();
    // The badges fade 1.5 s (perfect) and 1 s (miss) after their last showing.
    void ActivePerfect();
    void DeactivePerfect();
    void ActiveMiss();
    void DeactiveMiss();
    // Starts the countdown from `cd`; a countdown still running stops first.
    void Ready2Play();
    // The hint of the selected mode; the other one hides.
    void ShowTut();
    // Pauses the running mode and opens the settings over the HUD. Without a
    // running mode, a warning and nothing else.
    void ClickSetting();

private:
    engine::Routine IE_Ready();
    void ShowCountdownPicture();
    void StopCountdown();

    engine::Transient<engine::RoutineHandle> _countdown;
};

} // namespace Game
