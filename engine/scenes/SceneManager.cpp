/*
 * Queues scene loads and unloads and carries them out in one step of the frame, so callers never
 * see a scene vanish in the middle of their own code. The public calls check their arguments and
 * append an Operation to the shared state; RunSceneLoads, called by a frame hook, works through
 * them in order. A load has two halves: BuildDormant creates the objects asleep, and ActivateBuilt
 * tears down what is replaced, wakes the new scene and raises the events. LoadFirstScene skips the
 * queue and runs both halves at once.
 */
#include "engine/scenes/SceneManager.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <vector>

#include "engine/scenes/BuildList.h"
#include "engine/base/Console.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/base/RuntimeReset.h"

namespace engine {

namespace {

// One queued request. It is shared between the pending list and the batch being run, so it
// outlives a clearing of the list in the middle of a step.
struct Operation {
    enum class Kind { Load, Unload };
    Kind kind = Kind::Load;
    bool async = false;
    // Not owned: the build list has to keep the entry in place until the load has been built.
    const BuildList::Entry* entry = nullptr;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> handle;  // null for LoadScene
    // Counts the steps a background load has been through: the first only reports progress, the
    // second builds.
    int passes = 0;
    int sceneHandle = 0;  // the scene being built (loads) or going away (unloads)
    bool done = false;
};

struct State {
    std::vector<std::shared_ptr<Operation>> pending;
    Event<Scene, LoadSceneMode> sceneLoaded;
    Event<Scene> sceneUnloaded;
    Event<Scene, Scene> activeSceneChanged;
    ThreadPriority priority = ThreadPriority::Normal;
};

State& S() {
    static State state;
    return state;
}

// Event handlers are dropped along with the queue, so listeners have to subscribe again after a
// reset.
const RuntimeResetRegistrar kReset{[] {
    State& s = S();
    s.pending.clear();
    s.sceneLoaded.Clear();
    s.sceneUnloaded.Clear();
    s.activeSceneChanged.Clear();
    s.priority = ThreadPriority::Normal;
}};

const FrameHookRegistrar kFrameHook{FramePhase::SceneLoads, [] { SceneManager::RunSceneLoads(); }};

// Callers' handlers must not take the scene step down with them.
template <class... Args>
void Raise(Event<Args...>& event, Args... args) {
    try {
        event.Invoke(args...);
    } catch (const std::exception& error) {
        Console::LogException(error);
    } catch (...) {
        Console::LogException(std::string_view("unknown exception in a scene event handler"));
    }
}

// An exception that comes out of completing one operation is logged here, so the rest of the batch
// still runs.
void CompleteOperation(AsyncOperation& operation) {
    try {
        operation.Complete();
    } catch (const std::exception& error) {
        Console::LogException(error);
    }
}

// The active scene without conjuring one up: invalid when nothing is loaded.
Scene CurrentActive() {
    if (SceneRegistry::LoadedScenes().empty()) return Scene();
    return SceneRegistry::ActiveScene();
}

// The registry only lets a loaded scene become active; a scene about to wake
// is still dormant, so it is marked loaded for the moment of the switch.
void MakeActive(SceneData& scene) {
    const bool dormant = scene.dormant;
    // Cleared only for the call below and then put back, so the scene stays asleep until
    // ActivateBuilt wakes it.
    scene.dormant = false;
    SceneRegistry::SetActiveScene(Scene(scene.handle));
    scene.dormant = dormant;
}

// Both overloads log a missing scene and return null, which Queue passes on as a null operation.
const BuildList::Entry* EntryFor(int buildIndex) {
    const BuildList::Entry* entry = BuildList::Find(buildIndex);
    if (!entry)
        Console::LogError("Scene with build index " + std::to_string(buildIndex) +
                          " can't be loaded: the build list has no scene at that index (" +
                          std::to_string(BuildList::count()) + " scenes registered).");
    return entry;
}

const BuildList::Entry* EntryFor(std::string_view name) {
    const BuildList::Entry* entry = BuildList::Find(name);
    if (!entry) Console::LogError("Scene '" + std::string(name) + "' can't be loaded: it is not in the build list.");
    return entry;
}

// Builds the scene dormant: its builder runs with new roots going to it,
// nothing wakes. Returns the scene's handle.
int BuildDormant(const BuildList::Entry& entry) {
    SceneData& scene = SceneRegistry::CreateScene(entry.name, entry.index, /*dormant*/ true);
    const int handle = scene.handle;
    SceneRegistry::PushCreationScene(&scene);
    try {
        // When the builder throws, the error is logged and the handle is still returned: the scene
        // keeps what was made up to then and goes on to activation.
        entry.build();
    } catch (const std::exception& error) {
        Console::LogException(error);
    } catch (...) {
        Console::LogException(std::string_view("unknown exception in the builder of scene '" + entry.name + "'"));
    }
    SceneRegistry::PopCreationScene();
    return handle;
}

// Wakes a built scene: a single load first tears down the other loaded
// scenes, and the new scene is active before anything in it wakes. It is made
// active before the teardown too, so that an object created by an OnDisable
// or OnDestroy of the old scene lands in the new one (and wakes with it)
// instead of in a scene that is going away.
void ActivateBuilt(int handle, LoadSceneMode mode) {
    SceneData* scene = SceneRegistry::Find(handle);
    if (!scene) return;  // torn down meanwhile (a reset)
    const Scene loaded(handle);
    const Scene previous = CurrentActive();
    // An additive load takes over as active scene only when nothing was loaded before it.
    const bool becomesActive = mode == LoadSceneMode::Single || !previous.IsValid();
    if (becomesActive) MakeActive(*scene);
    if (mode == LoadSceneMode::Single) {
        // Handles are collected instead of pointers, because tearing down one scene runs object
        // callbacks that may affect the others.
        std::vector<int> old;
        for (SceneData* s : SceneRegistry::LoadedScenes())
            if (s->handle != handle && !s->persistent) old.push_back(s->handle);
        // All outgoing scenes are marked before the first is torn down. An OnDestroy in one of
        // them then no longer finds its siblings through GetSceneByName or sceneCount.
        for (int h : old)
            if (SceneData* s = SceneRegistry::Find(h)) s->isLoaded = false;
        for (int h : old) SceneRegistry::UnloadScene(h);
        // Raised after the last teardown, so a handler never runs while part of the old scenes is
        // still standing.
        for (int h : old) Raise(S().sceneUnloaded, Scene(h));
    }
    // Looked up again, since the callbacks and handlers above may have removed the new scene; the
    // pointer from the top is not reused.
    if (SceneData* s = SceneRegistry::Find(handle)) SceneRegistry::Activate(*s);
    if (becomesActive && !(previous == loaded)) Raise(S().activeSceneChanged, previous, loaded);
    Raise(S().sceneLoaded, loaded, mode);
}

// Carries out a queued unload. The scene is checked again because an earlier operation of the same
// batch, such as a single load, may already have removed it.
void RunUnload(Operation& op) {
    SceneData* scene = SceneRegistry::Find(op.sceneHandle);
    if (scene && !scene->dormant && !scene->persistent) {
        const Scene previous = CurrentActive();
        scene->isLoaded = false;
        SceneRegistry::UnloadScene(op.sceneHandle);
        Raise(S().sceneUnloaded, Scene(op.sceneHandle));
        // Read again after the teardown: if the unloaded scene was the active one, the registry
        // now answers with another, and listeners are told of the change.
        const Scene now = CurrentActive();
        if (!(now == previous)) Raise(S().activeSceneChanged, previous, now);
    }
    // Completed even when there was nothing left to unload, so a caller waiting on the operation
    // is released.
    if (op.handle) CompleteOperation(*op.handle);
}

// Appends a load and returns its operation, which is null for a plain LoadScene as well as for a
// missing entry.
std::shared_ptr<AsyncOperation> Queue(const BuildList::Entry* entry, LoadSceneMode mode, bool async) {
    if (!entry) return nullptr;
    auto op = std::make_shared<Operation>();
    op->kind = Operation::Kind::Load;
    op->async = async;
    op->entry = entry;
    op->mode = mode;
    if (async) {
        op->handle = std::make_shared<AsyncOperation>();
        // The priority is copied when the load is requested; changing the setting later leaves
        // queued loads as they are.
        op->handle->priority = static_cast<int>(S().priority);
    }
    S().pending.push_back(op);
    return op->handle;
}

// Finished operations stay in the list until the step ends, so done has to be checked as well.
bool UnloadPending(int handle) {
    for (const auto& op : S().pending)
        if (op->kind == Operation::Kind::Unload && !op->done && op->sceneHandle == handle) return true;
    return false;
}

// Validates an unload at request time and queues it. The scene stays loaded until the step runs;
// what is the wording that names it in error lines.
std::shared_ptr<AsyncOperation> QueueUnload(SceneData* scene, const std::string& what) {
    if (!scene || scene->dormant || scene->persistent || !scene->isLoaded) {
        Console::LogError("Scene " + what + " can't be unloaded: it is not loaded.");
        return nullptr;
    }
    if (UnloadPending(scene->handle)) {
        Console::LogError("Scene " + what + " can't be unloaded: it is already being unloaded.");
        return nullptr;
    }
    // Counts the scenes that no queued unload will remove, this one included. With two scenes
    // loaded, the first request counts 2 and passes; a request for the other then counts 1 and is
    // refused.
    int staying = 0;
    for (SceneData* s : SceneRegistry::LoadedScenes())
        if (s->isLoaded && !UnloadPending(s->handle)) ++staying;
    if (staying <= 1) {
        Console::LogError("Scene " + what + " can't be unloaded: it is the last loaded scene.");
        return nullptr;
    }
    auto op = std::make_shared<Operation>();
    op->kind = Operation::Kind::Unload;
    op->async = true;
    op->sceneHandle = scene->handle;
    op->handle = std::make_shared<AsyncOperation>();
    S().pending.push_back(op);
    return op->handle;
}

// Returns the first match in the registry's order and passes over scenes that are on their way
// out. Callers turn the pointer into a handle or queue it at once, since a later teardown would
// leave it dangling.
SceneData* LoadedSceneWhere(const std::function<bool(const SceneData&)>& match) {
    for (SceneData* s : SceneRegistry::LoadedScenes())
        if (s->isLoaded && match(*s)) return s;
    return nullptr;
}

} // namespace

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { Queue(EntryFor(buildIndex), mode, false); }
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) { Queue(EntryFor(name), mode, false); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return Queue(EntryFor(buildIndex), mode, true);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return Queue(EntryFor(name), mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    SceneData* data = SceneRegistry::Find(scene.handle());
    // data is null for a handle that no longer resolves, and QueueUnload reports that case with
    // this text.
    const std::string what = data ? "'" + data->name + "'" : "(invalid scene)";
    return QueueUnload(data, what);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    SceneData* data = LoadedSceneWhere([&](const SceneData& s) { return s.buildIndex == buildIndex; });
    return QueueUnload(data, "with build index " + std::to_string(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    SceneData* data = LoadedSceneWhere([&](const SceneData& s) { return s.name == name; });
    return QueueUnload(data, "'" + std::string(name) + "'");
}

bool SceneManager::LoadFirstScene() {
    const BuildList::Entry* entry = BuildList::Find(0);
    if (!entry) {
        // An empty build list is a quiet false; only a list that has scenes but none at index 0 is
        // an error.
        if (BuildList::count() > 0) Console::LogError("The build list has no scene at index 0.");
        return false;
    }
    ActivateBuilt(BuildDormant(*entry), LoadSceneMode::Single);
    return true;
}

// A background load asked for in frame 1 reaches 0.5 in that frame's step; in frame 2 it is built,
// reaches 0.9 and, if nothing holds it, activates in the same step. Plain loads and unloads finish
// in the first step that sees them.
void SceneManager::RunSceneLoads() {
    State& s = S();
    if (s.pending.empty()) return;
    // Operations asked for during this step (by the handlers, by objects
    // waking) wait for the next frame's step.
    const std::vector<std::shared_ptr<Operation>> batch = s.pending;
    bool earlierHeld = false;  // background loads activate in request order
    for (const auto& op : batch) {
        if (op->done) continue;
        if (op->kind == Operation::Kind::Unload) {
            // Marked before the work, so handlers and waking objects that queue something during
            // it no longer count this unload as pending.
            op->done = true;
            RunUnload(*op);
            continue;
        }
        if (!op->async) {
            op->done = true;
            ActivateBuilt(BuildDormant(*op->entry), op->mode);
            continue;
        }
        ++op->passes;
        if (op->passes == 1) {
            op->handle->SetProgress(0.5f);
            // Later background loads in the batch may still be built, but they don't activate
            // ahead of this one. Plain loads and unloads ignore the flag.
            earlierHeld = true;
            continue;
        }
        // 0 means not built yet. A held load keeps its handle from step to step, so its builder
        // runs once.
        if (op->sceneHandle == 0) {
            op->sceneHandle = BuildDormant(*op->entry);
            op->handle->SetProgress(0.9f);
        }
        // Checked every step, so setting allowSceneActivation to true lets the load finish in the
        // next one.
        if (earlierHeld || !op->handle->allowSceneActivation) {
            earlierHeld = true;
            continue;
        }
        op->done = true;
        ActivateBuilt(op->sceneHandle, op->mode);
        CompleteOperation(*op->handle);
    }
    // Works on the live list, not on the batch: held loads and operations queued during this step
    // are not done and stay for the next.
    std::erase_if(s.pending, [](const std::shared_ptr<Operation>& op) { return op->done; });
}

bool SceneManager::HasPendingOperations() { return !S().pending.empty(); }

Scene SceneManager::GetActiveScene() { return CurrentActive(); }

bool SceneManager::SetActiveScene(Scene scene) {
    SceneData* data = SceneRegistry::Find(scene.handle());
    if (!data || data->dormant || data->persistent || !data->isLoaded) {
        Console::LogError("SetActiveScene: the scene " + (data ? "'" + data->name + "'" : std::string("given")) +
                          " is not loaded.");
        return false;
    }
    // Read before the switch, so the event can carry the old scene and is left out when the scene
    // was already active.
    const Scene previous = CurrentActive();
    if (!SceneRegistry::SetActiveScene(scene)) return false;
    if (!(previous == scene)) Raise(S().activeSceneChanged, previous, scene);
    return true;
}

int SceneManager::sceneCount() {
    int count = 0;
    for (SceneData* s : SceneRegistry::LoadedScenes()) count += s->isLoaded;
    return count;
}

// The index skips scenes that are going away: with A loaded, B unloading and C loaded, index 1
// gives C. A negative index matches nothing and ends in the error line.
Scene SceneManager::GetSceneAt(int index) {
    int i = 0;
    for (SceneData* s : SceneRegistry::LoadedScenes()) {
        if (!s->isLoaded) continue;
        if (i++ == index) return Scene(s->handle);
    }
    Console::LogError("GetSceneAt: index " + std::to_string(index) + " is out of range (" +
                      std::to_string(sceneCount()) + " scenes loaded).");
    return Scene();
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    SceneData* data = LoadedSceneWhere([&](const SceneData& s) { return s.name == name; });
    return data ? Scene(data->handle) : Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    SceneData* data = LoadedSceneWhere([&](const SceneData& s) { return s.buildIndex == buildIndex; });
    return data ? Scene(data->handle) : Scene();
}

int SceneManager::sceneCountInBuildSettings() { return BuildList::count(); }

std::string SceneManager::GetSceneNameByBuildIndex(int buildIndex) { return BuildList::NameOf(buildIndex); }

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return S().sceneLoaded; }
Event<Scene>& SceneManager::sceneUnloaded() { return S().sceneUnloaded; }
Event<Scene, Scene>& SceneManager::activeSceneChanged() { return S().activeSceneChanged; }

ThreadPriority SceneManager::backgroundLoadingPriority() { return S().priority; }
void SceneManager::SetBackgroundLoadingPriority(ThreadPriority priority) { S().priority = priority; }

} // namespace engine
