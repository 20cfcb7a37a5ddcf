#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

class Transform;

enum class TransformKind { Plain, Rect };

// An object's components, the transform first, owned.
using ComponentList = std::vector<std::unique_ptr<Component>, ObjectMemoryAllocator<std::unique_ptr<Component>>>;

// A node of a scene: a transform, components, an active switch, a layer and a tag.
class GameObject final : public Object {
    ENGINE_OBJECT(GameObject, Object, "engine", 0)

public:
    // Creates an active object at the root of the active scene (or of the
    // scene being built), or under `parent` keeping a zero local pose.
    static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr,
                              TransformKind kind = TransformKind::Plain);
    // A rect-transform object, as the UI helpers make them.
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr) {
        return Create(std::move(name), parent, TransformKind::Rect);
    }

    GameObject(const GameObject& other);
    ~GameObject() override;

    Transform* transform() const { return _transform; }
    Scene scene() const;

    bool activeSelf() const { return _activeSelf; }
    // Active itself, every ancestor active, and its scene awake (not dormant).
    bool activeInHierarchy() const { return _activeInTree && SceneAwake(); }
    void SetActive(bool active);

    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);
    // Finds an existing component of the class or adds one.
    template <class T>
    T* GetOrAddComponent();

    template <class T>
    T* GetComponent() const;
    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Appends the components of the class to `out`, for callers that keep
    // one list from frame to frame.
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Appends the components of the class on this object and below to `out`.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const ComponentList& components() const { return _components; }

    // The first active object of that name (a path "a/b" walks children).
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Internal: attaches an already constructed component (registry factories, cloning).
    Component* AttachComponent(std::unique_ptr<Component> component, bool wake = true);
    // Internal: replaces the transform by one of another kind, keeping its handle.
    void ReplaceTransform(std::unique_ptr<Transform> replacement);
    // Internal: detaches a destroyed component, handing its memory to the caller.
    std::unique_ptr<Component> DetachComponent(Component* component);

protected:
    void DestroyNow() override;

private:
    explicit GameObject(std::string name);
    friend class Lifecycle;
    friend class SceneRegistry;
    friend class Transform;
    friend class Cloner;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
    // Puts this object and every descendant in the scene `sceneHandle`: a
    // subtree always belongs to the scene of its root.
    void AssignSceneToSubtree(int sceneHandle);
    // Works out the active-in-tree bit of this object and of every descendant
    // whose bit changes with it, from the parent's bit.
    void RefreshActiveInTree();
    void RefreshActiveInTreeUnder(bool parentActiveInTree);
    bool SceneAwake() const;

    Transform* _transform = nullptr;
    ComponentList _components;
    bool _activeSelf = true;
    // activeSelf here and on every ancestor: kept by SetActive and by every
    // change of parent, so that activeInHierarchy walks nothing.
    bool _activeInTree = true;
    bool _inActivationWalk = false;
    int _layer = 0;
    std::string _tag = "Untagged";
    int _sceneHandle = 0;  // the scene whose root list (or whose root's subtree) holds this object
    int _rootSlot = -1;    // position in that root list while this object is a root
};

// The object itself when it is a game object, the object of a component,
// else null: told by the registered type, without a cast.
GameObject* GameObjectOf(Object* object);

} // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component class");
    return static_cast<T*>(AttachComponent(std::unique_ptr<Component>(new T())));
}

template <class T>
T* GameObject::GetOrAddComponent() {
    if (T* existing = GetComponent<T>()) return existing;
    return AddComponent<T>();
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components)
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    GetComponents(found);
    return found;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : _components)
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : _components) {
        if (T* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (int i = 0; i < _transform->childCount(); ++i) {
        _transform->GetChild(i)->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    CollectInChildren(out, includeInactive, false);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (Transform* t = _transform; t; t = t->parent()) {
        GameObject* owner = t->gameObject();
        if (!includeInactive && !owner->activeInHierarchy()) continue;
        if (T* found = owner->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const { return _gameObject ? _gameObject->GetComponent<T>() : nullptr; }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject ? _gameObject->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    SceneRegistry::VisitObjects(includeInactive, [&](GameObject& go) {
        if (found) return false;
        for (const auto& c : go.components()) {
            if (c->IsDestroyed()) continue;
            if (T* t = dynamic_cast<T*>(c.get())) {
                found = t;
                return false;
            }
        }
        return true;
    });
    return found;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    SceneRegistry::VisitObjects(includeInactive, [&](GameObject& go) {
        for (const auto& c : go.components())
            if (!c->IsDestroyed())
                if (T* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return true;
    });
    return found;
}

} // namespace engine
