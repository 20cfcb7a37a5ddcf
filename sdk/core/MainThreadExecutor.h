#pragma once

#include <functional>

#include "engine/core/Delegate.h"
#include "engine/ui/events/UIEvent.h"
#include "sdk/core/PersistentSingleton.h"

namespace Ovix {

// Where work that arrives on other threads (service completions, ad
// callbacks) comes back to the main thread. Any thread posts; the instance's
// Update runs everything posted since the last frame, in posting order, each
// action outside the lock. An action posted while a batch runs waits for the
// next frame. A throwing action is logged and the batch goes on.
class MainThreadExecutor : public PersistentSingleton<MainThreadExecutor> {
    ENGINE_OBJECT(MainThreadExecutor, PersistentSingleton<MainThreadExecutor>, "Ovix", 0)

public:
    // Any thread. An empty action is ignored.
    static void Execute(std::function<void()> action);
    // Any thread. A delegate whose owner is gone by the time it would run is
    // skipped.
    static void Execute(engine::Delegate<void()> action);
    // Any thread. Posts one action that invokes (a copy of) the event.
    static void Invoke(const engine::UIEvent<>& eventParam);

    // Runs what is posted (the instance's Update does it each frame).
    static void Drain();

protected:
    void Update() override;
};

} // namespace Ovix
