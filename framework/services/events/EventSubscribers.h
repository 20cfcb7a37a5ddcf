#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"

namespace Kivo {

// The subscriptions of one event type, in subscription order. A publish walks
// a dense array of calls (a thunk and its target); each subscription's cold
// data sits beside it at the same index: its delegate, for telling
// subscriptions apart when unsubscribing (and, for a delegate that is not a
// plain member binding, for calling), and the handle of the engine object it
// is bound to, if any.
//
// A thunk delivers from its index on and returns where it stopped. A member
// function's thunk goes on through the entries after it that have the same
// thunk (the same class, and for a member given at compile time the same
// member: the common case of many objects of one kind), so a run of them
// costs the walk one indirect call, and a member given at compile time is
// called directly. A run stops wherever the walk rules need the walk itself:
// at a different thunk, at a removed entry, and when objects died.
//
// Walk rules, as for every dispatch list: a walk covers the entries present
// when it starts; an entry removed meanwhile is skipped (its thunk is
// cleared) and dropped once the outermost walk ends; an entry added takes part
// from the next walk. A throwing callback ends the walk and reaches the
// caller; the list stays consistent.
//
// A subscription bound to an engine object is skipped once that object is
// dead. The walk does not resolve every owner on every call: the owners are
// checked again only when the engine's count of dead objects moved since the
// last check, which is looked at before each call (any callback may destroy
// objects). A dead owner's call is switched to a thunk that does nothing;
// the subscription itself stays until it is taken out.
template <class Event>
class EventSubscribers {
public:
    using Callback = engine::Delegate<void(Event&)>;

    // A member function bound to its object: called straight from the walk.
    template <class C>
    void AddMember(C* target, void (C::*method)(Event&)) {
        Call call;
        static_assert(sizeof(method) <= sizeof(call.member), "a member function pointer fits the call");
        std::memcpy(call.member, &method, sizeof(method));
        call.thunk = &CallMemberRun<C>;
        AddTargeted(target, Callback::Bind(target, method), call);
    }

    // The member function known at compile time: the walk's one indirect
    // call lands in a thunk that calls the member directly. Same identity as
    // the run-time form, so either form's Remove takes it out.
    template <auto Method, class C>
    void AddBound(C* target) {
        Call call;
        call.thunk = &CallBoundRun<C, Method>;
        AddTargeted(target, Callback::Bind(target, Method), call);
    }

    // Any other delegate: called through the delegate itself.
    void Add(Callback callback) {
        auto identity = std::make_unique<Callback>(std::move(callback));
        const Call call = CallOf(*identity);
        Append(call, std::move(identity), {});
    }

