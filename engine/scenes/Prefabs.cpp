/*
 * Keeps a table of builder functions by path and turns them into dormant object trees, either
 * cached as a shared prototype or handed out as a detached build. Both ways go through Build,
 * which sends new roots into one hidden scene and refuses a builder that re-enters itself.
 * Register fills the table; the scene handle, cached roots and running paths sit in one state that
 * a runtime reset empties. CheckAllBuilders runs the builders under an error-counting console sink
 * and compares their trees as text.
 */
#include "engine/scenes/Prefabs.h"

#include <exception>
#include <map>
#include <memory>
#include <stdexcept>

#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// Created on the first call, because registrars in other source files may run before this file's
// own statics. The transparent comparator lets a string_view be looked up without making a string.
std::map<std::string, Prefabs::Builder, std::less<>>& Builders() {
    static std::map<std::string, Prefabs::Builder, std::less<>> builders;
    return builders;
}

struct PrototypeState {
    int sceneHandle = 0;
    std::map<std::string, Ref<GameObject>, std::less<>> prototypes;
    std::vector<std::string> building;  // paths whose builder is running (cycle guard)
};

PrototypeState& P() {
    static PrototypeState state;
    return state;
}

const RuntimeResetRegistrar kReset{[] {
    // The scene itself is torn down with every other scene.
    PrototypeState& p = P();
    p.sceneHandle = 0;
    p.prototypes.clear();
    p.building.clear();
}};

GameObject* Build(std::string_view path) {
    auto it = Builders().find(path);
    if (it == Builders().end()) return nullptr;
    PrototypeState& p = P();
    // If A's builder asks for B and B's builder asks for A, the list is [A, B]; the second request
    // for A matches and gets null instead of recursing without end.
    for (const std::string& running : p.building)
        if (running == path) {
            Console::LogError("Prefab '" + std::string(path) + "' uses itself while it is being built.");
            return nullptr;
        }
    SceneData& scene = Prefabs::PrototypeScene();
    const int sceneHandle = scene.handle;
    p.building.emplace_back(path);
    SceneRegistry::PushCreationScene(&scene);
    GameObject* root = nullptr;
    try {
        root = it->second();
    } catch (const std::exception& error) {
        Console::LogException(error);
        root = nullptr;
    }
    // These two undo the pushes above and come after the catch, so a builder whose exception was
    // logged leaves no trace in either stack.
    SceneRegistry::PopCreationScene();
    P().building.pop_back();
    if (!root) {
        Console::LogError("Prefab '" + std::string(path) + "': its builder made no root object.");
        return nullptr;
    }
    // The root must sit in the prototype scene and have no parent: a builder that returns a child
    // panel instead of its top object is refused here.
    if (root->scene().handle() != sceneHandle || root->transform()->parent()) {
        Console::LogError("Prefab '" + std::string(path) + "': its builder returned an object that is not a root it created.",
                          root);
        return nullptr;
    }
    return root;
}

} // namespace

void Prefabs::Register(std::string path, Builder builder) {
    if (path.empty()) throw std::logic_error("A prefab needs a resource path.");
    if (!builder) throw std::logic_error("Prefab '" + path + "' has no builder.");
    // emplace would silently keep the first builder, so a duplicate has to be caught before it.
    // Thrown from a static registrar, the exception ends the program through std::terminate.
    if (Builders().count(path)) throw std::logic_error("Two prefabs are registered under '" + path + "'.");
    Builders().emplace(std::move(path), std::move(builder));
}

bool Prefabs::Has(std::string_view path) { return Builders().find(path) != Builders().end(); }

std::vector<std::string> Prefabs::Paths() {
    std::vector<std::string> paths;
    for (const auto& entry : Builders()) paths.push_back(entry.first);
    return paths;
}

SceneData& Prefabs::PrototypeScene() {
    PrototypeState& p = P();
    // Looked up by handle on each call, so a scene that has been torn down is replaced by a new
    // one.
    if (SceneData* scene = SceneRegistry::Find(p.sceneHandle)) return *scene;
    SceneData& scene = SceneRegistry::CreateScene("Prototypes", -1, /*dormant*/ true);
    p.sceneHandle = scene.handle;
    return scene;
}

