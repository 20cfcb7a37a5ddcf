/*
 * Keeps scenes as records in one static registry; a Scene holds just a number that is looked up on
 * use, so an outdated one gives defaults. A scene's vector owns its root objects, and a root
 * stores its slot there, which lets TakeRoot find it without a search. While removals are deferred
 * they leave null entries, which Compacted closes and renumbers before positions are read.
 * Unloading runs object callbacks, so its loop allows for roots changing underneath it.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/core/detail/ObjectLifetime.h"
#include "engine/core/Transform.h"

namespace engine {

SceneData::SceneData() = default;
SceneData::~SceneData() = default;

namespace {

struct Registry {
    // Held by pointer so that a record keeps its address when the vector grows; lastFound, the
    // creation stack and the references handed out by CreateScene depend on that.
    std::vector<std::unique_ptr<SceneData>> scenes;  // loaded and dormant, in load order
    std::unique_ptr<SceneData> persistent;
    int activeHandle = 0;
    // Starts at 1 because 0 stands for no scene. DestroyAll does not set it back, so a Scene kept
    // from before cannot match a later one.
    int nextHandle = 1;
    std::vector<SceneData*> creationStack;
    int deferRemovals = 0;
    // The scene found last: every activeInHierarchy asks for an object's
    // scene, and nearly all of them live in the same one or two.
    SceneData* lastFound = nullptr;
};

Registry& R() {
    static Registry registry;
    return registry;
}


const std::string kEmptyName;


// False means the visitor asked to stop, and it unwinds the whole recursion. A skipped inactive
// subtree returns true, so its siblings are still visited.
bool VisitTree(GameObject& go, bool includeInactive, const std::function<bool(GameObject&)>& visitor) {
    if (!includeInactive && !go.activeInHierarchy()) return true;
    if (!visitor(go)) return false;
    Transform* t = go.transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (!VisitTree(*t->GetChild(i)->gameObject(), includeInactive, visitor)) return false;
    return true;
}

} // namespace

bool Scene::IsValid() const { return SceneRegistry::Find(_handle) != nullptr; }
const std::string& Scene::name() const {
    const SceneData* s = SceneRegistry::Find(_handle);
    return s ? s->name : kEmptyName;
}
int Scene::buildIndex() const {
    const SceneData* s = SceneRegistry::Find(_handle);
    return s ? s->buildIndex : -1;
}
bool Scene::isLoaded() const {
    const SceneData* s = SceneRegistry::Find(_handle);
    return s && s->isLoaded && !s->dormant;
}
int Scene::rootCount() const {
    const SceneData* s = SceneRegistry::Compacted(SceneRegistry::Find(_handle));
    return s ? static_cast<int>(s->roots.size()) : 0;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    if (const SceneData* s = SceneRegistry::Compacted(SceneRegistry::Find(_handle)))
        for (const auto& r : s->roots) roots.push_back(r.get());
    return roots;
}

void SceneRegistry::NumberRoots(SceneData& scene, size_t from) {
    for (size_t i = from; i < scene.roots.size(); ++i) scene.roots[i]->_rootSlot = static_cast<int>(i);
}

// Hands its argument back, null included, so it can wrap Find directly. Entries A, gap, C become
// A, C, and C's slot goes from 2 to 1.
SceneData* SceneRegistry::Compacted(SceneData* scene) {
    if (!scene || !scene->hasGaps) return scene;
    std::erase_if(scene->roots, [](const auto& root) { return !root; });
    scene->hasGaps = false;
    NumberRoots(*scene, 0);
    return scene;
}

SceneData& SceneRegistry::CreateScene(std::string name, int buildIndex, bool dormant) {
    Registry& r = R();
    auto scene = std::make_unique<SceneData>();
    scene->handle = r.nextHandle++;
    scene->name = std::move(name);
    scene->buildIndex = buildIndex;
    scene->dormant = dormant;
    SceneData& ref = *scene;
    r.scenes.push_back(std::move(scene));
    if (r.activeHandle == 0 && !dormant) r.activeHandle = ref.handle;
    return ref;
}

SceneData* SceneRegistry::Find(int handle) {
    Registry& r = R();
    if (handle == 0) return nullptr;
    // The cached pointer is dereferenced here, so it must not outlive its scene; UnloadScene and
    // DestroyAll clear it.
    if (r.lastFound && r.lastFound->handle == handle) return r.lastFound;
    if (r.persistent && r.persistent->handle == handle) return r.lastFound = r.persistent.get();
    for (auto& s : r.scenes)
        if (s->handle == handle) return r.lastFound = s.get();
    return nullptr;
}

Scene SceneRegistry::ActiveScene() {
    Registry& r = R();
    if (!Find(r.activeHandle)) {
        // Objects made with no scene loaded go to an untitled scene.
        SceneData& scene = CreateScene("Untitled");
        // CreateScene claims only a zero active handle; this also replaces a nonzero one that no
        // longer resolves.
        r.activeHandle = scene.handle;
    }
    return Scene(r.activeHandle);
}

bool SceneRegistry::SetActiveScene(Scene scene) {
    SceneData* s = Find(scene.handle());
    if (!s || s->dormant || s->persistent) return false;
    R().activeHandle = s->handle;
    return true;
}

SceneData& SceneRegistry::PersistentScene() {
    Registry& r = R();
    // Made on first use and kept outside the scenes list, so LoadedScenes and the choice of a new
    // active scene pass it over.
    if (!r.persistent) {
        r.persistent = std::make_unique<SceneData>();
        r.persistent->handle = r.nextHandle++;
        r.persistent->name = "DontDestroyOnLoad";
        r.persistent->persistent = true;
    }
    return *r.persistent;
}

std::vector<SceneData*> SceneRegistry::LoadedScenes() {
    std::vector<SceneData*> loaded;
    for (auto& s : R().scenes)
        if (!s->dormant) loaded.push_back(s.get());
    return loaded;
}

SceneData& SceneRegistry::CreationScene() {
    Registry& r = R();
    if (!r.creationStack.empty() && r.creationStack.back()) return *r.creationStack.back();
    return *Find(ActiveScene().handle());
}

void SceneRegistry::PushCreationScene(SceneData* scene) { R().creationStack.push_back(scene); }
void SceneRegistry::PopCreationScene() {
    if (!R().creationStack.empty()) R().creationStack.pop_back();
}

void SceneRegistry::AddRoot(SceneData& scene, std::unique_ptr<GameObject> root) {
    root->AssignSceneToSubtree(scene.handle);
    // Gaps count too: behind A and a gap the new root gets slot 2, which holds until Compacted
    // renumbers.
    root->_rootSlot = static_cast<int>(scene.roots.size());
    scene.roots.push_back(std::move(root));
}

std::unique_ptr<GameObject> SceneRegistry::TakeRoot(GameObject* root) {
    SceneData* scene = Find(root->_sceneHandle);
    if (!scene) return nullptr;
    const int slot = root->_rootSlot;
    if (slot < 0 || slot >= static_cast<int>(scene->roots.size()) || scene->roots[slot].get() != root)
        return nullptr;
    std::unique_ptr<GameObject> owned = std::move(scene->roots[slot]);
    root->_rootSlot = -1;
    if (R().deferRemovals > 0) {
        scene->hasGaps = true;
    } else {
        scene->roots.erase(scene->roots.begin() + slot);
        // Taking slot 1 of 4 shifts the last two to 1 and 2, so numbering starts at the slot. If
        // older gaps remain, NumberRoots would hit a null entry, so Compacted does the work.
        if (!scene->hasGaps) NumberRoots(*scene, slot);
        else Compacted(scene);
    }
    return owned;
}

void SceneRegistry::DeferRootRemovals() { ++R().deferRemovals; }

void SceneRegistry::EndDeferredRootRemovals() {
    Registry& r = R();
    // Only the outermost end closes the gaps; one without a matching start does nothing.
    if (r.deferRemovals == 0 || --r.deferRemovals > 0) return;
    for (auto& scene : r.scenes) Compacted(scene.get());
    Compacted(r.persistent.get());
}

void SceneRegistry::MoveRoot(GameObject* root, SceneData& to) {
    if (root->_sceneHandle == to.handle) return;
    // Activity can change with the scene, since a dormant one holds nothing active. It is compared
    // across the move, and the tree is told only on a difference, when the root already belongs to
    // its new scene.
    const bool wasActive = root->activeInHierarchy();
    std::unique_ptr<GameObject> owned = TakeRoot(root);
    if (!owned) return;
    AddRoot(to, std::move(owned));
    const bool nowActive = root->activeInHierarchy();
    if (wasActive && !nowActive) Lifecycle::DeactivateTree(root);
    if (!wasActive && nowActive) Lifecycle::ActivateTree(root);
}

// Also gives 0 when the root is not found, so 0 alone does not prove that it comes first.
int SceneRegistry::RootIndex(const GameObject* root) {
    SceneData* scene = Compacted(Find(root->_sceneHandle));
    if (!scene) return 0;
    const int slot = root->_rootSlot;
    if (slot >= 0 && slot < static_cast<int>(scene->roots.size()) && scene->roots[slot].get() == root) return slot;
    return 0;
}

void SceneRegistry::SetRootIndex(GameObject* root, int index) {
    SceneData* scene = Compacted(Find(root->_sceneHandle));
    if (!scene) return;
    const int slot = root->_rootSlot;
    if (slot < 0 || slot >= static_cast<int>(scene->roots.size()) || scene->roots[slot].get() != root) return;
    std::unique_ptr<GameObject> owned = std::move(scene->roots[slot]);
    scene->roots.erase(scene->roots.begin() + slot);
    // The index counts positions after the removal: in A B C D, moving A to 2 gives B C A D, and 9
    // is clamped to 3, the end.
    index = std::clamp(index, 0, static_cast<int>(scene->roots.size()));
    scene->roots.insert(scene->roots.begin() + index, std::move(owned));
    NumberRoots(*scene, static_cast<size_t>(std::min(slot, index)));
}

void SceneRegistry::UnloadScene(int handle) {
    SceneData* scene = Compacted(Find(handle));
    if (!scene) return;
    // Tear down root by root; callbacks may create or destroy other roots.
    while (!scene->roots.empty()) {
        if (!scene->roots.back()) {  // a gap left by a deferred removal
            scene->roots.pop_back();
            continue;
        }
        GameObject* root = scene->roots.back().get();
        Object::DestroyImmediate(root);
        // If the root is still last, it is removed by hand, or the loop would not end. If a
        // callback put another root behind it, that one is destroyed first and this one is reached
        // again later.
        if (!scene->roots.empty() && scene->roots.back().get() == root) {
            std::unique_ptr<GameObject> owned = std::move(scene->roots.back());
            scene->roots.pop_back();
            root->_rootSlot = -1;
            ObjectLifetime::Bury(std::move(owned));
        }
    }
    scene->hasGaps = false;
    Registry& r = R();
    if (scene->persistent) return;
    auto it = std::find_if(r.scenes.begin(), r.scenes.end(), [&](const auto& s) { return s->handle == handle; });
    // Must precede the erase, which frees the record lastFound points to.
    if (r.lastFound == scene) r.lastFound = nullptr;
    if (it != r.scenes.end()) r.scenes.erase(it);
    if (r.activeHandle == handle) {
        r.activeHandle = 0;
        // The earliest loaded scene left takes over; with none, the handle stays 0 until
        // CreateScene or ActiveScene sets it.
        for (auto& s : r.scenes)
            if (!s->dormant) {
                r.activeHandle = s->handle;
                break;
            }
    }
}

void SceneRegistry::Activate(SceneData& scene) {
    if (!scene.dormant) return;
    // Cleared before the roots are tested, as nothing counts as active in a dormant scene.
    scene.dormant = false;
    Compacted(&scene);
    Lifecycle::BeginBatch();
    // A copy, so roots added to the scene during activation neither disturb the loop nor are
    // activated by it.
    std::vector<GameObject*> roots;
    for (auto& root : scene.roots) roots.push_back(root.get());
    for (GameObject* root : roots)
        if (root->activeInHierarchy()) Lifecycle::ActivateTree(root);
    Lifecycle::EndBatch();
}

void SceneRegistry::VisitObjects(bool includeInactive, const std::function<bool(GameObject&)>& visitor) {
    Registry& r = R();
    std::vector<SceneData*> scenes = LoadedScenes();
    if (r.persistent) scenes.push_back(r.persistent.get());
    for (SceneData* scene : scenes) {
        // Roots by index: a visitor may add roots; those are seen too.
        Compacted(scene);
        // The null test is for roots taken during the visit while removals are deferred.
        for (size_t i = 0; i < scene->roots.size(); ++i)
            if (scene->roots[i] && !VisitTree(*scene->roots[i], includeInactive, visitor)) return;
    }
}

// Unloads the last scene first and rereads the list, so scenes made by callbacks meanwhile go too.
void SceneRegistry::DestroyAll() {
    Registry& r = R();
    while (!r.scenes.empty()) UnloadScene(r.scenes.back()->handle);
    if (r.persistent) {
        UnloadScene(r.persistent->handle);
        r.persistent.reset();
    }
    r.lastFound = nullptr;
    r.activeHandle = 0;
    r.creationStack.clear();
}

} // namespace engine