    // Removes the earliest live subscription equal to `callback`; false when none is.
    bool Remove(const Callback& callback) {
        for (size_t i = 0; i < _calls.size(); ++i) {
            if (!_calls[i].thunk || !(*_cold[i].identity == callback)) continue;
            --_live;
            if (_walks > 0) {
                _calls[i].thunk = nullptr;
                _hasRemoved = true;
            } else {
                if (!_cold[i].owner.IsNull()) --_owned;
                _calls.erase(_calls.begin() + static_cast<std::ptrdiff_t>(i));
                _cold.erase(_cold.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return true;
        }
        return false;
    }

    size_t Count() const { return _live; }

    void Invoke(Event& event) {
        WalkScope scope(*this);
        const size_t count = _calls.size();
        // Only a list with owned subscriptions watches for deaths; one added
        // by a callback is past `count` and not walked now.
        const bool watchOwners = _owned > 0;
        if (watchOwners && _unseenOwners > 0) CheckOwners();
        for (size_t i = 0; i < count;) {
            if (watchOwners && DeathsSinceCheck()) CheckOwners();
            // Indexed each time: a callback that subscribes may move the array.
            const Thunk thunk = _calls[i].thunk;
            i = thunk ? thunk(*this, i, count, event) : i + 1;
        }
    }

private:
    // Delivers from entry `i` (live, before `end`) on; returns the index to
    // go on from. Reads what it needs from an entry before calling out, as a
    // callback that subscribes may move the arrays.
    using Thunk = size_t (*)(EventSubscribers& list, size_t i, size_t end, Event& event);

    // What a publish reads, and nothing more.
    struct Call {
        Thunk thunk = nullptr;  // null: removed during a walk
        void* target = nullptr;
        unsigned char member[2 * sizeof(void*)] = {};  // a member function given at run time
    };

    // What a publish does not read, at the same index as its call.
    struct Cold {
        std::unique_ptr<Callback> identity;
        engine::ObjectHandle owner;  // null: bound to no engine object
        Thunk liveThunk = nullptr;   // the call's thunk while the owner lives
        // Seen alive by a check: from then on, an owner that does not resolve
        // is dead for good. One never seen alive (its handle reserved by a
        // clone in progress) is looked at again at the start of every publish.
        bool seenAlive = false;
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
    static engine::ObjectHandle OwnerOf(const C* target) {
        if constexpr (std::is_base_of_v<engine::Object, C>)
            return target->handle();
        else
            return {};
    }

    // Delivers entry `i` and the entries after it that have the same thunk,
    // up to where the walk must take over again.
    template <Thunk Self, class Deliver>
    static size_t RunFrom(EventSubscribers& list, size_t i, size_t end, Deliver deliver) {
        const bool watchOwners = list._owned > 0;
        do {
            deliver(list._calls[i]);
            ++i;
        } while (i < end && !(watchOwners && list.DeathsSinceCheck()) && list._calls[i].thunk == Self);
        return i;
    }
    template <class C>
    static size_t CallMemberRun(EventSubscribers& list, size_t i, size_t end, Event& event) {
        return RunFrom<&CallMemberRun<C>>(list, i, end, [&event](const Call& call) {
            void (C::*method)(Event&);
            std::memcpy(&method, call.member, sizeof(method));
            (static_cast<C*>(call.target)->*method)(event);
        });
    }
    template <class C, auto Method>
    static size_t CallBoundRun(EventSubscribers& list, size_t i, size_t end, Event& event) {
        return RunFrom<&CallBoundRun<C, Method>>(
            list, i, end, [&event](const Call& call) { (static_cast<C*>(call.target)->*Method)(event); });
    }
    static size_t CallDelegate(EventSubscribers& list, size_t i, size_t, Event& event) {
        (*static_cast<const Callback*>(list._calls[i].target))(event);
        return i + 1;
    }
    static size_t SkipDeadOwner(EventSubscribers&, size_t i, size_t, Event&) { return i + 1; }

    // A call through the delegate, which stays where it is on the heap.
    static Call CallOf(Callback& callback) {
        Call call;
        call.target = &callback;
        call.thunk = &CallDelegate;
        return call;
    }

    // A member call on `target`, identified by `identity`.
    template <class C>
    void AddTargeted(C* target, Callback identity, Call call) {
        auto held = std::make_unique<Callback>(std::move(identity));
        if (!target) {
            // The delegate's own rules for a null target.
            const Call viaDelegate = CallOf(*held);
            Append(viaDelegate, std::move(held), {});
            return;
        }
        call.target = target;
        Append(call, std::move(held), OwnerOf(target));
    }

    void Append(Call call, std::unique_ptr<Callback> identity, engine::ObjectHandle owner) {
        Cold cold{std::move(identity), owner, call.thunk, false};
        if (!owner.IsNull()) {
            // Checked now; the list's next check covers it with the rest.
            cold.seenAlive = engine::Object::FromHandle(owner) != nullptr;
            if (!cold.seenAlive) {
                call.thunk = &SkipDeadOwner;
                ++_unseenOwners;
            }
            if (_owned++ == 0) _checkedAt = engine::Object::DeathCount();
        }
        _cold.push_back(std::move(cold));
        _calls.push_back(call);
        ++_live;
    }

    bool DeathsSinceCheck() const { return _checkedAt != engine::Object::DeathCount(); }

    // Switches every owned call to its live thunk or to the skip, as its
    // owner resolves now. Removed calls stay removed. Kept out of line, as
    // the rare path of a walk.
    [[gnu::noinline]] void CheckOwners() {
        _checkedAt = engine::Object::DeathCount();
        _unseenOwners = 0;
        for (size_t i = 0; i < _calls.size(); ++i) {
            Cold& cold = _cold[i];
            Call& call = _calls[i];
            if (cold.owner.IsNull() || !call.thunk) continue;
            if (cold.seenAlive && call.thunk == &SkipDeadOwner) continue;  // dead for good
            if (engine::Object::FromHandle(cold.owner)) {
                call.thunk = cold.liveThunk;
                cold.seenAlive = true;
            } else {
                call.thunk = &SkipDeadOwner;
                if (!cold.seenAlive) ++_unseenOwners;
            }
        }
    }

    [[gnu::noinline]] void DropRemoved() {
        size_t kept = 0;
        _owned = 0;
        for (size_t i = 0; i < _calls.size(); ++i) {
            if (!_calls[i].thunk) continue;
            if (kept != i) {
                _calls[kept] = _calls[i];
                _cold[kept] = std::move(_cold[i]);
            }
            if (!_cold[kept].owner.IsNull()) ++_owned;
            ++kept;
        }
        _calls.resize(kept);
        _cold.resize(kept);
        _hasRemoved = false;
    }

    std::vector<Call> _calls;
    std::vector<Cold> _cold;
    size_t _live = 0;
    size_t _owned = 0;         // calls bound to an engine object
    size_t _unseenOwners = 0;  // of those, owners not seen alive yet (as of the last check)
    uint64_t _checkedAt = 0;   // the release count the owners were last checked at
    int _walks = 0;
    bool _hasRemoved = false;
};

} // namespace Kivo
