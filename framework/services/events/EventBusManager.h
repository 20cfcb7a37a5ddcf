#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Delegate.h"
#include "framework/kernel/GameFrameworkComponent.h"
#include "framework/services/events/GameEvent.h"
#include "framework/services/events/EventSubscribers.h"

namespace Kivo {

// The framework's event bus: typed events delivered synchronously. Publish
// calls every callback subscribed for the event's exact run-time type (no
// base-class matching), in subscription order, before it returns. A callback
// that throws ends the delivery and the exception reaches the publisher.
//
// Subscriptions compare by delegate identity (object and member function, or
// an explicit key), so Unsubscribe takes out the earliest equal one. The bus
// does not watch its subscribers' lifetime: a subscriber unsubscribes itself
// before it goes away (a delegate bound to a dead engine object is skipped).
class EventBusManager : public GameFrameworkComponent {
    ENGINE_OBJECT(EventBusManager, GameFrameworkComponent, "Kivo", 0)

public:
    template <class T>
    using Callback = engine::Delegate<void(T&)>;

    EventBusManager() = default;
    // Subscriptions are run-time state: a copy starts with none.
    EventBusManager(const EventBusManager& other) : GameFrameworkComponent(other) {}

    void OnInit() override {}

    // Appends a subscription for events of exactly type T. No duplicate check:
    // the same callback subscribed twice is called twice per publish.
    template <class T>
    void Subscribe(Callback<T> callback) {
        static_assert(std::is_base_of_v<GameEvent, T>, "events derive from GameEvent");
        ListFor<T>().subscribers.Add(std::move(callback));
    }
    template <class T, class C, class D>
        requires std::is_base_of_v<C, D>
    void Subscribe(D* target, void (C::*method)(T&)) {
        static_assert(std::is_base_of_v<GameEvent, T>, "events derive from GameEvent");
        ListFor<T>().subscribers.AddMember(static_cast<C*>(target), method);
    }

    // The member function given at compile time, as in
    // `bus->Subscribe<&ScoreLabel::OnScore>(this)`: the publish calls it
    // directly, one indirect call per subscriber. It is the same subscription
    // as the run-time form, which unsubscribes it.
    template <auto Method, class D>
    void Subscribe(D* target) {
        using Traits = MemberHandler<decltype(Method)>;
        using T = typename Traits::Event;
        using C = typename Traits::Class;
        static_assert(std::is_base_of_v<GameEvent, T>, "events derive from GameEvent");
        static_assert(std::is_base_of_v<C, D>, "the member belongs to the target's class");
        ListFor<T>().subscribers.template AddBound<Method>(static_cast<C*>(target));
    }

    // Removes the earliest subscription of T equal to `callback`; nothing when
    // there is none.
    template <class T>
    void Unsubscribe(const Callback<T>& callback) {
        static_assert(std::is_base_of_v<GameEvent, T>, "events derive from GameEvent");
        auto found = k_Subscribers.find(std::type_index(typeid(T)));
        if (found == k_Subscribers.end()) return;
        static_cast<SubscriberList<T>&>(*found->second).subscribers.Remove(callback);
    }
    template <class T, class C, class D>
        requires std::is_base_of_v<C, D>
    void Unsubscribe(D* target, void (C::*method)(T&)) {
        Unsubscribe<T>(Callback<T>::Bind(static_cast<C*>(target), method));
    }

    // Delivers the event to the subscribers of its exact run-time type.
    // Subscriptions added or removed by a callback take effect from the next
    // publish; one removed before its turn is skipped.
    void Publish(GameEvent& gameGameEvent);
    void Publish(GameEvent&& gameGameEvent) { Publish(gameGameEvent); }

    // Live subscriptions of exactly type T.
    template <class T>
    size_t SubscriberCount() const {
        auto found = k_Subscribers.find(std::type_index(typeid(T)));
        if (found == k_Subscribers.end()) return 0;
        return static_cast<const SubscriberList<T>&>(*found->second).subscribers.Count();
    }

private:
    // The class and event of a `void (C::*)(T&)` handler.
    template <class M>
    struct MemberHandler;
    template <class C, class T>
    struct MemberHandler<void (C::*)(T&)> {
        using Class = C;
        using Event = T;
    };

    class ISubscriberList {
    public:
        virtual ~ISubscriberList() = default;
        virtual void Deliver(GameEvent& gameGameEvent) = 0;
    };

    template <class T>
    class SubscriberList final : public ISubscriberList {
    public:
        // The list is chosen by the event's own type, so the cast always holds.
        void Deliver(GameEvent& gameGameEvent) override { subscribers.Invoke(static_cast<T&>(gameGameEvent)); }

        EventSubscribers<T> subscribers;
    };

    template <class T>
    SubscriberList<T>& ListFor() {
        std::unique_ptr<ISubscriberList>& slot = k_Subscribers[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_unique<SubscriberList<T>>();
            _listByTypeInfo.emplace(&typeid(T), slot.get());
        }
        return static_cast<SubscriberList<T>&>(*slot);
    }

    // The list for an event's run-time type, or null when nobody ever subscribed.
    ISubscriberList* ListOf(const std::type_info& type);

    // One list per event type, created at the first subscription and kept
    // (possibly empty) for the module's lifetime.
    std::unordered_map<std::type_index, std::unique_ptr<ISubscriberList>> k_Subscribers;
    // Publish's way in: keyed by the address of the type's type_info, which
    // hashes without reading the type's name. A miss falls back to the map
    // above (a type can have more than one type_info object in a program).
    std::unordered_map<const std::type_info*, ISubscriberList*> _listByTypeInfo;
    // The last type published and its list: a frame tends to publish the same
    // event many times over.
    const std::type_info* _lastType = nullptr;
    ISubscriberList* _lastList = nullptr;
};

} // namespace Kivo
