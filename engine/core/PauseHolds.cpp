/*
 * Keeps the handles of the objects that hold the clock in one list without duplicates; Take and
 * Release edit it, a destroy hook drops dying holders and a runtime reset empties it.
 */
#include "engine/core/PauseHolds.h"

#include <algorithm>
#include <vector>

#include "engine/base/RuntimeReset.h"
#include "engine/core/DestroyHooks.h"

namespace engine {

namespace {

// A handful of holders at most: a flat list beats a set.
std::vector<ObjectHandle>& Holders() {
    static std::vector<ObjectHandle> holders;
    return holders;
}

// Erasing a handle that is not listed does nothing, so a Release without a hold is harmless.
void Drop(ObjectHandle handle) { std::erase(Holders(), handle); }

const RuntimeResetRegistrar kReset{[] { PauseHolds::Reset(); }};

const DestroyHookRegistrar kDestroyHook([](std::span<const ObjectHandle> dying) {
    // With no holds the hook returns before walking the dying objects.
    if (Holders().empty()) return;
    for (const ObjectHandle& handle : dying) Drop(handle);
});

} // namespace

void PauseHolds::Take(const Object& holder) {
    if (!IsHeldBy(holder)) Holders().push_back(holder.handle());
}

void PauseHolds::Release(const Object& holder) { Drop(holder.handle()); }

bool PauseHolds::IsHeldBy(const Object& holder) {
    const auto& holders = Holders();
    return std::find(holders.begin(), holders.end(), holder.handle()) != holders.end();
}

bool PauseHolds::Any() { return !Holders().empty(); }

void PauseHolds::Reset() { Holders().clear(); }

} // namespace engine
