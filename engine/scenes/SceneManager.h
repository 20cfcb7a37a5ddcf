#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

// How a loaded scene joins the others: Single replaces every loaded scene
// (objects kept with DontDestroyOnLoad survive), Additive adds it.
enum class LoadSceneMode { Single = 0, Additive = 1 };

// Priority of background loads. Stored for the callers that set it; loads
// run in the frame's scene-load step whatever it is.
enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

// Loads and unloads the scenes of the build list.
//
// Every load takes effect in the frame's scene-load step (after LateUpdate):
// LoadScene in the step of the current frame (the next frame's when called
// outside a frame or from that step itself), LoadSceneAsync over a couple of
// frames: its progress rises to 0.9 while the scene is built dormant (its
// objects exist, nothing wakes) and holds there while allowSceneActivation is
// false. On activation, in the same step: a single load tears down every
// object of the loaded scenes except the persistent ones (OnDisable,
// OnDestroy), the new scene becomes the active scene, its objects wake as one
// batch (so roots they create join it), then activeSceneChanged and
// sceneLoaded are raised and the operation completes. Background loads
// activate in the order they were asked for.
//
// A load of a scene that is not in the build list, or an unload of a scene
// that is not loaded, is reported with an error line and answered with a
// null operation.
class SceneManager {
public:
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads in the next scene-load step; the last loaded scene can't be unloaded.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    // Builds the build list's scene 0 at once and wakes it (the player's
    // start). False, with an error line when scenes exist, if there is none.
    static bool LoadFirstScene();

    // Invalid when no scene is loaded.
    static Scene GetActiveScene();
    // A loaded scene becomes the active one (where new roots go).
    static bool SetActiveScene(Scene scene);
    // Loaded scenes in load order (not the persistent one, not scenes still loading).
    static int sceneCount();
    static Scene GetSceneAt(int index);
    // The first loaded scene of that name or build index; invalid when none.
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneByBuildIndex(int buildIndex);
    static int sceneCountInBuildSettings();
    // The build list's name for an index; empty when there is none.
    static std::string GetSceneNameByBuildIndex(int buildIndex);

    static Event<Scene, LoadSceneMode>& sceneLoaded();
    static Event<Scene>& sceneUnloaded();  // the scene is gone by then: its handle no longer resolves
    static Event<Scene, Scene>& activeSceneChanged();

    static ThreadPriority backgroundLoadingPriority();
    static void SetBackgroundLoadingPriority(ThreadPriority priority);

    // The frame's scene-load step (registered as a frame hook).
    static void RunSceneLoads();
    static bool HasPendingOperations();
};

} // namespace engine
