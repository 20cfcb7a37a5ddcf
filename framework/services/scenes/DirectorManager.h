#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/scenes/SceneManager.h"
#include "framework/kernel/GameFrameworkComponent.h"

namespace Kivo {

// The scene director (slot Main::Director()): loads and unloads the build
// list's scenes by name, at once, in the background with a progress line
// per frame, or behind a simulated progress, and reports the outcome through
// a callback. Background work runs as host-less routines, so it carries on
// across the scene changes it causes.
//
// A scene the build list does not have is never reported Complete: the
// director logs "Scene failed to load: " + name and reports Failed, without
// asking the engine. A whole-number name given to the simulated load or the
// unload stands for the scene at that build index.
class DirectorManager : public GameFrameworkComponent {
    ENGINE_OBJECT(DirectorManager, GameFrameworkComponent, "Kivo", 0)

public:
    enum class State : std::int32_t { Loading = 0, Complete = 1, Failed = 2 };
    using LoadCallback = std::function<void(State)>;
    using ProgressCallback = std::function<void(State, float)>;

    DirectorManager() = default;
    DirectorManager(const DirectorManager& other) : GameFrameworkComponent(other) {}

    void OnInit() override {}

    // Asks the engine to load the scene (it switches in this frame's
    // scene-load step) and reports Complete at once.
    void LoadScene(std::string sceneName, engine::LoadSceneMode loadSceneMode, LoadCallback onLoadComplete = {});
    // Reports Loading, loads in the background with activation held until
    // the progress reaches 0.9, then reports Complete (or Failed).
    void LoadSceneAsync(std::string sceneName, engine::LoadSceneMode loadSceneMode, LoadCallback onLoadComplete = {});
    // Reports a progress that rises by the scaled frame time over
    // `timeCompleted` seconds (starting from timeCompleted / 100), then loads
    // the scene and reports (Complete, 1). A time of 100 or more, or of 0 or
    // less, reports no progress and loads at once.
    void LoadSceneFake(std::string sceneName, bool loadSceneAsync, float timeCompleted,
                       engine::LoadSceneMode loadSceneMode, ProgressCallback onLoadComplete = {});
    // Unloads the scene in the background and reports Complete, or Failed
    // when nothing could be unloaded.
    void UnloadScene(std::string sceneName, LoadCallback onUnloadComplete = {});
    // Loads every scene of the build list that is not loaded.
    void LoadAllScenes(engine::LoadSceneMode loadSceneMode);
    // Whether the first loaded scene has that name (the others are not looked at).
    bool HasScene(std::string_view sceneName) const;
    // Loads the scene at once; no callback.
    void RestartScene(std::string sceneName, engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Single);

private:
    static engine::Routine LoadSceneFakeTime(std::string sceneName, bool loadSceneAsync, float timeCompleted,
                                             engine::LoadSceneMode loadSceneMode, ProgressCallback onLoadComplete);
    static engine::Routine LoadSceneAsyncRoutine(std::string sceneName, engine::LoadSceneMode loadSceneMode,
                                                 LoadCallback onLoadComplete);
    static engine::Routine UnloadSceneAsyncRoutine(std::string sceneName, LoadCallback onUnloadComplete);

    // The build list's name for a whole-number text; other texts as they are.
    static std::string ResolveSceneName(const std::string& sceneName);
    // True when the build list has the scene; otherwise logs the failure line.
    static bool CheckSceneExists(const std::string& resolvedName, const std::string& sceneName);

    std::string _currentSceneName;
};

} // namespace Kivo
