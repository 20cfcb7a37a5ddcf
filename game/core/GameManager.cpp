/*
 * Switches the scene between game modes and starts their runs, in two steps. Selecting a mode sets
 * the mode and state, has CreateGame replace the mode object and opens a screen; a later InitGame
 * call finds that object by its class and passes it the song or the base. Both steps share
 * _currentGame, which CreateGame fills and DestroyCurrentGame clears, so a run cannot start before
 * a creation has succeeded.
 */
#include "game/core/GameManager.h"

#include "engine/assets/Resources.h"
#include "engine/base/Console.h"
#include "engine/core/EnumRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/scenes/Instantiate.h"
#include "engine/text/Format.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "framework/presentation/sound/SoundManager.h"
#include "sdk/ads/AdsManager.h"
#include "game/core/GameData.h"
#include "game/makeover/MakeOver.h"
#include "game/makeover/MakeOverUI.h"
#include "game/rhythm/MusicDance.h"
#include "game/rhythm/MusicDanceUI.h"
#include "game/rhythm/Piano.h"
#include "game/screens/CoinUI.h"
#include "game/screens/HomeUI.h"
#include "game/screens/SelectMusicUI.h"

namespace Game {

namespace {

constexpr int kTargetFrameRate = 60;
constexpr std::string_view kTemplatePathFormat = "GamePlay/{0}";

} // namespace

std::string GameManager::TemplatePath(Game::GameMode gameMode) {
    return engine::Format(kTemplatePathFormat, engine::Enum<Game::GameMode>::ToString(gameMode));
}

void GameManager::Awake() {
    // Start opens the first screens, so the canvas scale is set one step earlier.
    if (Kivo::UIManager* ui = Kivo::Main::UI()) ui->SetupCanvasScaleForRatio();
}

void GameManager::Start() {
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    // Plain assignments: nothing is playing yet, so nothing is paused or resumed.
    if (Kivo::SoundManager* sound = Kivo::Main::Sound()) {
        sound->IsEnableMusic = GameData::Music();
        sound->IsEnableSoundSFX = GameData::Sound();
    }
    if (Kivo::UIManager* ui = Kivo::Main::UI()) {
        ui->Open<HomeUI>();
        ui->Open<CoinUI>();
    }
    GameState = Game::GameState::Home;
}

void GameManager::SelectGame() {
    switch (GameMode) {
    case Game::GameMode::MakeOver: SelectGameMakeOver(); break;
    case Game::GameMode::MusicDance: SelectGameMusicDance(); break;
    case Game::GameMode::Piano: SelectGamePiano(); break;
    }
}

void GameManager::SelectGameMakeOver() {
    // Set before CreateGame, which takes the template path from GameMode and has no parameter for
    // it.
    GameMode = Game::GameMode::MakeOver;
    // Creating a mode does not start play: Pause holds the notes and keys until the state is set
    // to Play.
    GameState = Game::GameState::Pause;
    CreateGame();
    if (Kivo::UIManager* ui = Kivo::Main::UI()) ui->Open<MakeOverUI>();
}

void GameManager::SelectGameMusicDance() {
    GameMode = Game::GameMode::MusicDance;
    GameState = Game::GameState::Pause;
    CreateGame();
    if (Kivo::UIManager* ui = Kivo::Main::UI()) ui->Open<MusicDanceUI>();
}

void GameManager::SelectGamePiano() {
    GameMode = Game::GameMode::Piano;
    GameState = Game::GameState::Pause;
    CreateGame();
    // The piano shares the dance mode's screen, so SelectMiniGame has just one HUD to hide for
    // both music modes.
    if (Kivo::UIManager* ui = Kivo::Main::UI()) ui->Open<MusicDanceUI>();
}

void GameManager::CreateGame() {
    if (Kivo::SoundManager* sound = Kivo::Main::Sound()) sound->Stop(Kivo::SoundType::MUSIC);
    // The old mode goes before the new template is looked up, so after a failed load the old one
    // is not left running under the new GameMode.
    DestroyCurrentGame();

    const std::string path = TemplatePath(GameMode);
    const engine::GameObject* prototype = engine::Resources::Load<engine::GameObject>(path);
    if (!prototype) {
        engine::Console::LogError(engine::Format("[GameManager] No game mode template at \"{0}\".", path), this);
        return;
    }
    // Checked on the template, so a broken one leaves nothing behind in the scene.
    if (!prototype->GetComponent<IGamePLay>()) {
        engine::Console::LogError(
            engine::Format("[GameManager] The game mode template \"{0}\" has no game mode component.", path), this);
        return;
    }
    engine::GameObject* copy = engine::Instantiate(prototype);
    *_currentGame = copy->GetComponent<IGamePLay>();
}

IGamePLay* GameManager::RunningGame(const char* operation) const {
    if (IGamePLay* mode = CurrentGame()) return mode;
    engine::Console::LogError(engine::Format("[GameManager] {0}: no game mode is running.", operation), this);
    return nullptr;
}

// The cast gives null both when no mode runs and when the running one is of an unrelated class, so
// one error line covers both cases. The template can be defined here because it is private and its
// callers are in this file.
template <class Mode>
Mode* GameManager::RunningMode(const char* operation) const {
    if (auto* mode = dynamic_cast<Mode*>(CurrentGame())) return mode;
    engine::Console::LogError(
        engine::Format("[GameManager] {0}: no {1} mode is running.", operation, Mode::StaticType().shortName), this);
    return nullptr;
}

void GameManager::InitGameMusicDance(PartData* partData, const Game::SongInfor* songInfor, bool isPlayInHome) {
    MusicDance* mode = RunningMode<MusicDance>("InitGameMusicDance");
    if (!mode) return;
    Ovix::AdsManager::AdBreakPause();
    mode->InitGame();
    // Set before InitBase, so that code reached from there and asking the manager for the song
    // finds the new one, not that of the last run.
    SongInfor = songInfor;
    mode->InitBase(partData, songInfor, isPlayInHome);
}

void GameManager::InitGamePiano(PartData* partData, const Game::SongInfor* songInfor, bool isPlayInHome) {
    Piano* mode = RunningMode<Piano>("InitGamePiano");
    if (!mode) return;
    Ovix::AdsManager::AdBreakPause();
    mode->InitGame();
    SongInfor = songInfor;
    mode->InitBase(partData, songInfor, isPlayInHome);
}

void GameManager::InitGameMakeOver(int baseId) {
    MakeOver* mode = RunningMode<MakeOver>("InitGameMakeOver");
    if (!mode) return;
    mode->InitGame();
    // A makeover has no song, so SongInfor keeps the one from the last music run.
    mode->InitBase(baseId);
}

void GameManager::SelectMiniGame() {
    DestroyCurrentGame();
    if (MusicDanceUI* hud = MusicDanceUI::Find()) hud->Hide();
    if (Kivo::UIManager* ui = Kivo::Main::UI()) ui->Open<SelectMusicUI>();
}

void GameManager::OnRevive() {
    if (IGamePLay* mode = RunningGame("OnRevive")) mode->ReviveGame();
}

void GameManager::CheckLose(int lane) {
    if (IGamePLay* mode = RunningGame("CheckLose")) mode->CheckLose(lane);
}

void GameManager::DestroyCurrentGame() {
    // CurrentGame() is also null when the object is already gone, so a mode removed elsewhere is
    // not destroyed again. The reference is then cleared in either case, so callers see no running
    // mode from here on, whenever the engine removes the object.
    if (IGamePLay* mode = CurrentGame()) mode->Destroy();
    *_currentGame = nullptr;
}

} // namespace Game
