#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/core/Args.h"
#include "engine/core/Delegate.h"
#include "framework/kernel/GameFrameworkComponent.h"
#include "framework/services/events/DispatchList.h"

namespace Kivo {

// Named topics with duplicate-free callback sets. Notifying a topic calls its
// callbacks in the order they were added, optionally with one data value. A
// topic's set comes into being the first time any operation names it and
// lives until RemoveAllListeners.
class ObserverManager : public GameFrameworkComponent {
    ENGINE_OBJECT(ObserverManager, GameFrameworkComponent, "Kivo", 0)

public:
    // The callback type: takes the notification's data (empty for none), by
    // value, so every callback receives its own copy.
    using CallBackObserver = engine::Delegate<void(std::any)>;

    ObserverManager() = default;
    // Topics are run-time state: a copy starts with none.
    ObserverManager(const ObserverManager& other) : GameFrameworkComponent(other) {}

    void OnInit() override {}

    // Adds the callback unless an equal one is already in the topic's set. An
    // empty callback is ignored.
    void Add(std::string_view topicName, CallBackObserver callbackObserver);
    template <class C, class D>
        requires std::is_base_of_v<C, D>
    void Add(std::string_view topicName, D* target, void (C::*method)(std::any)) {
        Add(topicName, CallBackObserver::Bind(static_cast<C*>(target), method));
    }

    // Removes the equal callback when present.
    void Remove(std::string_view topicName, const CallBackObserver& callbackObserver);
    template <class C, class D>
        requires std::is_base_of_v<C, D>
    void Remove(std::string_view topicName, D* target, void (C::*method)(std::any)) {
        Remove(topicName, CallBackObserver::Bind(static_cast<C*>(target), method));
    }

    // Calls every callback of the topic with no data.
    void Notify(std::string_view topicName);
    // Calls every callback of the topic with the data, normalised as engine
    // argument lists normalise their values (text to std::string, engine
    // objects to Ref<Object>, numbers widened, never narrowed: see engine::Args).
    template <class OData>
    void Notify(std::string_view topicName, OData Data) {
        NotifyWith(topicName, engine::Args::Normalise(std::move(Data)));
    }

    // Forgets every topic with its callbacks.
    void RemoveAllListeners();

    // Callbacks in the topic's set; 0 for a topic never named.
    size_t CountListeners(std::string_view topicName) const;
    bool HasTopic(std::string_view topicName) const;

private:
    using ObserverList = DispatchList<CallBackObserver>;

    struct TopicHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };

    // A notification holds its own reference to the set it walks, so a
    // callback that clears every topic does not pull the set from under it.
    std::shared_ptr<ObserverList> CreateListObserverForTopic(std::string_view topicName);
    void NotifyWith(std::string_view topicName, const std::any& data);

    std::unordered_map<std::string, std::shared_ptr<ObserverList>, TopicHash, std::equal_to<>> k_ObserverCallBack;
};

} // namespace Kivo
