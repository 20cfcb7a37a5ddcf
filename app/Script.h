#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace player {

// One step of a script: its kind (the step's first known key: "wait",
// "frames", "until", "tap", "drag", "key", "play", "shot", "expect") and the
// step as written, for its other fields and for the failure report.
struct ScriptStep {
    std::string kind;
    nlohmann::json fields;

    std::string Text() const { return fields.dump(); }
};

// A script file: a JSON array of steps. Nothing of a bad file runs: an
// unreadable file, a document that is not an array, or a step of no known
// kind gives no script, with the reason (and the step's index) in `error`.
std::optional<std::vector<ScriptStep>> LoadScript(const std::string& path, std::string& error);
std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, std::string& error);

} // namespace player
