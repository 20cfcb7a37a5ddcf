/*
 * Flips the music, sound and vibration settings and, over a running song, serves as the pause
 * screen. The switches write to GameData at once and slide their knob and label, while the sound
 * module is told in Hide. Close, Home and Replay all finish through Hide, which also puts the time
 * scale back to 1. Home and Replay first log the run as quit, and must read the running mode
 * before it is destroyed or selected anew.
 */
#include "game/screens/SettingUI.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "framework/presentation/sound/SoundManager.h"
#include "game/core/Const.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/TrackingData.h"
#include "game/rhythm/MusicDanceUI.h"
#include "game/rhythm/MusicMode.h"
#include "game/screens/HomeUI.h"
#include "game/screens/RunTracking.h"
#include "sdk/core/DataSdkManager.h"

namespace Game {

namespace {

// The popup opened from a song is 167 units taller (855 against 688), which makes room for the
// button group that Open shows in that case.
constexpr engine::Vector2 kPopupFromHome{825.0f, 688.0f};
constexpr engine::Vector2 kPopupFromSong{825.0f, 855.0f};
constexpr float kSwitchSeconds = 0.25f;

void OnClick(const engine::Ref<engine::Button>& button, SettingUI* screen, void (SettingUI::*action)()) {
    if (engine::Button* live = button.Get()) live->onClick().AddListener([screen, action] { (screen->*action)(); });
}

// A switch move on real time, so it runs while a song is paused at time scale 0.
void SlideX(engine::Transform* target, float x) {
    if (!target) return;
    // A quick second tap would otherwise leave two tweens pulling the same object to opposite
    // sides. SetTarget below registers the new tween under the object, so that the next Kill finds
    // it.
    engine::Tweens::Kill(engine::Ref<engine::Object>(target));
    engine::tween::LocalMoveX(target, x, kSwitchSeconds)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .SetTarget(engine::Ref<engine::Object>(target));
}

// The running music mode's flag; false for the makeover or without a mode.
bool IsMiniGameRun() {
    GameManager* game = GameManager::Instance();
    if (game->GameMode != GameMode::MusicDance && game->GameMode != GameMode::Piano) return false;
    // The cast gives null when no mode is running or when it is not a MusicMode, and both count as
    // not a mini-game.
    auto* mode = dynamic_cast<MusicMode*>(game->CurrentGame());
    return mode && mode->isPlayInHome;
}

} // namespace

void SettingUI::Initialize(Kivo::RootUI* rootUI) {
    Kivo::View::Initialize(rootUI);
    OnClick(BtnClose, this, &SettingUI::OnClickClose);
    OnClick(BtnMusic, this, &SettingUI::OnClickMusic);
    OnClick(BtnSound, this, &SettingUI::OnClickSound);
    OnClick(BtnVibrate, this, &SettingUI::OnClickVibrate);
    OnClick(BtnHome, this, &SettingUI::OnClickHome);
    OnClick(BtnReplay, this, &SettingUI::OnClickReplay);
    if (engine::Text* version = txtVersion.Get()) version->SetText(engine::Application::version());
    // Just the distance from the centre is kept, so the layout may be authored in either state: a
    // knob at -40 gives 40, then on is +40 and off is -40. The music switch is measured for all
    // three, which therefore need the same layout. This has to precede the Update calls below,
    // which already slide to these distances.
    if (engine::GameObject* knob = objTogle[0].Get()) posInitTogle = std::abs(knob->transform()->localPosition().x);
    if (engine::Text* label = txtMusic.Get()) posInitTxt = std::abs(label->transform()->localPosition().x);
    UpdateMusic(GameData::Music());
    UpdateSound(GameData::Sound());
    UpdateVibrate(GameData::Vibrate());
}

void SettingUI::Open(const engine::Args& data) {
    Kivo::View::Open(data);
    isOpenInHome = !data.empty();
    // A song is paused by this state change; from home there is no run to pause, so the state
    // stays as it is.
    if (!isOpenInHome) GameManager::Instance()->SetGameState(GameState::Pause);
    if (engine::GameObject* buttons = objButton.Get()) buttons->SetActive(!isOpenInHome);
    if (engine::RectTransform* popup = rtPopup.Get()) popup->SetSizeDelta(isOpenInHome ? kPopupFromHome : kPopupFromSong);
    if (engine::LayoutElement* spacer = _adsLayout.Get()) spacer->SetIgnoreLayout(Ovix::DataSdkManager::IsRemoveBanner());
}

void SettingUI::Hide() {
    Kivo::View::Hide();
    // Done on every way out, so neither a resumed song nor home is left at time scale 0.
    engine::Time::SetTimeScale(1.0f);
    if (Kivo::SoundManager* sound = Kivo::Main::Sound()) {
        sound->SetStatusSoundType(Kivo::SoundType::MUSIC, GameData::Music());
        sound->SetStatusSoundType(Kivo::SoundType::SFX, GameData::Sound());
    }
}

void SettingUI::OnClickClose() {
    // Closing resumes the run only when the screen was opened over one; CurrentGame may be null
    // and is then skipped.
    if (!isOpenInHome)
        if (IGamePLay* mode = GameManager::Instance()->CurrentGame()) mode->ContinuteGame();
    Hide();
}

void SettingUI::OnClickMusic() {
    // The setting is flipped in GameData and read back for the display, so the switch shows the
    // stored value. The sound module hears of it in Hide.
    GameData::Music(!GameData::Music());
    UpdateMusic(GameData::Music());
}

void SettingUI::OnClickSound() {
    GameData::Sound(!GameData::Sound());
    UpdateSound(GameData::Sound());
}

void SettingUI::OnClickVibrate() {
    GameData::Vibrate(!GameData::Vibrate());
    UpdateVibrate(GameData::Vibrate());
}

void SettingUI::UpdateMusic(bool isOn) { UpdateSwitch(0, txtMusic.Get(), isOn); }
void SettingUI::UpdateSound(bool isOn) { UpdateSwitch(1, txtSound.Get(), isOn); }
void SettingUI::UpdateVibrate(bool isOn) { UpdateSwitch(2, txtVibrate.Get(), isOn); }

// Knob and label take opposite sides, so they never cover each other: on puts the knob right and
// the label left, off the reverse. The index picks the background and knob, and each part may be
// unassigned.
void SettingUI::UpdateSwitch(size_t index, engine::Text* label, bool isOn) {
    if (engine::Image* bg = imgBg[index].Get()) bg->SetSprite(isOn ? spr2Bg.Sprite_1 : spr2Bg.Sprite_2);
    if (label) {
        label->SetText(isOn ? Const::GameText::On : Const::GameText::Off);
        SlideX(label->transform(), isOn ? -posInitTxt : posInitTxt);
    }
    if (engine::GameObject* knob = objTogle[index].Get())
        SlideX(knob->transform(), isOn ? posInitTogle : -posInitTogle);
}

void SettingUI::OnClickHome() {
    // Logged first, because IsMiniGameRun asks the current mode, which DestroyCurrentGame removes
    // below.
    Tracking(IsMiniGameRun());
    GameManager* game = GameManager::Instance();
    game->SetGameState(GameState::Home);
    game->DestroyCurrentGame();
    if (MusicDanceUI* hud = MusicDanceUI::Find()) hud->Hide();
    if (Kivo::UIManager* ui = Kivo::Main::UI()) ui->Open<HomeUI>();
    Hide();
}

void SettingUI::OnClickReplay() {
    GameManager* game = GameManager::Instance();
    game->SetGameState(GameState::Pause);
    if (game->GameMode != GameMode::MakeOver) {
        // Read once from the running mode before SelectGame, then passed to the Init call, so the
        // replay stays the same kind of run and is logged alike.
        const bool isPlayInHome = IsMiniGameRun();
        Tracking(isPlayInHome);
        if (MusicDanceUI* hud = MusicDanceUI::Find()) hud->ResetUI();
        // The mode is selected before its Init call, which then sets it up with the same
        // SongInfor. Any mode other than MusicDance and MakeOver is started as piano.
        game->SelectGame();
        if (game->GameMode == GameMode::MusicDance)
            game->InitGameMusicDance(nullptr, game->SongInfor, isPlayInHome);
        else
            game->InitGamePiano(nullptr, game->SongInfor, isPlayInHome);
    } else {
        // A makeover needs no song, so selecting it again is enough to restart it, and no end
        // event is logged here.
        game->SelectGame();
    }
    Hide();
}

void SettingUI::Tracking(bool isMiniGame) { RunTracking::LogEnd(isMiniGame, TrackingData::GameStatus::Quit); }

} // namespace Game
