#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/detail/ObjectTable.h"

namespace engine {

template <class Sig>
class Delegate;

// A callback that can be compared: bound as (object, member function) or
// under an explicit key. Bound to an engine object it holds the object's
// handle and skips a dead target. A plain callable with no key equals only
// copies of itself.
template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // A member function is called through a plain function pointer that
    // reads the target and the member back from the delegate: one indirect
    // call, no std::function.
    template <class T>
    static Delegate Bind(T* target, R (T::*member)(A...)) {
        Delegate d;
        d.SetIdentity(target, &member, sizeof(member));
        d._thunk = &CallMember<T, R (T::*)(A...)>;
        return d;
    }
    template <class T>
    static Delegate Bind(const T* target, R (T::*member)(A...) const) {
        Delegate d;
        d.SetIdentity(target, &member, sizeof(member));
        d._thunk = &CallMember<const T, R (T::*)(A...) const>;
        return d;
    }
    // A callable identified by a key of the caller's choosing.
    static Delegate Keyed(std::string key, std::function<R(A...)> call) {
        Delegate d;
        d._call = std::move(call);
        d._key = std::move(key);
        d._kind = Kind::Keyed;
        return d;
    }
    // A callable that belongs to an engine object: skipped once it is dead.
    static Delegate Owned(const Object* owner, std::string key, std::function<R(A...)> call) {
        Delegate d = Keyed(std::move(key), std::move(call));
        if (owner) {
            d._owner = owner->handle();
            d._hasOwner = true;
        }
        return d;
    }
    // An anonymous callable: equal only to its own copies.
    static Delegate From(std::function<R(A...)> call) {
        Delegate d;
        d._call = std::move(call);
        static uint64_t nextId = 0;
        d._key = std::to_string(++nextId);
        d._kind = Kind::Anonymous;
        return d;
    }

    explicit operator bool() const { return !IsEmpty() && IsTargetAlive(); }
    bool IsEmpty() const { return !_thunk && !_call; }
    bool IsTargetAlive() const { return !_hasOwner || ObjectTable::Resolve(_owner) != nullptr; }

    // Calls the target; a dead target is skipped (a default result).
    R operator()(A... args) const {
        if (IsEmpty() || !IsTargetAlive()) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R();
        }
        if (_thunk) return _thunk(*this, std::forward<A>(args)...);
        return _call(std::forward<A>(args)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a._kind != b._kind) return false;
        switch (a._kind) {
            case Kind::Empty:
                return true;
            case Kind::Member:
                return a._target == b._target && a._memberSize == b._memberSize &&
                       std::memcmp(a._member, b._member, a._memberSize) == 0;
            case Kind::Keyed:
            case Kind::Anonymous:
                return a._key == b._key && a._owner == b._owner;
        }
        return false;
    }

private:
    enum class Kind { Empty, Member, Keyed, Anonymous };

    template <class T, class Member>
    static R CallMember(const Delegate& d, A... args) {
        static_assert(sizeof(Member) <= sizeof(d._member), "a member function pointer fits the identity bytes");
        Member member;
        std::memcpy(&member, d._member, sizeof(Member));
        T* target = static_cast<T*>(const_cast<void*>(d._target));
        return (target->*member)(std::forward<A>(args)...);
    }

    template <class T>
    void SetIdentity(const T* target, const void* member, size_t size) {
        _kind = Kind::Member;
        _target = static_cast<const void*>(target);
        _memberSize = size <= sizeof(_member) ? size : sizeof(_member);
        std::memcpy(_member, member, _memberSize);
        if constexpr (std::is_base_of_v<Object, T>) {
            if (target) {
                _owner = target->handle();
                _hasOwner = true;
            }
        }
    }

    R (*_thunk)(const Delegate&, A...) = nullptr;  // set for a bound member function
    std::function<R(A...)> _call;                  // every other callable
    Kind _kind = Kind::Empty;
    const void* _target = nullptr;
    unsigned char _member[2 * sizeof(void*)] = {};
    size_t _memberSize = 0;
    std::string _key;
    ObjectHandle _owner;
    bool _hasOwner = false;
};

} // namespace engine
