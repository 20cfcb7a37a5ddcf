#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Something that sits on a game object. The object owns it.
class Component : public Object {
    ENGINE_OBJECT(Component, Object, "engine", 0)

public:
    Component() = default;
    // A copy belongs to no object until cloning attaches it.
    Component(const Component& other) : Object(other) {}

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;

    // A component is named after its object.
    const std::string& name() const override;
    void SetName(std::string name) override;

    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Lookups through the component's object (defined in GameObject.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

protected:
    void DestroyNow() override;

private:
    friend class GameObject;
    friend class Lifecycle;
    GameObject* _gameObject = nullptr;
};

} // namespace engine
