#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "framework/kernel/ClassNames.h"
#include "framework/kernel/GameFrameworkComponent.h"
#include "framework/kernel/IService.h"

namespace Kivo {

// Keeps at most one service per service type and calls listeners when one
// is registered. The key is the type named by the registering call, not the
// run-time class of the service. A service that is an engine object counts
// as missing once it is destroyed; any other service is owned by the caller,
// who unregisters it before it dies. Main thread only.
class ServiceLocatorManager : public GameFrameworkComponent {
    ENGINE_OBJECT(ServiceLocatorManager, GameFrameworkComponent, "Kivo", 0)

public:
    ServiceLocatorManager() = default;
    // Services and listeners are run-time state: a copy starts empty.
    ServiceLocatorManager(const ServiceLocatorManager& other) : GameFrameworkComponent(other) {}

    void OnInit() override {}

    // Keeps the first service of T: a second one logs an error and is not
    // announced, so listeners only ever hear of the service Get would return.
    // A listener that throws skips the rest; the exception reaches the caller.
    template <class T>
        requires std::derived_from<T, IService>
    void Register(T* service) {
        if (!service) return;
        if (Find(typeid(T)) != nullptr) {
            LogAlreadyRegistered(Name<T>());
            return;
        }
        Store(typeid(T), service, dynamic_cast<engine::Object*>(service));
        Notify(typeid(T), service);
    }

    // Removes T's service when it is this very object.
    template <class T>
        requires std::derived_from<T, IService>
    void Unregister(T* service) {
        if (!service || !RemoveIfStored(typeid(T), service)) LogNotRegistered(Name<T>());
    }

    // T's service, or null with an error line.
    template <class T>
        requires std::derived_from<T, IService>
    T* Get() {
        void* found = Find(typeid(T));
        if (!found) LogNotFound(Name<T>());
        return static_cast<T*>(found);
    }

    // T's service or null; writes nothing.
    template <class T>
        requires std::derived_from<T, IService>
    T* TryGet() {
        return static_cast<T*>(Find(typeid(T)));
    }
    template <class T>
        requires std::derived_from<T, IService>
    bool TryGet(T*& result) {
        result = TryGet<T>();
        return result != nullptr;
    }

    // Listens for later registrations of T. The same callback (same function
    // on the same object, or the same key) is added once: a second add only
    // warns on the engine console.
    template <class T>
        requires std::derived_from<T, IService>
    void Add(engine::Delegate<void(T*)> serviceCallback) {
        if (serviceCallback.IsEmpty()) return;
        if (FindListener<T>(serviceCallback) != nullptr) {
            LogDoubleRegistered();
            return;
        }
        auto listener = std::make_shared<Listener<T>>();
        listener->callback = std::move(serviceCallback);
        _callbacks[std::type_index(typeid(T))].push_back(std::move(listener));
    }

    template <class T>
        requires std::derived_from<T, IService>
    void Remove(const engine::Delegate<void(T*)>& serviceCallback) {
        auto chain = _callbacks.find(std::type_index(typeid(T)));
        if (chain == _callbacks.end()) return;
        auto& list = chain->second;
        for (auto it = list.begin(); it != list.end(); ++it) {
            auto* typed = dynamic_cast<Listener<T>*>(it->get());
            if (typed && typed->callback == serviceCallback) {
                list.erase(it);
                if (list.empty()) _callbacks.erase(chain);
                return;
            }
        }
    }

private:
    struct ListenerBase {
        virtual ~ListenerBase() = default;
        virtual void Call(void* service) = 0;
    };
    template <class T>
    struct Listener : ListenerBase {
        engine::Delegate<void(T*)> callback;
        void Call(void* service) override { callback(static_cast<T*>(service)); }
    };
    struct Entry {
        void* service = nullptr;
        engine::Ref<engine::Object> owner;
        bool hasOwner = false;
    };

    template <class T>
    static std::string Name() {
        return ClassNames::Short(typeid(T));
    }
    template <class T>
    ListenerBase* FindListener(const engine::Delegate<void(T*)>& callback) {
        auto chain = _callbacks.find(std::type_index(typeid(T)));
        if (chain == _callbacks.end()) return nullptr;
        for (const auto& l : chain->second) {
            auto* typed = dynamic_cast<Listener<T>*>(l.get());
            if (typed && typed->callback == callback) return typed;
        }
        return nullptr;
    }

    void* Find(std::type_index type);
    void Store(std::type_index type, void* service, engine::Object* owner);
    bool RemoveIfStored(std::type_index type, void* service);
    void Notify(std::type_index type, void* service);
    static void LogAlreadyRegistered(const std::string& name);
    static void LogNotRegistered(const std::string& name);
    static void LogNotFound(const std::string& name);
    static void LogDoubleRegistered();

    std::map<std::type_index, Entry> _services;
    std::map<std::type_index, std::vector<std::shared_ptr<ListenerBase>>> _callbacks;
};

} // namespace Kivo
