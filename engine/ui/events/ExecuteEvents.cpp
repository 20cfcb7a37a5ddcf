/*
 * Decides whether a component may receive UI events right now, a test the ExecuteEvents templates
 * repeat before each call, and logs what handlers throw.
 */
#include "engine/ui/events/ExecuteEvents.h"

#include "engine/core/Behaviour.h"
#include "engine/base/Console.h"

namespace engine::detail {

bool IsEventReceiver(const Component* component) {
    if (!component || component->IsDestroyed()) return false;
    const GameObject* go = component->gameObject();
    if (!go || !go->activeInHierarchy()) return false;
    // Components that are not behaviours need only an active object.
    if (const auto* behaviour = dynamic_cast<const Behaviour*>(component)) return behaviour->isActiveAndEnabled();
    return true;
}

void ReportHandlerException(const std::exception& error, const Component* component) {
    Console::LogException(error, component);
}

} // namespace engine::detail
