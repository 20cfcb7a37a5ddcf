#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scenes/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/kernel/ClassNames.h"
#include "framework/kernel/DIMembers.h"
#include "framework/kernel/IProvider.h"

namespace Kivo {

// The dependency container: maps (type, key) to one object. Providers bind
// the results of their provide methods; Inject fills the injected fields,
// methods and properties of a target. Members are those of the class's
// dependency table (see DIMembers.h), the class's own first, then its bases'.
// A bound engine object counts as missing once destroyed; other bound
// objects are owned by the caller. Main thread only.
class DIContainer {
public:
    // A bound object as stored: the pointer to an object of the bound type,
    // and the engine object it is, when it is one.
    struct Binding {
        void* object = nullptr;
        engine::Ref<engine::Object> owner;
        bool hasOwner = false;
        bool IsAlive() const { return object && (!hasOwner || owner); }
    };

    // Binds every provider of the loaded scenes, then injects every component
    // that has injected members (active objects only, by instance id).
    static void InstallBindAndInjects();
    // Binds every provide method of the provider's class.
    static void Bind(IProvider* provider);
    template <class T>
    static void Bind(T* instance) {
        if (!instance) {
            LogInstanceNull();
            return;
        }
        if (auto* provider = dynamic_cast<IProvider*>(instance)) {
            Bind(provider);
            return;
        }
        LogInstanceNoProvider(ClassNames::FullOf(*instance));
    }
    static void Inject(engine::Object* target);

    // The object bound to the type under the key (empty: none), or null with an error.
    static void* Resolve(std::type_index type, std::string_view typeName, std::string_view key);
    template <class T>
    static T* Resolve(std::string_view key = {}) {
        return static_cast<T*>(Resolve(typeid(T), ClassNames::Short(typeid(T)), key));
    }

    // Binds the instance (when it is a provider), injects it, then injects
    // again every object injected before, so they pick up the new bindings.
    static void ProvideAndBind(engine::Object* instance);

    // Instantiates a copy of the template in the scene; its providers are
    // bound by the next scene scan.
    static void BindFromTemplate(const engine::GameObject* prefab);
    template <class T>
        requires std::is_base_of_v<engine::Object, T>
    static T* BindFromTemplate(const T* prefab) {
        if (!prefab) {
            LogPrefabNull();
            return nullptr;
        }
        T* copy = engine::Instantiate(prefab);
        if (!copy) LogPrefabNoProvider();
        return copy;
    }

    template <class T>
    static void UnBind(std::string_view key = {}) {
        UnBind(typeid(T), ClassNames::Short(typeid(T)), key);
    }
    static void ClearDependencies();
    template <class T>
    static void ClearDependencies() {
        ClearDependencies(typeid(T));
    }

    // Logs every injected field of the scene components that no scene
    // provider provides and that has no value.
    static void ValidateDependencies();
    static std::set<std::type_index> GetProvidedDependencies(const std::vector<IProvider*>& providers);
    static std::map<std::type_index, std::vector<void*>> GetRegisteredDependencies();
    static bool IsInjectable(const engine::Component* component);
    static std::vector<engine::Component*> FindSceneComponents();

    // Every object Inject has completed, once each, in first-injection order.
    static std::vector<engine::Ref<engine::Object>> InjectedObjects();

private:
    static void UnBind(std::type_index type, const std::string& typeName, std::string_view key);
    static void ClearDependencies(std::type_index type);
    static void LogInstanceNull();
    static void LogInstanceNoProvider(const std::string& fullName);
    static void LogPrefabNull();
    static void LogPrefabNoProvider();
};

} // namespace Kivo
