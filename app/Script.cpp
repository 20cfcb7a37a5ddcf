/*
 * Turns script text into a list of steps, each a kind plus a copy of its JSON, for the runner to
 * carry out. LoadScript reads the file and hands the text to ParseScript, which takes the kinds
 * from KindOf and gives up at the first bad step, so a caller gets the whole script or none of it.
 */
#include "app/Script.h"

#include <array>

#include "engine/platform/Files.h"

namespace player {

namespace {

constexpr std::array<const char*, 9> kStepKinds = {"wait", "frames", "until", "tap", "drag",
                                                   "key",  "play",   "shot",  "expect"};

// "frames" is a kind alone and a length beside "drag": the drag wins.
std::string KindOf(const nlohmann::json& step) {
    if (step.contains("drag")) return "drag";
    // A play may name its closing screen under "until", which stands earlier in the table, so
    // "play" has to be tested before the loop.
    if (step.contains("play")) return "play";
    for (const char* kind : kStepKinds)
        if (step.contains(kind)) return kind;
    return {};
}

} // namespace

std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, std::string& error) {
    // With exceptions off, malformed text comes back as a discarded value instead of throwing.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_array()) {
        error = "a script is a JSON array of steps";
        return std::nullopt;
    }
    std::vector<ScriptStep> steps;
    for (size_t i = 0; i < document.size(); ++i) {
        const nlohmann::json& step = document[i];
        std::string kind = step.is_object() ? KindOf(step) : std::string();
        if (kind.empty()) {
            error = "step " + std::to_string(i) + " has no known kind: " + step.dump();
            return std::nullopt;
        }
        steps.push_back({std::move(kind), step});
    }
    // An empty array gives an empty list, which still counts as a script.
    return steps;
}

std::optional<std::vector<ScriptStep>> LoadScript(const std::string& path, std::string& error) {
    std::string reason;
    const std::optional<std::string> text = engine::Files::ReadText(path, &reason);
    if (!text) {
        error = "can't read the script '" + path + "': " + reason;
        return std::nullopt;
    }
    auto steps = ParseScript(*text, error);
    if (!steps) error = "the script '" + path + "': " + error;
    return steps;
}

} // namespace player
