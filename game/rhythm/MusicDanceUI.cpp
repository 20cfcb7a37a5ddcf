/*
 * Drives the display of a run in the dance and piano modes: hearts, progress, combo, perfect and
 * miss pictures, countdown and tutorial. Open shows the banner, runs the base Open and ends with
 * ResetUI, which refills the hearts, hides the combo and miss pictures and stops a running
 * countdown. Perfect and miss each play in and then schedule their own fade-out by method name,
 * while the countdown is a coroutine behind the _countdown handle.
 */
#include "game/rhythm/MusicDanceUI.h"

#include "engine/base/Console.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/text/Format.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/screens/SettingUI.h"
#include "sdk/ads/AdsManager.h"

// Invoke schedules these two methods by name, so the names here must match the strings in
// kDeactivePerfect and kDeactiveMiss.
ENGINE_METHOD(Game::MusicDanceUI, DeactivePerfect);
ENGINE_METHOD(Game::MusicDanceUI, DeactiveMiss);

namespace Game {

namespace {

constexpr const char* kBannerPlacement = "music_dance";
constexpr const char* kComboFormat = "x{0}";
constexpr const char* kDeactivePerfect = "DeactivePerfect";
constexpr const char* kDeactiveMiss = "DeactiveMiss";
constexpr float kPerfectSeconds = 1.5f;
constexpr float kMissSeconds = 1.0f;
constexpr float kCountdownStepSeconds = 1.0f;
const engine::Color kHidden{0.0f, 0.0f, 0.0f, 0.0f};

template <class T>
void PlayIfSet(const engine::Ref<T>& provider) {
    if (T* live = provider.Get()) live->Play();
}

void PlayBackwardsIfSet(const engine::Ref<Flumo::GraphicProvider>& provider) {
    if (Flumo::GraphicProvider* live = provider.Get()) live->PlayBackwards();
}

void Burst(const engine::Ref<engine::ParticleSystem>& system) {
    if (engine::ParticleSystem* live = system.Get()) live->Play();
}

void MakeTransparent(engine::Graphic* graphic) {
    if (graphic) graphic->SetColor(kHidden);
}

} // namespace

// Can return null, so callers such as MusicDance::CheckLose test the result before use.
MusicDanceUI* MusicDanceUI::Find() {
    Kivo::UIManager* ui = Kivo::Main::UI();
    return ui ? ui->Get<MusicDanceUI>(true) : nullptr;
}

void MusicDanceUI::Initialize(Kivo::RootUI* rootUI) {
    Kivo::View::Initialize(rootUI);
    if (engine::Button* button = btnHome.Get()) button->onClick().AddListener([this] { ClickSetting(); });
}

void MusicDanceUI::Open(const engine::Args& data) {
    Ovix::AdsManager::HideAllMrec();
    Ovix::AdsManager::ShowBanner(kBannerPlacement, "");
    Kivo::View::Open(data);
    ResetUI();
}

void MusicDanceUI::ResetUI() {
    // Stopped before currentCd is reset, or a running countdown would go on counting from the new
    // value.
    StopCountdown();
    const bool dance = GameManager::Instance()->GameMode == GameMode::MusicDance;
    // A mode other than MusicDance gets the piano's number of hearts.
    UpdateHeart(dance ? Const::KeyData::HeartDance : Const::KeyData::HeartPiano);
    if (ProgressBar* bar = progressBar.Get()) bar->InitProgress();
    currentCd = cd;
    MakeTransparent(txtCombo.Get());
    MakeTransparent(imgCombo.Get());
    MakeTransparent(imgMiss.Get());
    ShowTut();
}

void MusicDanceUI::UpdateHeart(int count) {
    for (size_t i = 0; i < hearts.size(); ++i) {
        // A count of 2 shows hearts 0 and 1 and hides the rest. The count of -1 that ends a dance
        // run hides them all.
        if (engine::GameObject* heart = hearts[i].Get()) heart->SetActive(static_cast<int>(i) < count);
    }
}

void MusicDanceUI::UpdateProgress(float value) {
    if (ProgressBar* bar = progressBar.Get()) bar->UpdateProgress(value);
}

void MusicDanceUI::SetCombo(int combo) {
    // A combo of 12 reads "x12".
    if (engine::Text* label = txtCombo.Get()) label->SetText(engine::Format(kComboFormat, combo));
    ActiveCombo();
}

void MusicDanceUI::ActiveCombo() {
    PlayIfSet(twTxtCombo);
    Burst(vfxCombo);
}

void MusicDanceUI::DeactiveTxtCombo() { PlayBackwardsIfSet(twFadeTxtCombo); }

void MusicDanceUI::ActivePerfect() {
    // Drops the fade-out still pending from an earlier perfect, which would cut this one short.
    // With perfects at 0 and 1 seconds, the picture fades once, at 2.5 seconds.
    CancelInvoke(kDeactivePerfect);
    PlayIfSet(twPerfect);
    Burst(vfxPerfectShow);
    GameUtility::HeavyFeedback();
    Invoke(kDeactivePerfect, kPerfectSeconds);
}

void MusicDanceUI::DeactivePerfect() {
    PlayBackwardsIfSet(twFadePerfect);
    Burst(vfxPerfectEnd);
}

void MusicDanceUI::ActiveMiss() {
    // Restarts the wait as ActivePerfect does: misses at 0 and 0.6 seconds give one fade, at 1.6
    // seconds.
    CancelInvoke(kDeactiveMiss);
    PlayIfSet(twMiss);
    Invoke(kDeactiveMiss, kMissSeconds);
}

void MusicDanceUI::DeactiveMiss() {
    PlayBackwardsIfSet(twFadeMiss);
    Burst(vfxMiss);
}

void MusicDanceUI::Ready2Play() {
    StopCountdown();
    currentCd = cd;
    // On an inactive view no countdown starts, and the handle stays empty as StopCountdown left
    // it.
    if (isActiveAndEnabled()) *_countdown = StartCoroutine(IE_Ready());
}

void MusicDanceUI::StopCountdown() {
    if (!_countdown->IsNull()) StopCoroutine(*_countdown);
    *_countdown = {};
}

void MusicDanceUI::ShowCountdownPicture() {
    engine::Image* picture = imgCD.Get();
    // The count itself is the index into sprCD, so the list runs from the final picture at 0
    // upwards. A count outside the list keeps the previous picture, though the scale animation
    // still plays.
    if (picture && currentCd >= 0 && currentCd < static_cast<int>(sprCD.size()))
        picture->SetSprite(sprCD[static_cast<size_t>(currentCd)]);
    PlayIfSet(twScale);
}

// One routine for the whole countdown, so one handle stops all of it.
engine::Routine MusicDanceUI::IE_Ready() {
    while (true) {
        ShowCountdownPicture();
        co_yield engine::WaitForSeconds(kCountdownStepSeconds);
        --currentCd;
        // With cd at 3, the loop shows pictures 3, 2 and 1 for a second each and leaves at 0.
        // Picture 0 follows below for another second, which makes 4 seconds in all.
        if (currentCd <= 0) break;
    }
    ShowCountdownPicture();
    co_yield engine::WaitForSeconds(kCountdownStepSeconds);
    if (Flumo::ScaleProvider* scale = twScale.Get()) scale->PlayBackwards();
}

void MusicDanceUI::ShowTut() {
    const GameMode mode = GameManager::Instance()->GameMode;
    BaseTutorial* dance = TutMusicDance.Get();
    BaseTutorial* piano = TutPiano.Get();
    if (mode == GameMode::MusicDance) {
        if (dance) dance->InitTut();
        // Hide works through a coroutine even with no delay, so it acts only on a tutorial that is
        // active and enabled.
        if (piano) piano->Hide(0.0f);
    } else if (mode == GameMode::Piano) {
        if (piano) piano->InitTut();
        if (dance) dance->Hide(0.0f);
    }
}

void MusicDanceUI::ClickSetting() {
    IGamePLay* mode = GameManager::Instance()->CurrentGame();
    // With no game to pause, the settings stay closed too.
    if (!mode) {
        engine::Console::LogWarning("[MusicDanceUI] The pause button was pressed with no game running.", this);
        return;
    }
    mode->PauseGame();
    if (Kivo::UIManager* ui = Kivo::Main::UI()) ui->Open<SettingUI>();
}

} // namespace Game