GameObject* Prefabs::Prototype(std::string_view path) {
    PrototypeState& p = P();
    auto it = p.prototypes.find(path);
    if (it != p.prototypes.end()) {
        // A cached root counts only while it is alive and not marked for destruction; otherwise
        // its entry is dropped and the prefab is built again below.
        if (GameObject* root = it->second.Get(); root && !root->IsMarkedForDestroy()) return root;
        p.prototypes.erase(it);
    }
    if (!Has(path)) return nullptr;
    GameObject* root = Build(path);
    // Only a success is cached, so a failed builder is tried again on the next request.
    if (root) P().prototypes[std::string(path)] = Ref<GameObject>(root);
    return root;
}

GameObject* Prefabs::BuildDetached(std::string_view path) {
    if (!Has(path)) {
        Console::LogError("No prefab is registered under '" + std::string(path) + "'.");
        return nullptr;
    }
    return Build(path);
}

bool Prefabs::IsPrototype(const GameObject* object) {
    if (!object) return false;
    const SceneData* scene = SceneRegistry::Find(P().sceneHandle);
    return scene && object->scene().handle() == scene->handle;
}

bool Prefabs::Unload(std::string_view path) {
    PrototypeState& p = P();
    auto it = p.prototypes.find(path);
    if (it == p.prototypes.end()) return false;
    GameObject* root = it->second.Get();
    // The entry goes before the object does, so a request for the path from here on builds a new
    // tree.
    p.prototypes.erase(it);
    if (root) Object::Destroy(root);
    return root != nullptr;
}

namespace {
void DescribeInto(const GameObject* go, int depth, std::string& out) {
    // Two spaces per level: an inactive child "Title" at depth 1 starts its line with "  Title
    // [off]".
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += go->name();
    if (!go->activeSelf()) out += " [off]";
    for (const auto& c : go->components()) {
        out += ' ';
        out += c->GetType().fullName;
    }
    out += '\n';
    for (int i = 0; i < go->transform()->childCount(); ++i)
        DescribeInto(go->transform()->GetChild(i)->gameObject(), depth + 1, out);
}

// Counts the error lines written while a check runs.
class ErrorCounter : public ConsoleSink {
public:
    void Write(const LogEntry& entry) override {
        if (entry.level == LogLevel::Error || entry.level == LogLevel::Exception) {
            ++count;
            if (first.empty()) first = entry.message;
        }
    }
    int count = 0;
    std::string first;
};
} // namespace

std::string Prefabs::DescribeTree(const GameObject* root) {
    std::string out;
    if (root) DescribeInto(root, 0, out);
    return out;
}

std::vector<std::string> Prefabs::CheckAllBuilders() {
    std::vector<std::string> problems;
    auto counter = std::make_shared<ErrorCounter>();
    Console::AddSink(counter);
    for (const std::string& path : Paths()) {
        // One sink serves the whole run, so its tally starts again for each path.
        counter->count = 0;
        counter->first.clear();
        GameObject* first = BuildDetached(path);
        GameObject* second = BuildDetached(path);
        if (!first || !second) {
            problems.push_back("Prefab '" + path + "': its builder failed");
        } else {
            const std::string a = DescribeTree(first);
            const std::string b = DescribeTree(second);
            if (a != b) problems.push_back("Prefab '" + path + "' builds differently twice:\n" + a + "---\n" + b);
        }
        // A failed build has already been reported above, so its logged errors don't add a second
        // problem.
        if (counter->count > 0 && (first && second))
            problems.push_back("Prefab '" + path + "': its builder logged " + std::to_string(counter->count) +
                               " error(s), the first: " + counter->first);
        // Either build may have succeeded while the other failed, so each is destroyed on its own.
        if (first) Object::Destroy(first);
        if (second) Object::Destroy(second);
    }
    Console::RemoveSink(counter);
    return problems;
}

} // namespace engine
