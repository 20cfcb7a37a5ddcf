#pragma once

#include "engine/base/RuntimeReset.h"
#include "sdk/core/CallbackList.h"
#include "sdk/core/TriState.h"

namespace Ovix {

// A service's three-state readiness flag with the callbacks that wait for it.
struct Readiness {
    AtomicTriState isInitialized;
    CallbackList onInitialized;

    void Reset() {
        isInitialized.Reset();
        onInitialized.Clear();
    }
};

// Static state of one owner class, back to its start at every runtime reset.
// `Owner` keeps two classes with the same kind of state apart.
template <class State, class Owner>
State& ResettableStatic() {
    static State state;
    static const engine::RuntimeResetRegistrar kReset{[] { state.Reset(); }};
    return state;
}

} // namespace Ovix
