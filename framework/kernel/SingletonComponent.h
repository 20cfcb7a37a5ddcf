#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/base/RuntimeReset.h"

namespace Kivo {

// Base of scene components with one shared instance, found or made on first
// use. T derives from SingletonComponent<T> and declares itself with
// ENGINE_OBJECT(T, SingletonComponent<T>, ...). This base registers no class
// of its own: for the type registry T's base is the engine's Behaviour.
template <class T>
class SingletonComponent : public engine::Behaviour {
public:
    // The cached instance while it exists; otherwise the first active T (or
    // subclass) in the loaded scenes; otherwise a new object named after T's
    // short class name carrying a new T. Never null. The instance is not kept
    // across scene loads and duplicates are left alone.
    static T* Instance() {
        static const engine::RuntimeResetRegistrar kReset{[] { Cache() = nullptr; }};
        engine::Ref<T>& cache = Cache();
        if (T* alive = cache.Get()) return alive;
        cache = engine::Object::FindObjectOfType<T>();
        if (T* found = cache.Get()) return found;
        engine::GameObject* owner = engine::GameObject::Create(T::StaticType().shortName);
        T* created = owner->AddComponent<T>();
        cache = created;
        return created;
    }

protected:
    SingletonComponent() = default;
    SingletonComponent(const SingletonComponent& other) : engine::Behaviour(other) {}

private:
    static engine::Ref<T>& Cache() {
        static engine::Ref<T> instance;
        return instance;
    }
};

} // namespace Kivo
