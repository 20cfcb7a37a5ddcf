/*
 * Turns scene requests into engine loads and unloads and tells the caller how they went through
 * State callbacks. LoadScene, LoadAllScenes and RestartScene call the engine directly, while the
 * other requests start a coroutine that yields once per frame until its operation is done. The
 * simulated load and the unload first pass the name through ResolveSceneName, whereas the other
 * paths take it literally. The director keeps no record of requests in progress, so everything a
 * routine needs travels in its parameters.
 */
#include "framework/services/scenes/DirectorManager.h"

#include <charconv>
#include <memory>

#include "engine/core/Time.h"
#include "engine/scenes/BuildList.h"
#include "engine/text/Format.h"
#include "framework/kernel/Logg.h"
#include "framework/kernel/RoutineExtension.h"
#include "framework/services/ServicesTexts.h"

namespace Kivo {

// The whole text must parse as an int to count as a build index. "12" becomes the name of scene
// 12, while "12a" stops before the end, "+3" is not accepted by from_chars and a number too large
// for int gives an error, so these three stay names. "-1" does parse and goes to the lookup as an
// index.
std::string DirectorManager::ResolveSceneName(const std::string& sceneName) {
    int buildIndex = 0;
    const char* end = sceneName.data() + sceneName.size();
    const auto parsed = std::from_chars(sceneName.data(), end, buildIndex);
    if (sceneName.empty() || parsed.ec != std::errc() || parsed.ptr != end) return sceneName;
    // Outside the build range this is empty, which no scene is called.
    return engine::SceneManager::GetSceneNameByBuildIndex(buildIndex);
}

// The resolved name is what gets looked up, but the log shows the name as the caller wrote it,
// since an index out of range resolves to an empty text.
bool DirectorManager::CheckSceneExists(const std::string& resolvedName, const std::string& sceneName) {
    if (!resolvedName.empty() && engine::BuildList::Find(resolvedName)) return true;
    Logg::Log(std::string(Texts::kSceneFailedToLoad) + sceneName);
    return false;
}

bool DirectorManager::HasScene(std::string_view sceneName) const {
    // Guards the access to scene 0 below when no scene is loaded.
    if (engine::SceneManager::sceneCount() == 0) return false;
    return engine::SceneManager::GetSceneAt(0).name() == sceneName;
}

void DirectorManager::LoadScene(std::string sceneName, engine::LoadSceneMode loadSceneMode,
                                LoadCallback onLoadComplete) {
    if (!CheckSceneExists(sceneName, sceneName)) {
        if (onLoadComplete) onLoadComplete(State::Failed);
        return;
    }
    // Only a notice: the load below goes ahead even when the scene is already there.
    if (HasScene(sceneName)) Logg::Log(std::string(Texts::kSceneAlreadyLoaded) + sceneName);
    Logg::Log(std::string(Texts::kLoadingScene) + sceneName);
    engine::SceneManager::LoadScene(sceneName, loadSceneMode);
    if (onLoadComplete) onLoadComplete(State::Complete);
}

void DirectorManager::LoadSceneAsync(std::string sceneName, engine::LoadSceneMode loadSceneMode,
                                     LoadCallback onLoadComplete) {
    // This check has to come before the next statement, which moves the name away.
    if (HasScene(sceneName)) Logg::Log(std::string(Texts::kSceneAlreadyLoaded) + sceneName);
    RoutineExtension::Run(LoadSceneAsyncRoutine(std::move(sceneName), loadSceneMode, std::move(onLoadComplete)));
}

void DirectorManager::LoadSceneFake(std::string sceneName, bool loadSceneAsync, float timeCompleted,
                                    engine::LoadSceneMode loadSceneMode, ProgressCallback onLoadComplete) {
    RoutineExtension::Run(
        LoadSceneFakeTime(std::move(sceneName), loadSceneAsync, timeCompleted, loadSceneMode, std::move(onLoadComplete)));
}

void DirectorManager::UnloadScene(std::string sceneName, LoadCallback onUnloadComplete) {
    RoutineExtension::Run(UnloadSceneAsyncRoutine(std::move(sceneName), std::move(onUnloadComplete)));
}

void DirectorManager::LoadAllScenes(engine::LoadSceneMode loadSceneMode) {
    // Scenes are matched by build index, so one that is already loaded is skipped and not loaded a
    // second time.
    for (const engine::BuildList::Entry* entry : engine::BuildList::Entries())
        if (!engine::SceneManager::GetSceneByBuildIndex(entry->index).IsValid())
            engine::SceneManager::LoadScene(entry->name, loadSceneMode);
}

void DirectorManager::RestartScene(std::string sceneName, engine::LoadSceneMode loadSceneMode) {
    if (!CheckSceneExists(sceneName, sceneName)) return;
    engine::SceneManager::LoadScene(sceneName, loadSceneMode);
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references would dangle after the first yield.
engine::Routine DirectorManager::LoadSceneAsyncRoutine(std::string sceneName, engine::LoadSceneMode loadSceneMode,
                                                       LoadCallback onLoadComplete) {
    if (onLoadComplete) onLoadComplete(State::Loading);
    std::shared_ptr<engine::AsyncOperation> operation;
    // The engine is asked only for names in the build list, so an unknown name leaves the
    // operation null and ends in the Failed branch.
    if (engine::BuildList::Find(sceneName)) operation = engine::SceneManager::LoadSceneAsync(sceneName, loadSceneMode);
    if (!operation) {
        Logg::Log(std::string(Texts::kSceneFailedToLoad) + sceneName);
        if (onLoadComplete) onLoadComplete(State::Failed);
        co_return;
    }
    operation->allowSceneActivation = false;
    while (!operation->isDone()) {
        Logg::Log(std::string(Texts::kLoadingProgress) + engine::ToText(operation->progress()));
        co_yield nullptr;
        // Tested after the yield, so activation is held for at least one frame. Nothing else in
        // this routine lifts the hold.
        if (operation->progress() >= 0.9f) operation->allowSceneActivation = true;
    }
    Logg::Log(std::string(Texts::kSceneLoadedAndActivated) + sceneName);
    if (onLoadComplete) onLoadComplete(State::Complete);
}

engine::Routine DirectorManager::LoadSceneFakeTime(std::string sceneName, bool loadSceneAsync, float timeCompleted,
                                                   engine::LoadSceneMode loadSceneMode,
                                                   ProgressCallback onLoadComplete) {
    // With a time of 2 the progress starts at 0.02, and a frame of 0.1 seconds adds 0.05, so the
    // loop ends after 20 frames. With 100 it starts at 1 and the loop is skipped.
    float progress = timeCompleted / 100.0f;
    // A time of 0 or less would never finish (or divide by zero): load at
    // once, as for a time of 100 or more.
    if (timeCompleted > 0.0f) {
        while (progress < 1.0f) {
            // The step is not clamped, so the last progress reported can pass 1: in steps of 0.05
            // from 0.02 it ends near 1.02.
            progress += engine::Time::deltaTime() / timeCompleted;
            if (onLoadComplete) onLoadComplete(State::Loading, progress);
            co_yield nullptr;
        }
    }
    // The name is resolved and checked only once the simulated progress has run out, so a missing
    // scene is reported as Failed after the wait, with the progress reached so far.
    const std::string resolvedName = ResolveSceneName(sceneName);
    if (!CheckSceneExists(resolvedName, sceneName)) {
        if (onLoadComplete) onLoadComplete(State::Failed, progress);
        co_return;
    }
    if (!loadSceneAsync) {
        engine::SceneManager::LoadScene(resolvedName, loadSceneMode);
    } else {
        std::shared_ptr<engine::AsyncOperation> operation =
            engine::SceneManager::LoadSceneAsync(resolvedName, loadSceneMode);
        while (operation && !operation->isDone()) co_yield nullptr;
    }
    if (onLoadComplete) onLoadComplete(State::Complete, 1.0f);
}

engine::Routine DirectorManager::UnloadSceneAsyncRoutine(std::string sceneName, LoadCallback onUnloadComplete) {
    const std::string resolvedName = ResolveSceneName(sceneName);
    std::shared_ptr<engine::AsyncOperation> operation;
    // Only a scene that is currently loaded is passed to the engine; otherwise the operation stays
    // null, which the next test reports as Failed.
    if (!resolvedName.empty() && engine::SceneManager::GetSceneByName(resolvedName).IsValid())
        operation = engine::SceneManager::UnloadSceneAsync(resolvedName);
    if (!operation) {
        // Nothing of that name was unloaded.
        if (onUnloadComplete) onUnloadComplete(State::Failed);
        co_return;
    }
    while (!operation->isDone()) {
        Logg::Log(std::string(Texts::kUnloadingProgress) + engine::ToText(operation->progress()));
        co_yield nullptr;
    }
    Logg::Log(std::string(Texts::kSceneUnloaded) + sceneName);
    if (onUnloadComplete) onUnloadComplete(State::Complete);
}

} // namespace Kivo
