// The game's state for the scripts' "state" checks, read from the game hub
// as a player's screen would show it.

#include <optional>
#include <string>

#include "app/ScriptChecks.h"
#include "engine/core/EnumRegistry.h"
#include "engine/core/Object.h"
#include "game/core/GameManager.h"

namespace player {

namespace {

// Installed before main runs: the player built with the game can tell its state.
const bool kInstalled = [] {
    SetGameStateReader([]() -> std::optional<std::string> {
        // A lookup, never the hub's Instance(), which would make a hub where there is none.
        const auto* hub = engine::Object::FindObjectOfType<Game::GameManager>();
        if (!hub) return std::nullopt;
        return engine::Enum<Game::GameState>::ToString(hub->GameState);
    });
    return true;
}();

} // namespace

} // namespace player
