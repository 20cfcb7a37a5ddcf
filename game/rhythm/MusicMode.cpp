#include "game/rhythm/MusicMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "framework/presentation/sound/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/screens/ReviveUI.h"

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

void MusicMode::EndGame() {
    GameManager::Instance()->GameState = GameState::Over;
    if (Kivo::SoundManager* sound = Kivo::Main::Sound()) sound->StopAll();
    if (Kivo::UIManager* ui = Kivo::Main::UI()) ui->Open<ReviveUI>();
}

void MusicMode::Destroy() { engine::Object::Destroy(gameObject()); }

} // namespace Game
