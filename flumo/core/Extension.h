#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace Flumo {

// Small helpers shared by the motion components.
class Extension {
public:
    // The object's component of type T, added when it has none.
    template <class T>
    static T* GetOrAdd(engine::GameObject* object) {
        return object ? object->GetOrAddComponent<T>() : nullptr;
    }

    // Each component uniformly random between min and max + 0.0001.
    static engine::Vector3 RandomVector3(float min, float max);
    static engine::Vector3 WithY(engine::Vector3 vector, float y);
};

} // namespace Flumo
