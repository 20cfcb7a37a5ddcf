/*
 * Registers the text names of the GameMode and GameState values with the engine's enum registry,
 * through which a mode's name gets into stored keys and template paths.
 */
#include "engine/core/EnumRegistry.h"
#include "game/core/GameMode.h"
#include "game/core/GameState.h"

ENGINE_ENUM(Game::GameMode, "GameMode", "Game",
            {{"MakeOver", Game::GameMode::MakeOver},
             {"MusicDance", Game::GameMode::MusicDance},
             {"Piano", Game::GameMode::Piano}});

ENGINE_ENUM(Game::GameState, "GameState", "Game",
            {{"Home", Game::GameState::Home},
             {"Play", Game::GameState::Play},
             {"Pause", Game::GameState::Pause},
             {"Over", Game::GameState::Over}});
