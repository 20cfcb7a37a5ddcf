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
    std::vector<std::unique_ptr<SceneData>> scenes;  // loaded and dormant, in load order
    std::unique_ptr<SceneData> persistent;
    int activeHandle = 0;
    int nextHandle = 1;
    std::vector<SceneData*> creationStack;
};

Registry& R() {
    static Registry registry;
    return registry;
}



const std::string kEmptyName;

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
    const SceneData* s = SceneRegistry::Find(_handle);
    return s ? static_cast<int>(s->roots.size()) : 0;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    if (const SceneData* s = SceneRegistry::Find(_handle))
        for (const auto& r : s->roots) roots.push_back(r.get());
    return roots;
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
    if (r.persistent && r.persistent->handle == handle) return r.persistent.get();
    for (auto& s : r.scenes)
        if (s->handle == handle) return s.get();
    return nullptr;
}

Scene SceneRegistry::ActiveScene() {
    Registry& r = R();
    if (!Find(r.activeHandle)) {
        // Objects made with no scene loaded go to an untitled scene.
        SceneData& scene = CreateScene("Untitled");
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
    scene.roots.push_back(std::move(root));
}

std::unique_ptr<GameObject> SceneRegistry::TakeRoot(GameObject* root) {
    SceneData* scene = Find(root->_sceneHandle);
    if (!scene) return nullptr;
    auto it = std::find_if(scene->roots.begin(), scene->roots.end(), [&](const auto& r) { return r.get() == root; });
    if (it == scene->roots.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    scene->roots.erase(it);
    return owned;
}

void SceneRegistry::MoveRoot(GameObject* root, SceneData& to) {
    if (root->_sceneHandle == to.handle) return;
    const bool wasActive = root->activeInHierarchy();
    std::unique_ptr<GameObject> owned = TakeRoot(root);
    if (!owned) return;
    AddRoot(to, std::move(owned));
    const bool nowActive = root->activeInHierarchy();
    if (wasActive && !nowActive) Lifecycle::DeactivateTree(root);
    if (!wasActive && nowActive) Lifecycle::ActivateTree(root);
}

int SceneRegistry::RootIndex(const GameObject* root) {
    SceneData* scene = Find(root->_sceneHandle);
    if (!scene) return 0;
    for (size_t i = 0; i < scene->roots.size(); ++i)
        if (scene->roots[i].get() == root) return static_cast<int>(i);
    return 0;
}

void SceneRegistry::SetRootIndex(GameObject* root, int index) {
    SceneData* scene = Find(root->_sceneHandle);
    if (!scene) return;
    auto it = std::find_if(scene->roots.begin(), scene->roots.end(), [&](const auto& r) { return r.get() == root; });
    if (it == scene->roots.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    scene->roots.erase(it);
    index = std::clamp(index, 0, static_cast<int>(scene->roots.size()));
    scene->roots.insert(scene->roots.begin() + index, std::move(owned));
}

void SceneRegistry::UnloadScene(int handle) {
    SceneData* scene = Find(handle);
    if (!scene) return;
    // Tear down root by root; callbacks may create or destroy other roots.
    while (!scene->roots.empty()) {
        GameObject* root = scene->roots.back().get();
        Object::DestroyImmediate(root);
        if (!scene->roots.empty() && scene->roots.back().get() == root) {
            std::unique_ptr<GameObject> owned = std::move(scene->roots.back());
            scene->roots.pop_back();
            ObjectLifetime::Bury(std::move(owned));
        }
    }
    Registry& r = R();
    if (scene->persistent) return;
    auto it = std::find_if(r.scenes.begin(), r.scenes.end(), [&](const auto& s) { return s->handle == handle; });
    if (it != r.scenes.end()) r.scenes.erase(it);
    if (r.activeHandle == handle) {
        r.activeHandle = 0;
        for (auto& s : r.scenes)
            if (!s->dormant) {
                r.activeHandle = s->handle;
                break;
            }
    }
}

void SceneRegistry::Activate(SceneData& scene) {
    if (!scene.dormant) return;
    scene.dormant = false;
    Lifecycle::BeginBatch();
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
        for (size_t i = 0; i < scene->roots.size(); ++i)
            if (!VisitTree(*scene->roots[i], includeInactive, visitor)) return;
    }
}

void SceneRegistry::DestroyAll() {
    Registry& r = R();
    while (!r.scenes.empty()) UnloadScene(r.scenes.back()->handle);
    if (r.persistent) {
        UnloadScene(r.persistent->handle);
        r.persistent.reset();
    }
    r.activeHandle = 0;
    r.creationStack.clear();
}

} // namespace engine
