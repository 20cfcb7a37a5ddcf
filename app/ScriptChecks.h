#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class CaptureSink;
}

namespace player {

// What an "expect" check wanted and what was there.
struct Mismatch {
    std::string expected;
    std::string found;
};

// What the "state" check reads: the name of the state the game is in, or
// nothing while there is no game. The game's side installs it at start-up; a
// player built without the game has none, and its "state" checks fail saying
// so. Returns the reader it replaces, so a test can put it back.
using GameStateReader = std::function<std::optional<std::string>()>;
GameStateReader SetGameStateReader(GameStateReader reader);

// Checks one entry of an "expect" step against the running game: "screen",
// "state", "pref", "event", "log", "notBlank", "drawn", "differsFrom" (a shot
// of this run, in shotsDir). Nothing when it holds.
std::optional<Mismatch> Check(const std::string& key, const nlohmann::json& wanted, const engine::CaptureSink& logs,
                              const std::string& shotsDir);

} // namespace player
