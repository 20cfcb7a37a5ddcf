/*
 * Compares one entry of an "expect" step with the running game and says what was wanted and what
 * was found when they differ. Check picks a function by the entry's key; that function first
 * rejects a value of the wrong shape, then reads the screen, the preferences, the recorded events,
 * the log or the last frame. An empty optional means the check holds. The one piece of state kept
 * here is the installed game state reader; everything else is read afresh on each call.
 */
#include "app/ScriptChecks.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "app/SceneProbe.h"
#include "engine/base/Console.h"
#include "engine/outside/AnalyticsService.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Prefs.h"

namespace player {

namespace {

std::string Joined(const std::vector<std::string>& items) {
    if (items.empty()) return "none";
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

// The reader lives in a function-local static, built on first use. SetGameStateReader is called
// from another file's static initialiser, before main, and would otherwise depend on the order in
// which the files are initialised.
GameStateReader& StateReader() {
    static GameStateReader reader;
    return reader;
}

std::optional<Mismatch> CheckState(const nlohmann::json& wanted) {
    if (!wanted.is_string()) return Mismatch{"\"state\" naming a game state", wanted.dump()};
    const std::string expected = "the game in state " + wanted.get<std::string>();
    // Calling an empty std::function throws, so the reader is tested before it is called on the
    // next line.
    if (!StateReader()) return Mismatch{expected, "no game in this build"};
    const std::optional<std::string> state = StateReader()();
    if (!state) return Mismatch{expected, "no game running"};
    if (*state == wanted.get<std::string>()) return std::nullopt;
    return Mismatch{expected, "state " + *state};
}

std::optional<Mismatch> CheckScreen(const nlohmann::json& wanted) {
    if (!wanted.is_string()) return Mismatch{"\"screen\" naming a view type", wanted.dump()};
    if (SceneProbe::IsShowing(wanted.get<std::string>())) return std::nullopt;
    return Mismatch{wanted.get<std::string>() + " showing", SceneProbe::ShowingText()};
}

// The stored value in the type the script compares it as.
nlohmann::json StoredAs(const std::string& key, const nlohmann::json& like) {
    // The script's value picks the getter: 100 reads an int, 1.5 a float, and anything else a
    // string.
    if (like.is_number_integer()) return engine::Prefs::GetInt(key);
    if (like.is_number()) return engine::Prefs::GetFloat(key);
    return engine::Prefs::GetString(key);
}

// {"key": "coins", "=": 100} or {"key": "coins", ">=": 100}
std::optional<Mismatch> CheckPref(const nlohmann::json& wanted) {
    const bool equal = wanted.contains("=");
    // The last test refuses both operators together as well as neither, since the two flags are
    // then equal. The tests before it make sure that "key" exists, which the const lookup needs.
    if (!wanted.is_object() || !wanted.contains("key") || !wanted["key"].is_string() ||
        equal == wanted.contains(">="))
        return Mismatch{"\"pref\" as {\"key\": name, \"=\" or \">=\": value}", wanted.dump()};
    const std::string key = wanted["key"];
    const nlohmann::json& value = equal ? wanted["="] : wanted[">="];
    const std::string expected = key + (equal ? " = " : " >= ") + value.dump();
    // A missing key is reported as such, so a getter's result for it is never compared.
    if (!engine::Prefs::HasKey(key)) return Mismatch{expected, key + " is not stored"};
    const nlohmann::json stored = StoredAs(key, value);
    // JSON values of other types have an ordering too, so ">=" is limited to numbers. With 120
    // stored, ">=": 100 holds, while "=": 100 fails with "coins = 120".
    const bool holds = equal ? stored == value : (value.is_number() && stored >= value);
    if (holds) return std::nullopt;
    return Mismatch{expected, key + " = " + stored.dump()};
}

// The analytics stand-in's record, one event per entry, in order.
std::vector<nlohmann::json> RecordedEvents() {
    std::vector<nlohmann::json> events;
    // The file is read again on each call, so events added since the last check are seen. If it
    // can't be opened the loop gets no line and the list stays empty.
    std::ifstream in(engine::outside::LocalAnalyticsService::EventsPath());
    for (std::string line; std::getline(in, line);) {
        // A line that does not parse becomes a discarded value, which is not an object, and is
        // skipped like an entry without "event".
        nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_object() && entry.contains("event")) events.push_back(std::move(entry));
    }
    return events;
}

bool Matches(const nlohmann::json& event, const nlohmann::json& wanted) {
    const std::string name = wanted.is_string() ? wanted.get<std::string>() : wanted.value("name", "");
    if (event["event"] != name) return false;
    if (!wanted.is_object() || !wanted.contains("params")) return true;
    // Both branches yield a temporary, which the const reference keeps alive to the end of the
    // function.
    const nlohmann::json& params = event.contains("params") ? event["params"] : nlohmann::json::object();
    // The wanted parameters need only be a subset: {"level": 2} matches a recorded {"level": 2,
    // "score": 50}.
    for (const auto& [key, value] : wanted["params"].items())
        if (!params.contains(key) || params[key] != value) return false;
    return true;
}

// One event ({"name", "params"} or a name), or a list of them recorded in that order.
std::optional<Mismatch> CheckEvent(const nlohmann::json& wanted) {
    const nlohmann::json sequence = wanted.is_array() ? wanted : nlohmann::json::array({wanted});
    const std::vector<nlohmann::json> events = RecordedEvents();
    size_t next = 0;
    // Walks the record once, moving to the next wanted entry at each match. Wanted A, B against
    // recorded A, C, B goes 1, 1, 2 and holds; against B, A it stops at 1 and fails. Other events
    // may lie between, and one event serves one entry, so A, A needs two of them. An empty list
    // holds at once.
    for (const nlohmann::json& event : events)
        if (next < sequence.size() && Matches(event, sequence[next])) ++next;
    if (next == sequence.size()) return std::nullopt;
    std::vector<std::string> names;
    for (const nlohmann::json& event : events) names.push_back(event["event"].dump());
    return Mismatch{"events " + sequence.dump() + " in that order", "recorded: " + Joined(names)};
}

std::optional<Mismatch> CheckLog(const nlohmann::json& wanted, const engine::CaptureSink& logs) {
    if (!wanted.is_string()) return Mismatch{"\"log\" as a text", wanted.dump()};
    if (logs.Contains(wanted.get<std::string>())) return std::nullopt;
    return Mismatch{"a console line holding \"" + wanted.get<std::string>() + "\"", "no such line"};
}

std::optional<Mismatch> CheckNotBlank() {
    int width = 0, height = 0;
    const std::string reason = SceneProbe::BlankReason(SceneProbe::LastFrame(width, height));
    if (reason.empty()) return std::nullopt;
    return Mismatch{"a frame that is not blank", reason};
}

// Two frames are different pictures when more than 1 % of their pixels
// differ, a pixel differing when one of its channels is more than 1 apart
// (what a renderer may round differently is not a difference).
constexpr int kChannelSlack = 1;
// The limit itself still counts as the same picture: of 10000 pixels, 100 differing are too few
// and 101 are enough.
constexpr double kMinShareDiffering = 0.01;

// The share of pixels in which the frame (rows bottom up) and the image (rows top down) differ.
double ShareDiffering(const std::vector<engine::Color32>& frame, const engine::PixelImage& image) {
    // The frame and the image must have the same size, and the frame must not be empty, because it
    // is indexed by the image's dimensions and its size is the divisor. CheckDiffersFrom sees to
    // both.
    size_t differing = 0;
    for (int row = 0; row < image.height; ++row)
        for (int x = 0; x < image.width; ++x) {
            // Flips the row: in an image 10 wide and 4 high, row 0 reads the frame from index 30,
            // its last row.
            const engine::Color32 p = frame[static_cast<size_t>((image.height - 1 - row) * image.width + x)];
            // Four bytes a pixel: at width 10, row 1 and x 2 give pixel 12, byte 48. The fourth
            // byte, alpha, is left out of the comparison.
            const std::uint8_t* q = &image.rgba[static_cast<size_t>(row * image.width + x) * 4];
            if (std::abs(p.r - q[0]) > kChannelSlack || std::abs(p.g - q[1]) > kChannelSlack ||
                std::abs(p.b - q[2]) > kChannelSlack)
                ++differing;
        }
    return static_cast<double>(differing) / static_cast<double>(frame.size());
}

// {"differsFrom": "home.png"}: the frame drawn last is another picture than that shot of this run.
std::optional<Mismatch> CheckDiffersFrom(const nlohmann::json& wanted, const std::string& shotsDir) {
    // The name is joined to the shots folder below, so it has to pass the same test that a "shot"
    // step puts its name through.
    if (!wanted.is_string() || !engine::Files::IsSafeFileName(wanted.get<std::string>()))
        return Mismatch{"\"differsFrom\" naming a shot of this run", wanted.dump()};
    const std::string name = wanted;
    const std::string expected = "a frame that differs from " + name;
    int width = 0, height = 0;
    const std::vector<engine::Color32> frame = SceneProbe::LastFrame(width, height);
    if (frame.empty()) return Mismatch{expected, "no frame is drawn"};
    std::string reason;
    const auto bytes = engine::Files::ReadBytes(engine::Files::Join(shotsDir, name), &reason);
    if (!bytes) return Mismatch{expected, "no shot " + name + ": " + reason};
    const engine::ImageDecodeResult shot = engine::ImageCodec::Decode(*bytes);
    if (!shot) return Mismatch{expected, "the shot " + name + " does not decode: " + shot.error};
    // Another size is already another picture, so the check holds. Returning here also keeps
    // ShareDiffering from indexing past the frame.
    if (shot.image.width != width || shot.image.height != height) return std::nullopt;
    const double share = ShareDiffering(frame, shot.image);
    if (share > kMinShareDiffering) return std::nullopt;
    std::ostringstream found;
    found << share * 100.0 << " % of the pixels differ (more than 1 % wanted)";
    return Mismatch{expected, found.str()};
}

// Goes from path to object to screen rect to pixels, and each stage that fails has its own
// message. The last stage looks only for a pixel unlike the clear colour, so something else drawn
// inside the rect satisfies it too.
std::optional<Mismatch> CheckDrawn(const nlohmann::json& wanted) {
    if (!wanted.is_string()) return Mismatch{"\"drawn\" as a hierarchy path", wanted.dump()};
    const std::string path = wanted;
    engine::GameObject* object = SceneProbe::FindActive(path);
    if (!object) return Mismatch{path + " drawn", "no active object at " + path};
    const std::optional<engine::Rect> rect = SceneProbe::ScreenRect(object);
    if (!rect) return Mismatch{path + " drawn", "it has no place on the screen"};
    const std::string reason = SceneProbe::UndrawnReason(*rect);
    if (reason.empty()) return std::nullopt;
    return Mismatch{path + " drawn", reason};
}

} // namespace

// Moves the new reader in and hands the old one out in one step. An empty reader uninstalls the
// current one.
GameStateReader SetGameStateReader(GameStateReader reader) { return std::exchange(StateReader(), std::move(reader)); }

std::optional<Mismatch> Check(const std::string& key, const nlohmann::json& wanted, const engine::CaptureSink& logs,
                              const std::string& shotsDir) {
    if (key == "screen") return CheckScreen(wanted);
    if (key == "state") return CheckState(wanted);
    if (key == "pref") return CheckPref(wanted);
    if (key == "event") return CheckEvent(wanted);
    if (key == "log") return CheckLog(wanted, logs);
    // Only true asks for the check. Any other value, false included, holds without looking at the
    // frame; false does not demand a blank one.
    if (key == "notBlank") return wanted == true ? CheckNotBlank() : std::nullopt;
    if (key == "drawn") return CheckDrawn(wanted);
    if (key == "differsFrom") return CheckDiffersFrom(wanted, shotsDir);
    // An unknown key is a mismatch, so a misspelt check fails the step instead of passing
    // unnoticed.
    return Mismatch{"a check of screen, state, pref, event, log, notBlank, drawn or differsFrom", "\"" + key + "\" (not checked by this player)"};
}

} // namespace player
