/*
 * Routes named notifications to callback lists, synchronously on the caller's stack. Adding,
 * removing and notifying share one find-or-create lookup, so each leaves the topic registered,
 * while the two queries at the end never create one.
 */
#include "framework/services/events/ObserverManager.h"

#include <vector>

namespace Kivo {

std::shared_ptr<ObserverManager::ObserverList> ObserverManager::CreateListObserverForTopic(std::string_view topicName) {
    auto found = k_ObserverCallBack.find(topicName);
    if (found != k_ObserverCallBack.end()) return found->second;
    auto list = std::make_shared<ObserverList>();
    // The key string is built only on a miss; hits search with the view itself.
    k_ObserverCallBack.emplace(std::string(topicName), list);
    return list;
}

void ObserverManager::Add(std::string_view topicName, CallBackObserver callbackObserver) {
    std::shared_ptr<ObserverList> list = CreateListObserverForTopic(topicName);
    // Tested after the lookup, so even an ignored empty callback makes HasTopic true.
    if (callbackObserver.IsEmpty() || list->Contains(callbackObserver)) return;
    list->Add(std::move(callbackObserver));
}

void ObserverManager::Remove(std::string_view topicName, const CallBackObserver& callbackObserver) {
    CreateListObserverForTopic(topicName)->Remove(callbackObserver);
}

void ObserverManager::Notify(std::string_view topicName) { NotifyWith(topicName, std::any()); }

void ObserverManager::NotifyWith(std::string_view topicName, const std::any& data) {
    std::shared_ptr<ObserverList> list = CreateListObserverForTopic(topicName);
    list->Invoke(data);
}

void ObserverManager::RemoveAllListeners() {
    // Sets being walked right now skip the rest of their callbacks.
    std::vector<std::shared_ptr<ObserverList>> lists;
    lists.reserve(k_ObserverCallBack.size());
    for (auto& [name, list] : k_ObserverCallBack) lists.push_back(list);
    // Emptying the map first means a callback that adds during a running walk gets a fresh set,
    // which that walk never visits.
    k_ObserverCallBack.clear();
    for (auto& list : lists) list->Clear();
}

size_t ObserverManager::CountListeners(std::string_view topicName) const {
    auto found = k_ObserverCallBack.find(topicName);
    // Counts live entries: with three callbacks, one removing itself mid-walk gives 2 at once.
    return found == k_ObserverCallBack.end() ? 0 : found->second->Count();
}

bool ObserverManager::HasTopic(std::string_view topicName) const {
    return k_ObserverCallBack.find(topicName) != k_ObserverCallBack.end();
}

} // namespace Kivo
