#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// What the engine keeps of one scene. Owned by the scene registry.
struct SceneData {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    bool isLoaded = true;
    // A dormant scene holds prototypes (or a scene whose activation is held):
    // nothing in it is active in the hierarchy and no callback runs on it.
    bool dormant = false;
    bool persistent = false;
    // Roots in sibling order. While root removals are deferred a removed
    // root leaves an empty entry; every registry read closes the gaps first.
    std::vector<std::unique_ptr<GameObject>> roots;
    bool hasGaps = false;

    SceneData();
    ~SceneData();
    SceneData(const SceneData&) = delete;
    SceneData& operator=(const SceneData&) = delete;
};

// A light handle to a scene.
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : _handle(handle) {}

    int handle() const { return _handle; }
    bool IsValid() const;
    const std::string& name() const;
    int buildIndex() const;
    bool isLoaded() const;
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    friend bool operator==(const Scene&, const Scene&) = default;

private:
    int _handle = 0;
};

// The scenes of the run: loaded scenes in load order, the persistent scene
// for objects that survive scene loads, and dormant scenes (prototypes).
class SceneRegistry {
public:
    static SceneData& CreateScene(std::string name, int buildIndex = -1, bool dormant = false);
    static SceneData* Find(int handle);
    static Scene ActiveScene();
    static bool SetActiveScene(Scene scene);
    static SceneData& PersistentScene();
    // Loaded scenes in load order (no persistent, no dormant scene).
    static std::vector<SceneData*> LoadedScenes();

    // Where roots created now go: the active scene unless a build redirects it.
    static SceneData& CreationScene();
    static void PushCreationScene(SceneData* scene);
    static void PopCreationScene();

    static void AddRoot(SceneData& scene, std::unique_ptr<GameObject> root);
    static std::unique_ptr<GameObject> TakeRoot(GameObject* root);
    static void MoveRoot(GameObject* root, SceneData& to);
    static int RootIndex(const GameObject* root);
    static void SetRootIndex(GameObject* root, int index);

    // Between these, a root taken from its scene leaves a gap that is closed
    // once at the end (or at the next read of the roots), so tearing down
    // many roots costs linear time. Used by the end-of-frame destroy pass.
    static void DeferRootRemovals();
    static void EndDeferredRootRemovals();

    // Destroys every object of the scene (callbacks run) and forgets it.
    static void UnloadScene(int handle);
    // Turns a dormant scene into a loaded one: its objects wake as a batch.
    static void Activate(SceneData& scene);

    // Depth first over the loaded scenes then the persistent scene, roots in
    // sibling order; inactive subtrees skipped unless asked. The visitor
    // returns false to stop.
    static void VisitObjects(bool includeInactive, const std::function<bool(GameObject&)>& visitor);

    // Tears down every scene (used by the test world and at quit).
    static void DestroyAll();

private:
    friend class Scene;
    // Closes the gaps left by deferred root removals, keeping the order.
    static SceneData* Compacted(SceneData* scene);
    static void NumberRoots(SceneData& scene, size_t from);
};

} // namespace engine
