#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace engine {

// The scenes of the game, registered at start-up by index and name: index 0
// is the first scene the player runs (the splash), index 1 the game. A
// scene's builder creates its root objects; it runs while the scene is being
// built, so every root it creates joins that scene, and nothing wakes until
// the scene is activated. Registered next to the code that assembles it:
//
//   ENGINE_SCENE(1, "Game", BuildGameScene);
//
// Indices are expected to run from 0 without gaps. The list never changes
// after start-up and is not reset between tests.
class BuildList {
public:
    using Builder = std::function<void()>;

    struct Entry {
        int index = -1;
        std::string name;
        Builder build;
    };

    // An index or a name taken twice is a programming error (std::logic_error).
    static void Register(int index, std::string name, Builder builder);

    static int count();
    static const Entry* Find(int index);
    static const Entry* Find(std::string_view name);
    // The name of the scene at that index; empty when there is none.
    static std::string NameOf(int index);
    // Every entry, by index.
    static std::vector<const Entry*> Entries();
};

struct SceneRegistrar {
    SceneRegistrar(int index, std::string name, BuildList::Builder builder) {
        BuildList::Register(index, std::move(name), std::move(builder));
    }
};

} // namespace engine

// Registers a scene builder from a .cpp file: ENGINE_SCENE(0, "Splash", BuildSplash);
#define ENGINE_SCENE(Index, Name, Builder) \
    static const ::engine::SceneRegistrar ENGINE_DETAIL_CONCAT(_engineScene_, __COUNTER__)(Index, Name, Builder)
