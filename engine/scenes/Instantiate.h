#pragma once

#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// Deep copies of object trees: the engine side of Instantiate.
//
// The copy takes in the original object's whole subtree (the object of a
// component, with all its children): every object, every component whose
// class registered a copy function, the active flags, layers, tags and local
// poses. Every Ref copied along that points into the original subtree is
// pointed at the matching object of the copy; a Ref that points elsewhere is
// kept as it is. Run-time state does not travel: running routines, tweens,
// delayed calls, event subscriptions and Transient<T> fields start empty, and
// the copy wakes (Awake, OnEnable) as a new tree. A component whose class can't
// be copied is left out with an error line.
class Cloner {
public:
    struct Placement {
        Transform* parent = nullptr;
        // Keep the original's world position and rotation (else its local pose).
        bool worldPose = false;
        // Put the copy at this world position and rotation.
        bool hasPose = false;
        Vector3 position;
        Quaternion rotation;
    };

    // The copy's counterpart of `original` (the copied object, or the matching
    // component of the copy); null with an error line when nothing could be copied.
    static Object* Clone(const Object* original, const Placement& placement);
};

// A copy of a game object or a component (with its object's subtree) at the
// root of the active scene (or of the scene being built), at the original's
// world position and rotation, named "<name>(Clone)". Returns the copy's
// counterpart of the original.
template <class T>
T* Instantiate(const T* original) {
    static_assert(std::is_base_of_v<Object, T>, "Instantiate copies engine objects");
    Cloner::Placement placement;
    placement.worldPose = true;
    return dynamic_cast<T*>(Cloner::Clone(original, placement));
}

// A copy under `parent` (null: at the scene root), keeping the original's
// local pose, or its world pose when instantiateInWorldSpace is set.
template <class T>
T* Instantiate(const T* original, Transform* parent, bool instantiateInWorldSpace = false) {
    static_assert(std::is_base_of_v<Object, T>, "Instantiate copies engine objects");
    Cloner::Placement placement;
    placement.parent = parent;
    placement.worldPose = instantiateInWorldSpace || parent == nullptr;
    return dynamic_cast<T*>(Cloner::Clone(original, placement));
}

// A copy at a world position and rotation, under `parent` when given.
template <class T>
T* Instantiate(const T* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Object, T>, "Instantiate copies engine objects");
    Cloner::Placement placement;
    placement.parent = parent;
    placement.hasPose = true;
    placement.position = position;
    placement.rotation = rotation;
    return dynamic_cast<T*>(Cloner::Clone(original, placement));
}

// The same from a Ref (a template field, a loaded prefab kept in a Ref).
template <class T>
T* Instantiate(const Ref<T>& original) {
    return Instantiate<T>(original.Get());
}
template <class T>
T* Instantiate(const Ref<T>& original, Transform* parent, bool instantiateInWorldSpace = false) {
    return Instantiate<T>(original.Get(), parent, instantiateInWorldSpace);
}
template <class T>
T* Instantiate(const Ref<T>& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    return Instantiate<T>(original.Get(), position, rotation, parent);
}

} // namespace engine
