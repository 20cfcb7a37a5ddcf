#include "framework/services/events/EventBusManager.h"

namespace Kivo {

EventBusManager::ISubscriberList* EventBusManager::ListOf(const std::type_info& type) {
    if (&type == _lastType) return _lastList;
    ISubscriberList* list = nullptr;
    if (auto cached = _listByTypeInfo.find(&type); cached != _listByTypeInfo.end()) {
        list = cached->second;
    } else {
        auto found = k_Subscribers.find(std::type_index(type));
        if (found == k_Subscribers.end()) return nullptr;
        list = found->second.get();
        _listByTypeInfo.emplace(&type, list);
    }
    _lastType = &type;
    _lastList = list;
    return list;
}

void EventBusManager::Publish(GameEvent& gameGameEvent) {
    // Lists are never removed, so the one being delivered outlives the walk
    // even when a callback subscribes to a type seen for the first time.
    if (ISubscriberList* list = ListOf(typeid(gameGameEvent))) list->Deliver(gameGameEvent);
}

} // namespace Kivo
