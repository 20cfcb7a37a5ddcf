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

    template <class T>
    static Delegate Bind(T* target, R (T::*member)(A...)) {
        Delegate d;
        d._call = [target, member](A... args) -> R { return (target->*member)(std::forward<A>(args)...); };
        d.SetIdentity(target, &member, sizeof(member));
        return d;
    }
    template <class T>
    static Delegate Bind(const T* target, R (T::*member)(A...) const) {
        Delegate d;
        d._call = [target, member](A... args) -> R { return (target->*member)(std::forward<A>(args)...); };
        d.SetIdentity(target, &member, sizeof(member));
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

    explicit operator bool() const { return static_cast<bool>(_call) && IsTargetAlive(); }
    bool IsEmpty() const { return !_call; }
    bool IsTargetAlive() const { return !_hasOwner || ObjectTable::Resolve(_owner) != nullptr; }

    // Calls the target; a dead target is skipped (a default result).
    R operator()(A... args) const {
        if (!_call || !IsTargetAlive()) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R();
        }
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

    std::function<R(A...)> _call;
    Kind _kind = Kind::Empty;
    const void* _target = nullptr;
    unsigned char _member[2 * sizeof(void*)] = {};
    size_t _memberSize = 0;
    std::string _key;
    ObjectHandle _owner;
    bool _hasOwner = false;
};

} // namespace engine
