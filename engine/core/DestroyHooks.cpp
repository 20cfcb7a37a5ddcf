/*
 * Keeps the destroy hooks and calls them in the order they were added.
 */
#include "engine/core/DestroyHooks.h"

#include <vector>

namespace engine {

namespace {
// Built on first use, so static registrars in other files can add hooks whatever their
// initialisation order.
std::vector<DestroyHooks::Hook>& Hooks() {
    static std::vector<DestroyHooks::Hook> hooks;
    return hooks;
}
} // namespace

void DestroyHooks::Add(Hook hook) {
    if (hook) Hooks().push_back(std::move(hook));
}

void DestroyHooks::Run(std::span<const ObjectHandle> dying) {
    if (dying.empty()) return;
    auto& hooks = Hooks();
    const size_t count = hooks.size();
    for (size_t i = 0; i < count; ++i) hooks[i](dying);
}

} // namespace engine
