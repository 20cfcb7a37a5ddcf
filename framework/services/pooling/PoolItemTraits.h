#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/text/Format.h"

// What the object pool needs to know about the items it holds: whether an item
// is missing, its text form, how to destroy it, and the short name of its type.
// Engine objects are held as Ref<T>; a destroyed engine object (or one marked
// for destruction) counts as missing, as does a null pointer or handle.
namespace Kivo::PoolItemTraits {

template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<engine::Ref<U>> : std::true_type {
    using Element = U;
};

template <class T>
struct IsSmartPointer : std::false_type {};
template <class U>
struct IsSmartPointer<std::shared_ptr<U>> : std::true_type {};
template <class U, class D>
struct IsSmartPointer<std::unique_ptr<U, D>> : std::true_type {};

// The engine object behind an item; null for items that are not engine objects
// and for dead references.
template <class T>
engine::Object* ObjectOf(const T& item) {
    if constexpr (IsRef<T>::value) {
        return engine::ObjectOf(item.Get());
    } else if constexpr (std::is_pointer_v<T>) {
        using U = std::remove_cv_t<std::remove_pointer_t<T>>;
        if constexpr (std::is_base_of_v<engine::Object, U> || std::is_polymorphic_v<U>)
            return engine::ObjectOf(const_cast<U*>(item));
        else
            return nullptr;
    } else {
        return nullptr;
    }
}

// No item at all: a null pointer or a never-set handle.
template <class T>
bool IsNull(const T& item) {
    if constexpr (IsRef<T>::value)
        return item.IsNull();
    else if constexpr (std::is_pointer_v<T> || IsSmartPointer<T>::value)
        return item == nullptr;
    else if constexpr (std::is_constructible_v<bool, const T&> && !std::is_arithmetic_v<T> && !std::is_enum_v<T>)
        return !static_cast<bool>(item);
    else
        return false;
}

inline bool IsDying(const engine::Object* object) {
    return object == nullptr || object->IsDestroyed() || object->IsMarkedForDestroy();
}

// No item, or an engine object that is destroyed or on its way out.
template <class T>
bool IsMissing(const T& item) {
    if (IsNull(item)) return true;
    if constexpr (IsRef<T>::value) {
        return IsDying(ObjectOf(item));
    } else if constexpr (std::is_pointer_v<T>) {
        engine::Object* object = ObjectOf(item);
        return object != nullptr && IsDying(object);
    } else {
        return false;
    }
}

// The scene object to destroy for an item: the object itself, or a
// component's owner. Other items are never destroyed.
template <class T>
void DestroySceneObject(const T& item) {
    engine::Object* object = ObjectOf(item);
    if (!object || IsDying(object)) return;
    if (auto* go = dynamic_cast<engine::GameObject*>(object)) {
        engine::Object::Destroy(go);
    } else if (auto* component = dynamic_cast<engine::Component*>(object)) {
        if (component->gameObject()) engine::Object::Destroy(component->gameObject());
    }
}

// The item's text form: "name (Type)" for engine objects, the invariant text
// for numbers, the text itself for strings, empty otherwise (and for none).
template <class T>
std::string Text(const T& item) {
    if (engine::Object* object = ObjectOf(item)) return object->ToString();
    if constexpr (std::is_arithmetic_v<T>) {
        return engine::ToText(item);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(item));
    } else {
        return std::string();
    }
}

inline std::string ShortNameOf(const std::type_info& type) {
    if (const engine::TypeInfo* info = engine::TypeRegistry::Find(std::type_index(type))) return info->shortName;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Drop the namespaces, but not those inside template arguments.
    const size_t bracket = name.find('<');
    const size_t cut = name.rfind("::", bracket);
    if (cut != std::string::npos) name.erase(0, cut + 2);
    return name;
}

// The short name of the pooled type; for references and pointers, of the
// class they point at.
template <class T>
std::string TypeName() {
    if constexpr (IsRef<T>::value)
        return ShortNameOf(typeid(typename IsRef<T>::Element));
    else if constexpr (std::is_pointer_v<T>)
        return ShortNameOf(typeid(std::remove_cv_t<std::remove_pointer_t<T>>));
    else
        return ShortNameOf(typeid(T));
}

} // namespace Kivo::PoolItemTraits
