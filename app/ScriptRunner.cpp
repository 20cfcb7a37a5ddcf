/*
 * Carries out script steps between frames by queueing input, waiting and checking. AfterFrame
 * starts the step at _index through Start, then asks StillWaiting after each frame whether it is
 * done. Start's helpers don't block: they leave a frame count, a condition in _until, an automatic
 * player or queued input, and StillWaiting reads these. Fail reports the current step and sets
 * _failed, which ends the loop.
 */
#include "app/ScriptRunner.h"

#include <cmath>
#include <sstream>
#include <utility>

#include "app/SceneProbe.h"
#include "app/ScriptChecks.h"
#include "engine/base/Console.h"
#include "engine/core/EnumRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Files.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/InputDriver.h"

namespace player {

namespace {

constexpr double kStepsPerSecond = 60.0;
constexpr double kDefaultUntilSeconds = 30.0;
constexpr int kDefaultDragFrames = 10;
constexpr double kDefaultPlaySeconds = 300.0;

// Rounds to the nearest frame: 0.5 s is 30 frames, 0.01 s is 1, and 0.005 s is 0, no wait at all.
long long FramesOf(double seconds) { return std::llround(seconds * kStepsPerSecond); }

// A value of the wrong type counts as missing, so "wait": "2" gives the fallback.
double NumberOr(const nlohmann::json& fields, const char* key, double fallback) {
    const auto it = fields.find(key);
    return it != fields.end() && it->is_number() ? it->get<double>() : fallback;
}

std::string TextOf(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// A missing object and one without a place on screen both give nothing, so callers report the two
// alike.
std::optional<engine::Vector2> CentreOf(const std::string& path) {
    engine::GameObject* object = SceneProbe::FindActive(path);
    if (!object) return std::nullopt;
    const std::optional<engine::Rect> rect = SceneProbe::ScreenRect(object);
    if (!rect) return std::nullopt;
    return rect->center();
}

} // namespace

// The report stream is kept by reference and must outlive the runner.
ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps, std::string shotsDir, std::ostream& report)
    : _steps(std::move(steps)),
      _shotsDir(std::move(shotsDir)),
      _report(report),
      _input(std::make_shared<engine::testing::InputDriver>()),
      _logs(std::make_shared<engine::CaptureSink>()) {
    engine::Input::SetBackend(_input);
    engine::Console::AddSink(_logs);
}

ScriptRunner::~ScriptRunner() { engine::Console::RemoveSink(_logs); }

bool ScriptRunner::AfterFrame() {
    // The frame just finished counts for a step that was already running, not for one started
    // below. "frames": 2 therefore returns true with 2 and then 1 left, and is done at 0, when the
    // next step starts in the same call. The count may go below zero while a condition or input is
    // awaited.
    if (_running) {
        --_framesLeft;
        ++_elapsedFrames;
    }
    // Steps that need no waiting, such as "expect", run one after another within a single call.
    while (_index < _steps.size() && !_failed) {
        if (!_running) {
            _running = true;
            _framesLeft = 0;
            _elapsedFrames = 0;
            Start(_steps[_index]);
            if (_failed) break;
        }
        if (StillWaiting()) return true;
        _running = false;
        ++_index;
    }
    return false;
}

// Only sets the step up. The lookups by kind rely on KindOf having chosen that kind because the
// key is present; a const lookup of a missing key is undefined.
void ScriptRunner::Start(const ScriptStep& step) {
    const nlohmann::json& f = step.fields;
    if (step.kind == "wait") {
        _framesLeft = FramesOf(NumberOr(f, "wait", 0.0));
    } else if (step.kind == "frames") {
        _framesLeft = static_cast<long long>(NumberOr(f, "frames", 0.0));
    } else if (step.kind == "until") {
        WaitForScreen(TextOf(f["until"]), NumberOr(f, "timeout", kDefaultUntilSeconds));
    } else if (step.kind == "tap") {
        Tap(step);
    } else if (step.kind == "drag") {
        Drag(step);
    } else if (step.kind == "key") {
        Key(step);
    } else if (step.kind == "shot") {
        Shot(step);
    } else if (step.kind == "expect") {
        Expect(step);
    } else if (step.kind == "play") {
        Play(step);
    }
}

// The order matters: set time first, then queued input, then the condition. A tap or drag has
// neither time nor condition, so it ends when its input has run out.
bool ScriptRunner::StillWaiting() {
    // Read before the automatic player acts, which gets a turn only when its earlier input is used
    // up.
    const bool inputPending = _input->PendingSteps() > 0;
    if (_framesLeft > 0) {
        // A play of a set length goes on until its time is up.
        if (_autoPlayer && !inputPending) _autoPlayer->Play(*_input);
        return true;
    }
    // Comes before the timeout test, so a step with input still queued can run past its timeout.
    if (inputPending) return true;
    if (!_until) {
        StopPlaying();
        return false;
    }
    if (_until() || _elapsedFrames >= _timeoutFrames) {
        // Asked again so that a screen showing on the very frame of the timeout counts as success.
        const bool timedOut = !_until();
        // Cleared so that the next step doesn't inherit the condition.
        _until = nullptr;
        StopPlaying();
        if (timedOut) Fail(_untilExpected, SceneProbe::ShowingText());
        return false;
    }
    if (_autoPlayer) _autoPlayer->Play(*_input);
    return true;
}

// Stop lets the player release what it still holds, such as a pressed pointer or key finger,
// before it is destroyed. Without a player this does nothing.
void ScriptRunner::StopPlaying() {
    if (_autoPlayer) _autoPlayer->Stop(*_input);
    _autoPlayer.reset();
}

void ScriptRunner::WaitForScreen(const std::string& screen, double timeoutSeconds) {
    // The name is captured by value because the condition outlives this call.
    _until = [screen] { return SceneProbe::IsShowing(screen); };
    _timeoutFrames = FramesOf(timeoutSeconds);
    std::ostringstream within;
    within << screen << " showing within " << timeoutSeconds << " s";
    _untilExpected = within.str();
}

void ScriptRunner::Tap(const ScriptStep& step) {
    const std::string path = TextOf(step.fields["tap"]);
    const std::optional<engine::Vector2> centre = CentreOf(path);
    if (!centre) return Fail("an active object at " + path, "none");
    _input->Tap(*centre);
}

void ScriptRunner::Drag(const ScriptStep& step) {
    const nlohmann::json& ends = step.fields["drag"];
    if (!ends.is_array() || ends.size() != 2) return Fail("\"drag\" as two hierarchy paths", ends.dump());
    const std::string fromPath = TextOf(ends[0]), toPath = TextOf(ends[1]);
    const std::optional<engine::Vector2> from = CentreOf(fromPath);
    if (!from) return Fail("an active object at " + fromPath, "none");
    // Both ends are resolved before any input is queued, so a missing target leaves no half-made
    // drag. The points are fixed from here on; an object that moves later is not followed.
    const std::optional<engine::Vector2> to = CentreOf(toPath);
    if (!to) return Fail("an active object at " + toPath, "none");
    const int frames = static_cast<int>(NumberOr(step.fields, "frames", kDefaultDragFrames));
    _input->Drag(*from, *to, frames < 1 ? 1 : frames);
}

void ScriptRunner::Key(const ScriptStep& step) {
    const std::string name = TextOf(step.fields["key"]);
    const std::optional<engine::KeyCode> key = engine::Enum<engine::KeyCode>::Parse(name);
    if (!key) return Fail("a KeyCode name", "\"" + name + "\"");
    _input->PressKey(*key);
}

void ScriptRunner::Shot(const ScriptStep& step) {
    const std::string name = TextOf(step.fields["shot"]);
    if (!engine::Files::IsSafeFileName(name)) return Fail("a plain file name for the shot", "\"" + name + "\"");
    // The frame being made is saved once it is finished.
    if (!engine::ScreenCapture::CaptureScreenshot(engine::Files::Join(_shotsDir, name)))
        return Fail("a drawn frame to save as " + name, "nothing is drawn in this run");
    // Holds the script for one more frame, so that a "differsFrom" check in the next step doesn't
    // look for the file too early.
    _framesLeft = 1;
}

void ScriptRunner::Expect(const ScriptStep& step) {
    const nlohmann::json& checks = step.fields["expect"];
    if (!checks.is_object()) return Fail("\"expect\" as an object of checks", checks.dump());
    // The default JSON object is sorted by key, so "log" is checked before "state" however the
    // script orders them. The first mismatch ends the step, and an empty object passes.
    for (const auto& [key, wanted] : checks.items()) {
        if (const std::optional<Mismatch> mismatch = Check(key, wanted, *_logs, _shotsDir))
            return Fail(mismatch->expected, mismatch->found);
    }
}

void ScriptRunner::Play(const ScriptStep& step) {
    const std::string mode = TextOf(step.fields["play"]);
    _autoPlayer = MakeAutoPlayer(mode, static_cast<int>(NumberOr(step.fields, "missFrom", -1)));
    if (!_autoPlayer) return Fail("an automatic player for \"" + mode + "\"", "none in this build");
    // "for" wins when "until" is given too. No condition is set then, so StillWaiting ends the
    // play once the frames and the queued input are used up.
    if (step.fields.contains("for")) {
        _framesLeft = FramesOf(NumberOr(step.fields, "for", 0.0));
        return;
    }
    if (!step.fields.contains("until"))
        return Fail("\"until\": the screen that ends the play, or \"for\": its seconds", "neither given");
    WaitForScreen(TextOf(step.fields["until"]), NumberOr(step.fields, "timeout", kDefaultPlaySeconds));
}

// Doesn't throw, so callers have to return after it. It must run while _index still points at the
// failing step: index 3 gives failed_step_3.png.
void ScriptRunner::Fail(const std::string& expected, const std::string& found) {
    _failed = true;
    const std::string frameFile = "failed_step_" + std::to_string(_index) + ".png";
    const std::string framePath = engine::Files::Join(_shotsDir, frameFile);
    std::string reason;
    const bool saved = SceneProbe::SaveLastFrame(framePath, reason);
    _report << "player: script step " << _index << " failed: " << _steps[_index].Text() << "\n"
            << "  expected: " << expected << "\n"
            << "  found: " << found << "\n"
            << (saved ? "  frame saved to " + framePath : "  no frame saved: " + reason) << std::endl;
}

} // namespace player
