/*
 * Stores prioritized values by key and notifies subscribers when one is written. The typed setters
 * in the header funnel into Write, which checks the read-only mark, then the priority, then stores
 * and runs the key's callbacks before it returns. Values and callbacks live in separate maps, so a
 * key can have subscribers before it has a value.
 */
#include "framework/services/blackboard/Blackboard.h"

#include "engine/text/Format.h"
#include "framework/kernel/Logg.h"
#include "framework/services/ServicesTexts.h"
#include "framework/services/blackboard/BlackboardData.h"

namespace Kivo {

void Blackboard::Write(const std::string& key, std::any value, std::int32_t priority, bool isReadOnly) {
    if (auto found = k_DataBlackboard.find(key); found != k_DataBlackboard.end()) {
        if (found->second.isReadOnly) {
            Logg::LogWarning(std::string(Texts::kBlackboardReadOnlyValue) + key);
            return;
        }
        // Equal priority is accepted: over a stored 5, a write with 5 replaces the value and one
        // with 4 is refused.
        if (found->second.priority > priority) {
            Logg::LogWarning(std::string(Texts::kBlackboardLowerPriorityPrefix) + key +
                             std::string(Texts::kBlackboardLowerPrioritySuffix));
            return;
        }
    }
    // Replaces the whole entry, so the new write's priority and read-only mark take effect along
    // with its value.
    BlackboardValue& entry = k_DataBlackboard[key] = BlackboardValue{std::move(value), priority, isReadOnly};
    auto callbacks = k_Callbacks.find(key);
    if (callbacks == k_Callbacks.end()) return;
    // A callback may subscribe or write again: walk a copy of the list, and
    // of the value, which a nested write replaces.
    const std::vector<ValueCallback> list = callbacks->second;
    const std::any written = entry.value;
    for (const ValueCallback& callback : list)
        if (callback) callback(written);
}

void Blackboard::Subscribe(const std::string& key, std::function<void()> callback) {
    if (!callback) return;
    // Wraps the callback to ignore the value, so both kinds of subscriber share one list and run
    // in subscription order.
    k_Callbacks[key].push_back([callback = std::move(callback)](const std::any&) { callback(); });
}

// A value can also be stored with priority -1, so use HasKey to tell whether a key is missing.
std::int32_t Blackboard::GetPriority(const std::string& key) const {
    auto found = k_DataBlackboard.find(key);
    return found == k_DataBlackboard.end() ? -1 : found->second.priority;
}

bool Blackboard::IsReadOnly(const std::string& key) const {
    auto found = k_DataBlackboard.find(key);
    return found != k_DataBlackboard.end() && found->second.isReadOnly;
}

// For a key without a value, this still drops its callbacks, since IsReadOnly is false for a
// missing key.
void Blackboard::RemoveKey(const std::string& key) {
    if (IsReadOnly(key)) {
        Logg::LogWarning(std::string(Texts::kBlackboardRemoveReadOnly) + key);
        return;
    }
    k_DataBlackboard.erase(key);
    k_Callbacks.erase(key);
}

void Blackboard::Clear() {
    std::map<std::string, BlackboardValue> readOnly;
    for (const auto& [key, entry] : k_DataBlackboard)
        if (entry.isReadOnly) readOnly.emplace(key, entry);
    // Old values and callbacks go before the defaults are applied, so a removed high-priority
    // value cannot block a default and earlier subscribers are not called for it. Surviving
    // read-only values still refuse to be overwritten.
    k_DataBlackboard = std::move(readOnly);
    k_Callbacks.clear();
    if (BlackboardData* defaults = _defaultData.Get()) defaults->SetDefaultValues(*this);
}

// Existing entries are not cleared first, so a default is refused where the key is read-only or
// holds a higher priority.
void Blackboard::SetData(BlackboardData* defaultData, engine::GameObject* pingObject) {
    _defaultData = engine::Ref<BlackboardData>(defaultData);
    if (defaultData) defaultData->SetDefaultValues(*this);
    _pingObject = engine::Ref<engine::GameObject>(pingObject);
}

BlackboardData* Blackboard::GetDefaultData() const { return _defaultData.Get(); }

void Blackboard::LogKeyNotFound(const std::string& key) {
    Logg::LogError(std::string(Texts::kBlackboardKeyNotFoundPrefix) + key +
                   std::string(Texts::kBlackboardKeyNotFoundSuffix));
}

void Blackboard::LogCannotCast(const std::string& key, const std::string& typeName) {
    Logg::LogError(engine::Format(Texts::kBlackboardCannotCast, key, typeName));
}

} // namespace Kivo
