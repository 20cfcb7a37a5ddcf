#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "framework/kernel/SingletonComponent.h"
#include "game/core/GameMode.h"
#include "game/core/GameState.h"
#include "game/core/IGamePLay.h"

namespace Game {

struct SongInfor;

// The hub of the game scene: which mode is selected, in which state play is,
// which mode object runs and which song it plays. It creates a mode object
// from its template, opens the mode's first screen, hands the song to a music
// mode and forwards misses and revives to the running mode.
class GameManager : public Kivo::SingletonComponent<GameManager> {
    ENGINE_OBJECT(GameManager, Kivo::SingletonComponent<GameManager>, "Game", 0)

public:
    GameManager() = default;
    GameManager(const GameManager& other) = default;

    Game::GameMode GameMode = Game::GameMode::MakeOver;
    Game::GameState GameState = Game::GameState::Home;
    // The song given to the last music mode start; never cleared. It points
    // into the song catalogue, which lives as long as the game.
    const Game::SongInfor* SongInfor = nullptr;

    // The running mode object; null when none runs or its object is gone.
    IGamePLay* CurrentGame() const { return _currentGame->Get(); }

    void SetGameMode(Game::GameMode gameMode) { GameMode = gameMode; }
    void SetGameState(Game::GameState gameState) { GameState = gameState; }

    // Creates the mode object of GameMode and opens its first screen.
    void SelectGame();
    void SelectGameMakeOver();
    void SelectGameMusicDance();
    void SelectGamePiano();

    // Music stopped, the old mode destroyed, then "GamePlay/{mode}" loaded and
    // instantiated at the scene root. A missing template, or one without a
    // mode component, logs an error naming the path and leaves no mode.
    void CreateGame();

    // Start a run of the mode that CreateGame made. Each logs an error and
    // does nothing when no mode of the matching class runs.
    void InitGameMusicDance(PartData* partData, const Game::SongInfor* songInfor, bool isPlayInHome);
    void InitGamePiano(PartData* partData, const Game::SongInfor* songInfor, bool isPlayInHome);
    void InitGameMakeOver(int baseId);

    // Back to the song list of the mode still selected.
    void SelectMiniGame();
    // Forwarded to the running mode; without one, an error line and nothing else.
    void OnRevive();
    void CheckLose(int lane);
    // Destroys the running mode, if any.
    void DestroyCurrentGame();

    // The template path of a mode: "GamePlay/" and the mode's name.
    static std::string TemplatePath(Game::GameMode gameMode);

protected:
    void Awake() override;
    void Start() override;

private:
    // The running mode (as its class), or null with an error line naming the
    // operation that needed it.
    IGamePLay* RunningGame(const char* operation) const;
    template <class Mode>
    Mode* RunningMode(const char* operation) const;

    engine::Transient<engine::Ref<IGamePLay>> _currentGame;
};

} // namespace Game
