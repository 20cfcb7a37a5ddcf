#pragma once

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

// Checks one entry of an "expect" step against the running game: "screen",
// "pref", "event", "log", "notBlank", "drawn", "differsFrom" (a shot of this
// run, in shotsDir). Nothing when it holds.
std::optional<Mismatch> Check(const std::string& key, const nlohmann::json& wanted, const engine::CaptureSink& logs,
                              const std::string& shotsDir);

} // namespace player
