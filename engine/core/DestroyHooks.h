#pragma once

#include <functional>
#include <span>
#include <utility>

#include "engine/core/detail/ObjectTable.h"

namespace engine {

// Where subsystems that live outside the core and bind work to engine objects
// (tweens) let that work go when its objects are destroyed. The core calls
// every hook with the handles of the objects dying together (a game object
// with its whole subtree and their components, or one component or asset),
// after their OnDestroy and while they still exist, so whatever the work
// calls on its way out still finds its owner. Deferred destroys call them at
// their point in the frame, DestroyImmediate at once.
//
// Start-up registry like the frame hooks: hooks are added by static
// registrars and never change during a run.
class DestroyHooks {
public:
    using Hook = std::function<void(std::span<const ObjectHandle> dying)>;

    static void Add(Hook hook);
    static void Run(std::span<const ObjectHandle> dying);
};

// Registers a destroy hook from a namespace-scope static.
struct DestroyHookRegistrar {
    explicit DestroyHookRegistrar(DestroyHooks::Hook hook) { DestroyHooks::Add(std::move(hook)); }
};

} // namespace engine
