#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/Script.h"

namespace engine {
class CaptureSink;
namespace testing {
class InputDriver;
}
} // namespace engine

namespace player {

// Runs a script at the fixed step, one frame at a time: the player steps a
// frame, then calls AfterFrame, which carries on with the steps that are due.
// Its input goes through a scripted backend, which it installs. A step that
// fails prints its index, the step, what was expected and what is there,
// saves the frame drawn last as "failed_step_<i>.png" in the shots folder,
// and ends the script.
class ScriptRunner {
public:
    ScriptRunner(std::vector<ScriptStep> steps, std::string shotsDir, std::ostream& report);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // True while the script goes on after this frame.
    bool AfterFrame();
    bool failed() const { return _failed; }

private:
    void Start(const ScriptStep& step);
    bool StillWaiting();
    // Waits until a view of that type shows; after the timeout the step fails.
    void WaitForScreen(const std::string& screen, double timeoutSeconds);
    void Tap(const ScriptStep& step);
    void Drag(const ScriptStep& step);
    void Key(const ScriptStep& step);
    void Shot(const ScriptStep& step);
    void Expect(const ScriptStep& step);
    // The automatic player, until a screen shows or for a set time.
    void Play(const ScriptStep& step);
    void StopPlaying();
    void Fail(const std::string& expected, const std::string& found);

    std::vector<ScriptStep> _steps;
    std::string _shotsDir;
    std::ostream& _report;
    std::shared_ptr<engine::testing::InputDriver> _input;
    std::shared_ptr<engine::CaptureSink> _logs;

    size_t _index = 0;
    bool _running = false;  // the step at _index has started
    bool _failed = false;
    long long _framesLeft = 0;
    long long _elapsedFrames = 0;
    long long _timeoutFrames = 0;
    std::function<bool()> _until;
    std::string _untilExpected;
    std::unique_ptr<AutoPlayer> _autoPlayer;  // while a "play" step runs
};

} // namespace player
