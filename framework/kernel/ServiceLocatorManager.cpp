/*
 * Holds the type-erased half of the service table; the header's templates supply the type key and
 * cast back. Register runs Find, Store and Notify in that order, and removal also goes through
 * Find, so entries of destroyed objects are dropped whenever they are looked up.
 */
#include "framework/kernel/ServiceLocatorManager.h"

#include "engine/base/Console.h"
#include "framework/kernel/LoopTexts.h"
#include "framework/kernel/Logg.h"

namespace Kivo {

void* ServiceLocatorManager::Find(std::type_index type) {
    auto it = _services.find(type);
    if (it == _services.end()) return nullptr;
    // An empty owner alone is ambiguous: it also describes a service that never was an engine
    // object, hence the separate flag.
    if (it->second.hasOwner && !it->second.owner) {
        // A destroyed service object is forgotten.
        _services.erase(it);
        return nullptr;
    }
    return it->second.service;
}

// The pointer must come from a T* of the keyed type, since it is later cast straight back to T*.
void ServiceLocatorManager::Store(std::type_index type, void* service, engine::Object* owner) {
    Entry entry;
    entry.service = service;
    if (owner) {
        entry.owner = owner;
        entry.hasOwner = true;
    }
    _services[type] = std::move(entry);
}

bool ServiceLocatorManager::RemoveIfStored(std::type_index type, void* service) {
    // A different object registered under the same type is left in place.
    if (Find(type) != service) return false;
    _services.erase(type);
    return true;
}

void ServiceLocatorManager::Notify(std::type_index type, void* service) {
    auto chain = _callbacks.find(type);
    if (chain == _callbacks.end()) return;
    // Listeners may add or remove listeners; the chain as it stood is called.
    const std::vector<std::shared_ptr<ListenerBase>> snapshot = chain->second;
    // The snapshot shares ownership, so a listener removed during the walk stays alive and is
    // still called this time.
    for (const auto& listener : snapshot) listener->Call(service);
}

void ServiceLocatorManager::LogAlreadyRegistered(const std::string& name) {
    Logg::LogError(std::string(LoopTexts::kServiceOfType) + name + std::string(LoopTexts::kAlreadyRegistered));
}

void ServiceLocatorManager::LogNotRegistered(const std::string& name) {
    Logg::Log(std::string(LoopTexts::kThisInstanceOf) + name + std::string(LoopTexts::kIsNotRegistered));
}

void ServiceLocatorManager::LogNotFound(const std::string& name) {
    Logg::LogError(std::string(LoopTexts::kServiceOfType) + name + std::string(LoopTexts::kNotFound));
}

void ServiceLocatorManager::LogDoubleRegistered() { engine::Console::LogWarning(LoopTexts::kDoubleRegistered); }

} // namespace Kivo
