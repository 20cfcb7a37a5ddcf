#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace engine {

class GameObject;
struct SceneData;

// Prefabs: templates built by code, registered under a resource path
// ("Screens/HomeUI", "GamePlay/MusicDance"). The builder creates the
// template's root object (and its children and components) and returns it:
//
//   GameObject* BuildHomeUI() { GameObject* root = GameObject::CreateUI("HomeUI"); ...; return root; }
//   ENGINE_PREFAB("Screens/HomeUI", BuildHomeUI);
//
// The prototype of a prefab is built once, on first use, in a hidden dormant
// scene: it is off every loaded scene, never active in the hierarchy, and no
// lifecycle callback ever runs on it. Copies are made with Instantiate.
// The builders never change after start-up and are not reset; the built
// prototypes are run-time state.
class Prefabs {
public:
    using Builder = std::function<GameObject*()>;

    // A path taken twice is a programming error (std::logic_error).
    static void Register(std::string path, Builder builder);
    static bool Has(std::string_view path);
    // Every registered path, sorted.
    static std::vector<std::string> Paths();

    // The prototype's root, built on first use; null when no prefab has the
    // path or its builder failed (with an error line).
    static GameObject* Prototype(std::string_view path);
    // Builds a new dormant tree of the prefab that is not kept as its
    // prototype (checks of builders). The caller destroys it.
    static GameObject* BuildDetached(std::string_view path);
    // Whether the object belongs to a prototype (or another detached build).
    static bool IsPrototype(const GameObject* object);
    // Forgets a prototype and destroys it; the next use builds it again.
    static bool Unload(std::string_view path);

    // Builds every registered prefab twice, detached, and compares the two
    // trees; one line per problem (a builder that fails, logs an error or
    // builds differently twice), empty when all is well. A test program calls
    // it to cover every prefab it links, whoever registered them.
    static std::vector<std::string> CheckAllBuilders();
    // The shape of a tree, one line per object, depth first: indentation,
    // name, " [off]" for an inactive object, then its component classes.
    static std::string DescribeTree(const GameObject* root);

    // The hidden scene the prototypes live in.
    static SceneData& PrototypeScene();
};

struct PrefabRegistrar {
    PrefabRegistrar(std::string path, Prefabs::Builder builder) { Prefabs::Register(std::move(path), std::move(builder)); }
};

} // namespace engine

// Registers a prefab builder from a .cpp file: ENGINE_PREFAB("Screens/HomeUI", BuildHomeUI);
#define ENGINE_PREFAB(Path, Builder) \
    static const ::engine::PrefabRegistrar ENGINE_DETAIL_CONCAT(_enginePrefab_, __COUNTER__)(Path, Builder)
