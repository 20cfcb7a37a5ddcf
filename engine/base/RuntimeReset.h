#pragma once

#include <functional>

namespace engine {

// Every piece of run-time static state (object slots, singleton caches,
// pools, static queues, module slots) registers a reset here. The test world
// calls ResetAll() before and after each test so that no test leaks into the
// next. Start-up registries (types, enums, prefab and scene builders, frame
// hooks) are never reset.
class RuntimeReset {
public:
    using Reset = std::function<void()>;

    static void Add(Reset reset);
    static void ResetAll();
};

struct RuntimeResetRegistrar {
    explicit RuntimeResetRegistrar(RuntimeReset::Reset reset) { RuntimeReset::Add(std::move(reset)); }
};

} // namespace engine
