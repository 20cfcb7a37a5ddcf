/*
 * Delivers one trigger event to the behaviours on a collider's object and on its body's object.
 * Send first collects the targets as Refs, then resolves each Ref again before its call, because
 * callbacks can destroy or disable what follows. A callback may also cause another Send, so depth
 * decides which list is used. Exceptions are logged and do not stop the remaining targets.
 */
#include "engine/physics2d/detail/PhysicsCallbacks.h"

#include <exception>
#include <vector>

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

namespace {

// Reused between sends so a steady step allocates nothing.
std::vector<Ref<Behaviour>>& TargetScratch() {
    static std::vector<Ref<Behaviour>> targets;
    return targets;
}

const RuntimeResetRegistrar kReset{[] { TargetScratch().clear(); }};

// Keeps an exception from a callback inside the loop in Send. If it escaped, --depth would be
// skipped and the scratch list would not be used again.
template <class F>
void Guarded(const Behaviour* target, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Console::LogException(error, target);
    } catch (...) {
        Console::LogException(std::string_view("unknown exception"), target);
    }
}

// Only behaviour classes carry the trigger mark, so the mark alone tells a
// target.
void AddTargets(const GameObject& owner, std::vector<Ref<Behaviour>>& targets) {
    for (const auto& component : owner.components()) {
        if (!component->GetType().callbacks.triggers) continue;
        auto* behaviour = static_cast<Behaviour*>(component.get());
        if (behaviour->isActiveAndEnabled()) targets.emplace_back(behaviour);
    }
}

} // namespace

void PhysicsCallbacks::Send(TriggerPhase phase, Collider2D& self, Collider2D& other) {
    static int depth = 0;
    std::vector<Ref<Behaviour>> nested;
    // A nested send needs its own list: clearing the shared one would cut short the outer loop
    // that is still indexing it.
    std::vector<Ref<Behaviour>>& targets = depth == 0 ? TargetScratch() : nested;
    targets.clear();
    AddTargets(*self.gameObject(), targets);
    if (const Rigidbody2D* body = self.attachedRigidbody(); body && body->gameObject() != self.gameObject())
        AddTargets(*body->gameObject(), targets);

    const Ref<Collider2D> otherRef(&other);
    ++depth;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Behaviour* target = targets[i].Get();
        if (!target || !target->isActiveAndEnabled()) continue;
        if (!target->_started) {
            // A target that has not started gets its Start before its first callback.
            if (!target->_enableCalled) continue;
            Lifecycle::MarkStarted(target);
            Guarded(target, [&] { target->Start(); });
            // Start is user code and may have destroyed or disabled its own object.
            target = targets[i].Get();
            if (!target || !target->isActiveAndEnabled()) continue;
        }
        // Resolved for each target, since an earlier callback may have destroyed the other
        // collider; the remaining targets then get no call.
        Collider2D* live = otherRef.Get();
        if (!live) break;
        switch (phase) {
            case TriggerPhase::Enter: Guarded(target, [&] { target->OnTriggerEnter2D(live); }); break;
            case TriggerPhase::Stay: Guarded(target, [&] { target->OnTriggerStay2D(live); }); break;
            case TriggerPhase::Exit: Guarded(target, [&] { target->OnTriggerExit2D(live); }); break;
        }
    }
    --depth;
    if (depth == 0) targets.clear();
}

} // namespace engine
