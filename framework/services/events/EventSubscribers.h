#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"

namespace Kivo {

// The subscriptions of one event type, in subscription order. A publish walks
// a dense array of calls (a thunk and what it needs to reach its target);
// each subscription's delegate is kept beside it at the same index, for
// telling subscriptions apart when unsubscribing (and, for a delegate that is
// not a plain member binding, for calling).
//
// Walk rules, as for every dispatch list: a walk covers the entries present
// when it starts; an entry removed meanwhile is skipped (its thunk is
// cleared) and dropped once the outermost walk ends; an entry added takes part
// from the next walk. A throwing callback ends the walk and reaches the
// caller; the list stays consistent.
template <class Event>
class EventSubscribers {
public:
    using Callback = engine::Delegate<void(Event&)>;

    // A member function bound to its object: called straight from the walk.
    // Bound to an engine object, it is skipped once that object is dead.
    template <class C>
    void AddMember(C* target, void (C::*method)(Event&)) {
        auto identity = std::make_unique<Callback>(Callback::Bind(target, method));
        if (!target) {
            // The delegate's own rules for a null target.
            const Call call = CallOf(*identity);
            Append(call, std::move(identity));
            return;
        }
        Call call;
        call.target = target;
        static_assert(sizeof(method) <= sizeof(call.member), "a member function pointer fits the call");
        std::memcpy(call.member, &method, sizeof(method));
        if constexpr (std::is_base_of_v<engine::Object, C>) {
            call.owner = target->handle();
            call.thunk = &CallLiveMember<C>;
        } else {
            call.thunk = &CallMember<C>;
        }
        Append(call, std::move(identity));
    }

    // Any other delegate: called through the delegate itself.
    void Add(Callback callback) {
        auto identity = std::make_unique<Callback>(std::move(callback));
        const Call call = CallOf(*identity);
        Append(call, std::move(identity));
    }

    // Removes the earliest live subscription equal to `callback`; false when none is.
    bool Remove(const Callback& callback) {
        for (size_t i = 0; i < _calls.size(); ++i) {
            if (!_calls[i].thunk || !(*_identities[i] == callback)) continue;
            --_live;
            if (_walks > 0) {
                _calls[i].thunk = nullptr;
                _hasRemoved = true;
            } else {
                _calls.erase(_calls.begin() + static_cast<std::ptrdiff_t>(i));
                _identities.erase(_identities.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return true;
        }
        return false;
    }

    size_t Count() const { return _live; }

    void Invoke(Event& event) {
        WalkScope scope(*this);
        const size_t count = _calls.size();
        for (size_t i = 0; i < count; ++i) {
            // Indexed each time: a callback that subscribes may move the array.
            const Call& call = _calls[i];
            if (call.thunk) call.thunk(call, event);
        }
    }

private:
    struct Call;
    // Reads what it needs from the call before calling out, so the call may
    // move meanwhile.
    using Thunk = void (*)(const Call&, Event&);

    struct Call {
        Thunk thunk = nullptr;  // null: removed during a walk
        void* target = nullptr;
        unsigned char member[2 * sizeof(void*)] = {};
        engine::ObjectHandle owner;
    };

    class WalkScope {
    public:
        explicit WalkScope(EventSubscribers& list) : _list(list) { ++_list._walks; }
        ~WalkScope() {
            if (--_list._walks == 0 && _list._hasRemoved) _list.DropRemoved();
        }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

    private:
        EventSubscribers& _list;
    };

    template <class C>
    static void CallMember(const Call& call, Event& event) {
        void (C::*method)(Event&);
        std::memcpy(&method, call.member, sizeof(method));
        (static_cast<C*>(call.target)->*method)(event);
    }
    template <class C>
    static void CallLiveMember(const Call& call, Event& event) {
        if (engine::Object::FromHandle(call.owner)) CallMember<C>(call, event);
    }
    static void CallDelegate(const Call& call, Event& event) { (*static_cast<const Callback*>(call.target))(event); }

    // A call through the delegate, which stays where it is on the heap.
    static Call CallOf(Callback& callback) {
        Call call;
        call.target = &callback;
        call.thunk = &CallDelegate;
        return call;
    }

    void Append(const Call& call, std::unique_ptr<Callback> identity) {
        _identities.push_back(std::move(identity));
        _calls.push_back(call);
        ++_live;
    }

    void DropRemoved() {
        size_t kept = 0;
        for (size_t i = 0; i < _calls.size(); ++i) {
            if (!_calls[i].thunk) continue;
            if (kept != i) {
                _calls[kept] = _calls[i];
                _identities[kept] = std::move(_identities[i]);
            }
            ++kept;
        }
        _calls.resize(kept);
        _identities.resize(kept);
        _hasRemoved = false;
    }

    std::vector<Call> _calls;
    std::vector<std::unique_ptr<Callback>> _identities;
    size_t _live = 0;
    int _walks = 0;
    bool _hasRemoved = false;
};

} // namespace Kivo
