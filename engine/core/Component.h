#pragma once

#include <cstdint>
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

    // Changes whenever a component may have joined or left an object or
    // changed whether it is active and enabled: added, removed, destroyed,
    // enabled or disabled, its object activated, deactivated or moved.
    // Per-object caches of the roles components play (layout, raycast
    // filters) compare it to know their answers still hold. Never reset, so
    // an old value never comes back.
    static std::uint64_t stateVersion() { return _stateVersion; }
    // Called by the engine on each such change, and by a component whose own
    // setting changes a role it plays (a layout element that starts ignoring layout).
    static void NoteStateChange() { ++_stateVersion; }

protected:
    void DestroyNow() override;
    // Set by Behaviour's constructors: lets the lifecycle tell behaviours
    // apart on every component it walks without asking for the type.
    bool _isBehaviour = false;

private:
    friend class GameObject;
    friend class Lifecycle;
    GameObject* _gameObject = nullptr;
    inline static std::uint64_t _stateVersion = 1;
};

} // namespace engine
