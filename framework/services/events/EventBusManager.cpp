#include "framework/services/events/EventBusManager.h"

namespace Kivo {

void EventBusManager::Publish(GameEvent& gameGameEvent) {
    auto found = k_Subscribers.find(std::type_index(typeid(gameGameEvent)));
    if (found == k_Subscribers.end()) return;
    // Lists are never removed, so the one being delivered outlives the walk
    // even when a callback subscribes to a type seen for the first time.
    found->second->Deliver(gameGameEvent);
}

} // namespace Kivo
