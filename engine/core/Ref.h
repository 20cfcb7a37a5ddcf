#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/detail/ObjectTable.h"

namespace engine {

// Thrown when code reaches through a Ref whose object is missing or destroyed.
class MissingReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace detail {

// While an object tree is being cloned, handles copied into the clone that
// point into the original tree are redirected to the copy.
class CloneRemap {
public:
    virtual ~CloneRemap() = default;
    virtual bool Remap(ObjectHandle& handle) const = 0;
};

inline thread_local const CloneRemap* t_activeCloneRemap = nullptr;

inline void RemapIfCloning(ObjectHandle& handle) {
    if (t_activeCloneRemap && !handle.IsNull()) t_activeCloneRemap->Remap(handle);
}

} // namespace detail

// The engine object behind a pointer to it or to one of its interfaces; null
// for null and for a pointer to something that is not an engine object.
template <class T>
Object* ObjectOf(T* pointer) {
    if (!pointer) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>)
        return const_cast<Object*>(static_cast<const Object*>(pointer));
    else
        return const_cast<Object*>(dynamic_cast<const Object*>(pointer));
}

// How anything keeps a reference to an engine object beyond the current call.
// A generational handle plus the offset of T inside the object, so a Ref to an
// interface type works and a transform converted in place stays reachable.
// A destroyed object counts as missing: the Ref then tests false.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) { Assign(pointer); }
    Ref(const Ref& other) : _handle(other._handle), _offset(other._offset) { detail::RemapIfCloning(_handle); }
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : _handle(other.handle()) {
        if (U* live = other.Get()) {
            _offset = OffsetOf(static_cast<T*>(live), ObjectOf(live));
        }
        detail::RemapIfCloning(_handle);
    }
    Ref& operator=(const Ref& other) {
        _handle = other._handle;
        _offset = other._offset;
        detail::RemapIfCloning(_handle);
        return *this;
    }
    Ref& operator=(T* pointer) {
        Assign(pointer);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        _handle = {};
        _offset = 0;
        return *this;
    }

    T* Get() const {
        Object* object = ObjectTable::Resolve(_handle);
        if (!object) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(object) + _offset);
    }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* pointer = Get();
        if (!pointer)
            throw MissingReferenceError(_handle.IsNull() ? "The reference has not been assigned."
                                                         : "The object of the reference has been destroyed.");
        return *pointer;
    }
    explicit operator bool() const { return Get() != nullptr; }
    // Never assigned (or assigned null), as opposed to pointing at a destroyed object.
    bool IsNull() const { return _handle.IsNull(); }
    ObjectHandle handle() const { return _handle; }

    friend bool operator==(const Ref& a, const Ref& b) { return a._handle == b._handle; }
    // A missing object compares equal to null.
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    static int32_t OffsetOf(const T* pointer, const Object* object) {
        return static_cast<int32_t>(reinterpret_cast<const char*>(pointer) - reinterpret_cast<const char*>(object));
    }
    void Assign(T* pointer) {
        Object* object = ObjectOf(pointer);
        if (!object) {
            _handle = {};
            _offset = 0;
            return;
        }
        _handle = object->handle();
        _offset = OffsetOf(pointer, object);
    }

    ObjectHandle _handle;
    int32_t _offset = 0;
};

// Downcast of a Ref: null when the object is missing or of another class.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
    U* live = ref.Get();
    return Ref<T>(live ? dynamic_cast<T*>(live) : nullptr);
}

} // namespace engine

template <>
struct std::hash<engine::ObjectHandle> {
    size_t operator()(const engine::ObjectHandle& h) const noexcept {
        return std::hash<uint64_t>{}((uint64_t(h.index) << 32) | h.generation);
    }
};

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<engine::ObjectHandle>{}(r.handle()); }
};
