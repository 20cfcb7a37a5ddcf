#pragma once

#include <exception>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/events/AxisEventData.h"
#include "engine/ui/events/BaseEventData.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

namespace detail {
// Handlers on inactive objects or disabled behaviours receive nothing.
bool IsEventReceiver(const Component* component);
// A handler threw: logged, and the remaining handlers still get the event.
void ReportHandlerException(const std::exception& error, const Component* component);
} // namespace detail

// Delivery of UI events to the handler components of an object:
//   ExecuteEvents::Execute<IPointerClickHandler>(go, data, &IPointerClickHandler::OnPointerClick);
// `fn` is a member function of the handler interface, or any callable taking
// (Handler&, Data&). Only components of active objects that are enabled
// receive; handlers are gathered before the first call, so a handler that
// destroys or disables another one stops that one from receiving.
class ExecuteEvents {
public:
    ExecuteEvents() = delete;

    // Sends the event to every handler on the object; true when there was one.
    template <class Handler, class Data, class Fn>
    static bool Execute(GameObject* target, Data& data, Fn&& fn);

    // Sends the event to the first object, from root up through its
    // ancestors, that has a handler; returns that object (null when none).
    template <class Handler, class Data, class Fn>
    static GameObject* ExecuteHierarchy(GameObject* root, Data& data, Fn&& fn);

    // Whether the object has a receiving handler of the kind.
    template <class Handler>
    static bool CanHandleEvent(const GameObject* go);

    // The first object, from root up through its ancestors, with a receiving
    // handler of the kind (null when none).
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* root);

    // The receiving handlers of the kind on the object, in component order.
    template <class Handler>
    static std::vector<Handler*> GetEventList(const GameObject* go);
};

template <class Handler, class Data, class Fn>
bool ExecuteEvents::Execute(GameObject* target, Data& data, Fn&& fn) {
    if (!target) return false;
    struct Entry {
        Ref<Component> component;
        Handler* handler;
    };
    std::vector<Entry> entries;
    for (const auto& owned : target->components()) {
        Component* component = owned.get();
        if (component->IsDestroyed() || !detail::IsEventReceiver(component)) continue;
        if (Handler* handler = dynamic_cast<Handler*>(component)) entries.push_back({Ref<Component>(component), handler});
    }
    for (const Entry& entry : entries) {
        Component* component = entry.component.Get();
        if (!component || !detail::IsEventReceiver(component)) continue;
        try {
            std::invoke(fn, *entry.handler, data);
        } catch (const std::exception& error) {
            detail::ReportHandlerException(error, component);
        }
    }
    return !entries.empty();
}

template <class Handler, class Data, class Fn>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* root, Data& data, Fn&& fn) {
    for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (Execute<Handler>(go, data, fn)) return go;
    }
    return nullptr;
}

template <class Handler>
bool ExecuteEvents::CanHandleEvent(const GameObject* go) {
    if (!go) return false;
    for (const auto& owned : go->components()) {
        const Component* component = owned.get();
        if (!component->IsDestroyed() && dynamic_cast<const Handler*>(component) && detail::IsEventReceiver(component))
            return true;
    }
    return false;
}

template <class Handler>
GameObject* ExecuteEvents::GetEventHandler(GameObject* root) {
    for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (CanHandleEvent<Handler>(go)) return go;
    }
    return nullptr;
}

template <class Handler>
std::vector<Handler*> ExecuteEvents::GetEventList(const GameObject* go) {
    std::vector<Handler*> list;
    if (!go) return list;
    for (const auto& owned : go->components()) {
        Component* component = owned.get();
        if (component->IsDestroyed() || !detail::IsEventReceiver(component)) continue;
        if (Handler* handler = dynamic_cast<Handler*>(component)) list.push_back(handler);
    }
    return list;
}

} // namespace engine
