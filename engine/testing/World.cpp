/*
 * Sets up an engine for one test and takes it down again. The constructor tears down any earlier
 * state, captures the console, makes the folders, installs the input driver and activates a new
 * scene; the destructor undoes this in an order that keeps logs and files usable during teardown.
 * The stepping and raising methods drive the player directly.
 */
#include "engine/testing/World.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Player.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/testing/InputDriver.h"

namespace engine::testing {

namespace {
std::string MakeTempFolder() {
    // mkdtemp overwrites the six X characters in place with a unique suffix and creates the
    // folder. If it fails, a fixed name is used, which is not unique to this world.
    std::string pattern = (std::filesystem::temp_directory_path() / "kivo-world-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return (std::filesystem::temp_directory_path() / "kivo-world").string();
    return pattern;
}
} // namespace

World::World(float frameSeconds) : _frameSeconds(frameSeconds) {
    Player::Teardown();
    _logs = std::make_shared<CaptureSink>();
    Console::RemoveAllSinks();
    Console::AddSink(_logs);
    _rootPath = MakeTempFolder();
    _dataPath = _rootPath + "/data";
    _tempPath = _rootPath + "/temp";
    _assetsPath = _rootPath + "/assets";
    std::error_code ignored;
    std::filesystem::create_directories(_dataPath, ignored);
    std::filesystem::create_directories(_tempPath, ignored);
    Application::SetPersistentDataPath(_dataPath);
    _input = std::make_shared<InputDriver>();
    Input::SetBackend(_input);
    _scene = &SceneRegistry::CreateScene("Test", 0);
    SceneRegistry::SetActiveScene(Scene(_scene->handle));
}

World::~World() {
    // Teardown comes first, so lines logged during it still reach the captured sink and the data
    // folder still exists.
    Player::Teardown();
    Console::RemoveAllSinks();
    Console::UseDefaultSinks();
    std::error_code ignored;
    std::filesystem::remove_all(_rootPath, ignored);
}

void World::WriteAsset(const std::string& relative, std::string_view content) {
    const std::filesystem::path file = std::filesystem::path(_assetsPath) / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    Application::SetAssetsPath(_assetsPath);
}

void World::Step(int frames) {
    for (int i = 0; i < frames; ++i) Player::Step(_frameSeconds);
}

void World::StepFrame(float seconds) { Player::Step(seconds); }

void World::StepSeconds(float seconds) {
    // The end is fixed once in whole ticks, so no rounding error builds up over the frames. The
    // last frame is not shortened: 0.05 seconds at a step of 0.02 takes three frames. Zero or less
    // runs none.
    const int64_t end = Time::UnscaledTicks() + Time::SecondsToTicks(seconds);
    while (Time::UnscaledTicks() < end) Player::Step(_frameSeconds);
}

void World::SetTimeScale(float scale) { Time::SetTimeScale(scale); }
void World::RaiseFocus(bool hasFocus) { Player::RaiseApplicationFocus(hasFocus); }
void World::RaisePause(bool paused) { Player::RaiseApplicationPause(paused); }
void World::RaiseQuit() { Player::RaiseApplicationQuit(); }
void World::RaiseLowMemory() { Player::RaiseLowMemory(); }

} // namespace engine::testing
