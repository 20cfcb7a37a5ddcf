#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/kernel/ClassNames.h"

namespace Kivo {

class BlackboardData;

// A shared key-value store for game logic. Each key holds one value of any
// type with a priority and a read-only mark: a write with a lower priority
// than the stored one is refused, read-only values can be neither changed
// nor removed, and the callbacks subscribed to a key run after every
// accepted write. Refusals log one warning; reads of a missing or wrongly
// typed key log one error and give the type's default. Texts are stored as
// std::string, whatever the caller wrote them as.
class Blackboard {
public:
    struct BlackboardValue {
        std::any value;
        std::int32_t priority = 0;
        bool isReadOnly = false;
    };
    using ValueCallback = std::function<void(const std::any&)>;

    template <class T>
    using Stored = std::conditional_t<std::is_convertible_v<const T&, std::string_view>, std::string, std::decay_t<T>>;

    template <class T>
    void SetValue(const std::string& key, const T& value, std::int32_t priority = 0, bool isReadOnly = false) {
        Write(key, std::any(Stored<T>(value)), priority, isReadOnly);
    }

    // The stored value when it is a T; otherwise T's default and one error line.
    template <class T>
    T GetValue(const std::string& key) const {
        auto found = k_DataBlackboard.find(key);
        if (found == k_DataBlackboard.end()) {
            LogKeyNotFound(key);
            return T{};
        }
        if (const T* value = std::any_cast<T>(&found->second.value)) return *value;
        LogCannotCast(key, ClassNames::Full(typeid(T)));
        return T{};
    }
    // The stored value when it is a T; nothing otherwise. No log.
    template <class T>
    std::optional<T> TryGetValue(const std::string& key) const {
        auto found = k_DataBlackboard.find(key);
        if (found == k_DataBlackboard.end()) return std::nullopt;
        if (const T* value = std::any_cast<T>(&found->second.value)) return *value;
        return std::nullopt;
    }

    // Called after every accepted write of the key.
    void Subscribe(const std::string& key, std::function<void()> callback);
    // Called with the value after every accepted write of the key whose value is a T.
    template <class T>
    void Subscribe(const std::string& key, std::function<void(const T&)> callback) {
        if (!callback) return;
        k_Callbacks[key].push_back([callback = std::move(callback)](const std::any& value) {
            if (const T* typed = std::any_cast<T>(&value)) callback(*typed);
        });
    }
    // Removes every callback of the key.
    void Unsubscribe(const std::string& key) { k_Callbacks.erase(key); }

    bool HasKey(const std::string& key) const { return k_DataBlackboard.count(key) > 0; }
    // -1 for a missing key.
    std::int32_t GetPriority(const std::string& key) const;
    bool IsReadOnly(const std::string& key) const;
    // Removes the value and the callbacks of the key, unless it is read-only.
    void RemoveKey(const std::string& key);
    // Keeps only the read-only values (their callbacks go too), then
    // applies the defaults again.
    void Clear();

    template <class T>
    std::map<std::string, T> GetAllValuesOfType() const {
        std::map<std::string, T> values;
        for (const auto& [key, entry] : k_DataBlackboard)
            if (const T* value = std::any_cast<T>(&entry.value)) values.emplace(key, *value);
        return values;
    }
    // The keys of that priority, read from the live map as the view is walked.
    auto GetKeysByPriority(std::int32_t priority) const {
        return k_DataBlackboard |
               std::views::filter([priority](const auto& entry) { return entry.second.priority == priority; }) |
               std::views::keys;
    }
    const std::map<std::string, BlackboardValue>& GetAllValues() const { return k_DataBlackboard; }
    template <class T>
    const std::string& GetKey(const std::string& key) const {
        return key;
    }

    // Stores the defaults asset and applies it (none: no defaults), then
    // keeps the ping object.
    void SetData(BlackboardData* defaultData, engine::GameObject* pingObject);
    void PingObject(engine::GameObject* pingObject) { _pingObject = engine::Ref<engine::GameObject>(pingObject); }
    engine::GameObject* GetPingObject() const { return _pingObject.Get(); }
    BlackboardData* GetDefaultData() const;

private:
    void Write(const std::string& key, std::any value, std::int32_t priority, bool isReadOnly);
    static void LogKeyNotFound(const std::string& key);
    static void LogCannotCast(const std::string& key, const std::string& typeName);

    std::map<std::string, BlackboardValue> k_DataBlackboard;
    std::map<std::string, std::vector<ValueCallback>> k_Callbacks;
    engine::Ref<BlackboardData> _defaultData;
    engine::Ref<engine::GameObject> _pingObject;
};

// A typed handle on one key of one board. Subscribing calls the callback at
// once with the key's current value when it holds a T, and always
// subscribes; unsubscribing always removes the key's callbacks.
template <class T>
class BlackboardKey {
public:
    BlackboardKey(std::string key, Blackboard& blackboard) : key(std::move(key)), blackboard(&blackboard) {}

    void SetValue(const T& value) { blackboard->SetValue<T>(key, value, 0, false); }
    T GetValue() const { return blackboard->GetValue<T>(key); }
    std::optional<T> TryGetValue() const { return blackboard->TryGetValue<T>(key); }

    void Subscribe(std::function<void()> callback) {
        if (!callback) return;
        if (TryGetValue()) callback();
        blackboard->Subscribe(key, std::move(callback));
    }
    void Subscribe(std::function<void(const T&)> callback) {
        if (!callback) return;
        if (std::optional<T> current = TryGetValue()) callback(*current);
        blackboard->Subscribe<T>(key, std::move(callback));
    }
    void Unsubscribe() { blackboard->Unsubscribe(key); }

    std::string key;
    Blackboard* blackboard;
};

} // namespace Kivo
