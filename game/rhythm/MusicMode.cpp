/*
 * Holds what a run needs in either music mode: state, clock and sound are switched here, hits in a
 * row turn into perfects, and hearts and perfects turn into coins and score. Combo and Perfect are
 * counted in the mode itself; the HUD is looked up on each use and may be absent. The song
 * supplies the perfect interval and the base reward, so without one a run earns no perfects and no
 * base coins.
 */
#include "game/rhythm/MusicMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "framework/presentation/sound/SoundManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/TrackingData.h"
#include "game/rhythm/MusicDanceUI.h"
#include "game/rhythm/SongInfor.h"
#include "game/screens/ReviveUI.h"
#include "sdk/services/AnalyticsManager.h"

namespace Game {

void MusicMode::InitBase(PartData*, const SongInfor* song, bool playInHome) {
    songInfor = song;
    isPlayInHome = playInHome;
}

void MusicMode::StartGame() { GameManager::Instance()->GameState = GameState::Play; }

void MusicMode::PauseGame() {
    GameManager::Instance()->GameState = GameState::Pause;
    engine::Time::SetTimeScale(0.0f);
    if (Kivo::SoundManager* sound = Kivo::Main::Sound()) sound->PauseAll();
}

void MusicMode::ContinuteGame() {
    GameManager::Instance()->GameState = GameState::Play;
    engine::Time::SetTimeScale(1.0f);
    if (Kivo::SoundManager* sound = Kivo::Main::Sound()) sound->ResumeAll();
}

// Unlike PauseGame this leaves the time scale alone, so per-frame code has to test GameState to
// stand still after a loss.
void MusicMode::EndGame() {
    GameManager::Instance()->GameState = GameState::Over;
    if (Kivo::SoundManager* sound = Kivo::Main::Sound()) sound->StopAll();
    if (Kivo::UIManager* ui = Kivo::Main::UI()) ui->Open<ReviveUI>();
}

void MusicMode::Destroy() { engine::Object::Destroy(gameObject()); }

void MusicMode::IncreaseCombo() {
    ++Combo;
    MusicDanceUI* hud = MusicDanceUI::Find();
    if (hud) hud->SetCombo(Combo);
    const int everyPerfect = songInfor ? songInfor->NoteToPerfect : 0;
    // The test for 0 or less also keeps the modulo from dividing by zero. With NoteToPerfect 5,
    // hits 5, 10 and 15 in a row are perfects.
    if (everyPerfect <= 0 || Combo % everyPerfect != 0) return;
    ++Perfect;
    if (hud) hud->ActivePerfect();
}

void MusicMode::ResetCombo() {
    Combo = 0;
    if (MusicDanceUI* hud = MusicDanceUI::Find()) hud->DeactiveTxtCombo();
}

// Each call adds to the mode's score, so call it once per result. A win from the menu with 2
// hearts, 3 perfects and base 50 pays 5 x 2 + 5 x 3 + 50 = 75 coins and scores 100 + 60 + 100 =
// 260.
RewardGameResult MusicMode::PayRun(GameMode mode, bool isWin) const {
    // A follow-up song after a makeover pays double.
    const int factor = isPlayInHome ? 5 : 10;
    const int baseReward = songInfor ? songInfor->BaseReward : 0;
    RewardGameResult result;
    result.isPlayInHome = isPlayInHome;
    if (isWin) {
        result.coins = factor * currentHeart + factor * Perfect + baseReward;
        GameData::AddScore(mode, currentHeart * 50 + Perfect * 20 + 100);
    } else {
        // Hearts stay out of a loss, where the count may already be below zero. The half is an
        // integer division: base 25 gives 12.
        result.coins = factor * Perfect + baseReward / 2;
        GameData::AddScore(mode, 50);
    }
    return result;
}

void MusicMode::LogMiniStart(GameMode mode, std::string_view name) const {
    // The play is counted before the event below reads CountPlay.
    GameData::InCreaseCountPlay(mode);
    TrackingData::ResetTracking();
    Ovix::AnalyticsManager::LogEvent(
        TrackingData::MiniGame::mini_start,
        {{std::string(TrackingData::Params::Name), std::string(name)},
         {std::string(TrackingData::Params::MusicName), songInfor ? songInfor->MusicName() : std::string()},
         {std::string(TrackingData::Params::LevelId), GameData::CountPlay(mode)}});
}

} // namespace Game
