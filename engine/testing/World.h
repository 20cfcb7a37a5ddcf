#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Console.h"
#include "engine/core/Scene.h"

namespace engine::testing {

class InputDriver;

// A fresh engine for one test: empty scenes, a fixed-step clock, a temporary
// data folder, captured console lines and an input driver. Tests step frames
// and assert what a player, a caller or a stored file would see. The
// destructor tears everything down so nothing leaks into the next test.
class World {
public:
    explicit World(float frameSeconds = 1.0f / 60.0f);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Runs frames at the fixed step.
    void Step(int frames = 1);
    // Runs one frame of the given length.
    void StepFrame(float seconds);
    // Runs frames until `seconds` of unscaled time have passed.
    void StepSeconds(float seconds);
    float frameSeconds() const { return _frameSeconds; }

    void SetTimeScale(float scale);
    void RaiseFocus(bool hasFocus);
    void RaisePause(bool paused);
    void RaiseQuit();
    void RaiseLowMemory();

    CaptureSink& logs() { return *_logs; }
    InputDriver& input() { return *_input; }
    const std::string& dataPath() const { return _dataPath; }
    // An empty folder of the test's own, apart from the data folder, for
    // files the test makes itself; removed with the world.
    const std::string& tempPath() const { return _tempPath; }
    // The world's own packaged-assets folder (filled by WriteAsset).
    const std::string& assetsPath() const { return _assetsPath; }
    // Writes `content` to `relative` under the world's assets folder, making
    // folders on the way, and makes that folder the application's packaged
    // assets. Until a test writes one, the configured assets folder stays.
    void WriteAsset(const std::string& relative, std::string_view content);
    SceneData& scene() { return *_scene; }

private:
    float _frameSeconds;
    std::shared_ptr<CaptureSink> _logs;
    std::shared_ptr<InputDriver> _input;
    std::string _rootPath;
    std::string _dataPath;
    std::string _tempPath;
    std::string _assetsPath;
    SceneData* _scene = nullptr;
};

} // namespace engine::testing
