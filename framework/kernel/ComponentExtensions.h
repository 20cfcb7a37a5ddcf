#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace Kivo {

// A lazy sequence of the components of a snapshot that are a T (a class or
// an interface), in snapshot order: each element is tested as the caller
// iterates; components that died meanwhile are skipped.
template <class T>
class ComponentSequence {
public:
    explicit ComponentSequence(std::vector<engine::Ref<engine::Component>> snapshot) : _snapshot(std::move(snapshot)) {}

    class Iterator {
    public:
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(const std::vector<engine::Ref<engine::Component>>* items, std::size_t index) : _items(items), _index(index) {
            SkipToMatch();
        }
        T* operator*() const { return _current; }
        Iterator& operator++() {
            ++_index;
            SkipToMatch();
            return *this;
        }
        Iterator operator++(int) {
            Iterator copy = *this;
            ++*this;
            return copy;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a._index == b._index; }

    private:
        void SkipToMatch() {
            _current = nullptr;
            if (!_items) return;
            for (; _index < _items->size(); ++_index)
                if (engine::Component* c = (*_items)[_index].Get())
                    if ((_current = dynamic_cast<T*>(c))) return;
        }
        const std::vector<engine::Ref<engine::Component>>* _items = nullptr;
        std::size_t _index = 0;
        T* _current = nullptr;
    };

    Iterator begin() const { return Iterator(&_snapshot, 0); }
    Iterator end() const { return Iterator(&_snapshot, _snapshot.size()); }

private:
    std::vector<engine::Ref<engine::Component>> _snapshot;
};

// Small operations on scene objects and components: get-or-add, child
// creation and loading, child destruction, activation, ancestry, and lookups
// by class or interface.
class ComponentExtensions {
public:
    // The first T on the object, or a new T added to it.
    template <class T>
    static T* GetOrAdd(engine::GameObject* gameObject) {
        if (!gameObject) return nullptr;
        if (T* existing = gameObject->GetComponent<T>()) return existing;
        return gameObject->AddComponent<T>();
    }
    template <class T>
    static T* GetOrAdd(engine::Component* component) {
        return component ? GetOrAdd<T>(component->gameObject()) : nullptr;
    }
    template <class T>
    static T* GetOrAdd(engine::Transform* transform) {
        return transform ? GetOrAdd<T>(transform->gameObject()) : nullptr;
    }

    // Puts the child under the parent; returns the parent.
    static engine::GameObject* AddChild(engine::GameObject* parent, engine::GameObject* child,
                                        bool worldPositionStays = false);
    // A new active object carrying new components of the given classes,
    // attached under the parent keeping its world placement (at the scene
    // root without a parent).
    static engine::GameObject* AddChild(engine::GameObject* parent, std::string_view name,
                                        std::initializer_list<const engine::TypeInfo*> types);
    static engine::GameObject* AddChild(engine::GameObject* parent, std::string_view name,
                                        const std::vector<const engine::TypeInfo*>& types);
    static engine::GameObject* AddChild(engine::GameObject* parent, std::initializer_list<const engine::TypeInfo*> types);
    template <class T>
    static T* AddChild(engine::GameObject* parent, std::string_view name) {
        engine::GameObject* child = AddChild(parent, name, {&T::StaticType()});
        return child->GetComponent<T>();
    }
    template <class T>
    static T* AddChild(engine::GameObject* parent) {
        return AddChild<T>(parent, T::StaticType().shortName);
    }

    // A copy of the scene-object template stored under the resource path,
    // attached under the parent keeping its world placement (at the scene
    // root without a parent). Null, and nothing made, when the path names no
    // template.
    static engine::GameObject* LoadChild(engine::GameObject* parent, std::string_view resourcePath);
    static engine::GameObject* LoadChild(engine::Transform* parent, std::string_view resourcePath);

    // While the object has children, destroys child 0 at once.
    static void DestroyAllChildrenImmediately(engine::GameObject* gameObject);
    static void DestroyAllChildrenImmediately(engine::Transform* transform);

    static void Deactivate(engine::Component* component);
    static void Activate(engine::Component* component);

    // Whether `parent` is one of obj's ancestors (obj itself is not compared).
    static bool IsParentedBy(const engine::GameObject* obj, const engine::GameObject* parent);

    // Lookups by class or interface. The single-answer forms refill the one
    // shared component list, so they allocate nothing in steady state.
    template <class T>
    static T* GetComponentOrInterface(engine::GameObject* gameObject) {
        for (const engine::Ref<engine::Component>& ref : FillCache(gameObject))
            if (T* t = dynamic_cast<T*>(ref.Get())) return t;
        return nullptr;
    }
    template <class T>
    static T* GetComponentOrInterface(engine::Component* component) {
        return component ? GetComponentOrInterface<T>(component->gameObject()) : nullptr;
    }
    template <class T>
    static bool HasComponentOrInterface(engine::GameObject* gameObject) {
        return GetComponentOrInterface<T>(gameObject) != nullptr;
    }
    template <class T>
    static bool HasComponentOrInterface(engine::Component* component) {
        return GetComponentOrInterface<T>(component) != nullptr;
    }
    template <class T>
    static ComponentSequence<T> GetAllComponentsOrInterfaces(engine::GameObject* gameObject) {
        return ComponentSequence<T>(Snapshot(gameObject, false));
    }
    template <class T>
    static ComponentSequence<T> GetAllComponentsOrInterfaces(engine::Component* component) {
        return GetAllComponentsOrInterfaces<T>(component ? component->gameObject() : nullptr);
    }
    template <class T>
    static ComponentSequence<T> GetAllComponentsOrInterfacesInChildren(engine::GameObject* gameObject) {
        return ComponentSequence<T>(Snapshot(gameObject, true));
    }
    template <class T>
    static ComponentSequence<T> GetAllComponentsOrInterfacesInChildren(engine::Component* component) {
        return GetAllComponentsOrInterfacesInChildren<T>(component ? component->gameObject() : nullptr);
    }

    // The shared list of the last single-answer lookup.
    static const std::vector<engine::Ref<engine::Component>>& componentCache();

private:
    static const std::vector<engine::Ref<engine::Component>>& FillCache(engine::GameObject* gameObject);
    static std::vector<engine::Ref<engine::Component>> Snapshot(engine::GameObject* gameObject, bool withChildren);
};

} // namespace Kivo
