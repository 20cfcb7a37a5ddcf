#pragma once

#include "engine/base/RuntimeReset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Ovix {

// Base of the SDK's manager components. The first component of type T that
// wakes becomes the instance and its (root) object survives scene loads; a
// later one destroys its own object at the end of the frame. Nothing here
// searches the scene or creates a component: the first scene holds one of
// each, awake before any static operation is used.
//
// T declares itself with ENGINE_OBJECT(T, PersistentSingleton<T>, "Ovix", order).
// A derived class that wakes does its own work only when it became the
// instance:
//
//   void Awake() override {
//       if (!ClaimInstance()) return;
//       ...
//   }
template <class T>
class PersistentSingleton : public engine::Behaviour {
public:
    // The instance, or null before the first wake (or once it is gone).
    static T* Instance() { return Slot().Get(); }

protected:
    PersistentSingleton() = default;
    PersistentSingleton(const PersistentSingleton& other) : engine::Behaviour(other) {}

    void Awake() override { ClaimInstance(); }

    // The creation hook: makes this component the instance, or destroys this
    // duplicate's object. Returns whether this component is the instance.
    bool ClaimInstance() {
        engine::Ref<T>& slot = Slot();
        T* current = slot.Get();
        T* self = static_cast<T*>(this);
        if (current && current != self && !current->IsMarkedForDestroy()) {
            engine::Object::Destroy(gameObject());
            return false;
        }
        slot = self;
        engine::Object::DontDestroyOnLoad(gameObject());
        return true;
    }

private:
    static engine::Ref<T>& Slot() {
        static const engine::RuntimeResetRegistrar kReset{[] { Slot() = nullptr; }};
        static engine::Ref<T> instance;
        return instance;
    }
};

} // namespace Ovix
