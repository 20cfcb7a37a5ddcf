#include "engine/core/detail/Lifecycle.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/detail/RoutineScheduler.h"
#include "engine/core/detail/ScratchStack.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Calls one lifecycle callback; an exception is logged and does not stop the
// engine or the other components.
template <class F>
void Guarded(const Component* component, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Console::LogException(error, component);
    } catch (...) {
        Console::LogException(std::string_view("unknown exception"), component);
    }
}

// Components wake and start in (execution order, creation order). Both go
// into one key, worked out once per component rather than per comparison
// (the order sits behind a virtual call).
std::uint64_t WakeKey(const Component* component) {
    const auto order = static_cast<std::uint32_t>(component->GetType().executionOrder) ^ 0x8000'0000u;
    return (std::uint64_t{order} << 32) | static_cast<std::uint32_t>(component->GetInstanceID());
}

struct KeyedComponent {
    std::uint64_t key;
    Component* component;
};

// The behaviour a component is, or null. Reads the flag Behaviour's
// constructors set: the lifecycle asks this of every component it walks.
Behaviour* AsBehaviour(Component* component) {
    return component && Lifecycle::IsBehaviour(*component) ? static_cast<Behaviour*>(component) : nullptr;
}

enum ListId { kUpdate = 0, kFixed = 1, kLate = 2 };

// One behaviour on a dispatch list, with whether it has started in the same
// word: the walk skips a behaviour that waits for its Start without reading
// it, so the only object it touches is the one it calls.
class DispatchEntry {
public:
    DispatchEntry() = default;
    explicit DispatchEntry(Behaviour* b)
        : _bits(reinterpret_cast<std::uintptr_t>(b) | (b->HasStarted() ? 0 : kWaiting)) {}

    Behaviour* behaviour() const { return reinterpret_cast<Behaviour*>(_bits & ~kWaiting); }
    // Listed and started: the walk calls it.
    Behaviour* Callable() const { return _bits & kWaiting ? nullptr : reinterpret_cast<Behaviour*>(_bits); }
    void MarkStarted() { _bits &= ~kWaiting; }

private:
    static constexpr std::uintptr_t kWaiting = 1;  // behaviours are aligned, so the low bit is free
    std::uintptr_t _bits = 0;
};

// A per-frame dispatch list: buckets by execution order, walked over a fixed
// length; entries removed meanwhile are skipped, entries added take part
// from the next walk. A removal only clears its entry; a bucket is closed up
// (in one pass, keeping the order) before a walk once its holes reach an
// eighth of it, so destroying many behaviours stays linear and a single
// removal never costs a pass over a long list.
class DispatchList {
public:
    explicit DispatchList(int list) : _list(list) {}

    void Add(Behaviour* b) {
        int* slot = Lifecycle::DispatchSlot(b, _list);
        if (_walking > 0) {
            _pending.push_back(b);
            *slot = kPendingSlot;
            return;
        }
        Insert(b);
    }

    void Remove(Behaviour* b) {
        int* slot = Lifecycle::DispatchSlot(b, _list);
        if (*slot == kPendingSlot) {
            for (auto& p : _pending)
                if (p == b) p = nullptr;
        } else if (Bucket* bucket = BucketHolding(b)) {
            bucket->items[static_cast<size_t>(*slot)] = DispatchEntry();
            ++bucket->holes;
        }
        *slot = kNoSlot;
    }

    // The behaviour's Start ran: from now on the walk calls it. One added
    // during a walk reads this when it is inserted.
    void MarkStarted(Behaviour* b) {
        if (Bucket* bucket = BucketHolding(b))
            bucket->items[static_cast<size_t>(*Lifecycle::DispatchSlot(b, _list))].MarkStarted();
    }

    template <class F>
    void Walk(F&& call) {
        if (_walking == 0) Tidy();
        ++_walking;
        const size_t bucketCount = _buckets.size();
        for (size_t i = 0; i < bucketCount; ++i) {
            // Entries added meanwhile wait in _pending, so the bucket's
            // storage stays where it is for the whole walk.
            const DispatchEntry* entries = _buckets[i].items.data();
            const size_t count = _buckets[i].items.size();
            for (size_t j = 0; j < count; ++j) {
                // The behaviours may lie apart on the heap: fetch the one a
                // few steps ahead while this one runs.
                if (j + kPrefetchAhead < count) __builtin_prefetch(entries[j + kPrefetchAhead].behaviour());
                if (Behaviour* b = entries[j].Callable()) call(b);
            }
        }
        --_walking;
        if (_walking == 0) Tidy();
    }

    size_t Size() const {
        size_t n = 0;
        for (const auto& bucket : _buckets) n += bucket.items.size() - bucket.holes;
        return n;
    }

    void Clear() {
        _buckets.clear();
        _pending.clear();
        _walking = 0;
    }

private:
    static constexpr size_t kPrefetchAhead = 16;
    static constexpr int kNoSlot = -1;
    static constexpr int kPendingSlot = -2;

    struct Bucket {
        int order = 0;
        std::vector<DispatchEntry> items;
        size_t holes = 0;
    };

    Bucket* FindBucket(int order) {
        auto it = std::lower_bound(_buckets.begin(), _buckets.end(), order,
                                   [](const Bucket& bucket, int o) { return bucket.order < o; });
        return it != _buckets.end() && it->order == order ? &*it : nullptr;
    }

    // The bucket whose entry at the behaviour's slot is the behaviour, if any.
    Bucket* BucketHolding(Behaviour* b) {
        const int slot = *Lifecycle::DispatchSlot(b, _list);
        if (slot < 0) return nullptr;
        Bucket* bucket = FindBucket(b->GetType().executionOrder);
        if (!bucket || slot >= static_cast<int>(bucket->items.size())) return nullptr;
        return bucket->items[static_cast<size_t>(slot)].behaviour() == b ? bucket : nullptr;
    }

    void Insert(Behaviour* b) {
        const int order = b->GetType().executionOrder;
        auto it = std::lower_bound(_buckets.begin(), _buckets.end(), order,
                                   [](const Bucket& bucket, int o) { return bucket.order < o; });
        if (it == _buckets.end() || it->order != order) it = _buckets.insert(it, Bucket{order, {}, 0});
        *Lifecycle::DispatchSlot(b, _list) = static_cast<int>(it->items.size());
        it->items.emplace_back(b);
    }

    // Closes the holes of one bucket; only entries that move touch their behaviour.
    void Compact(Bucket& bucket) {
        size_t out = 0;
        for (size_t in = 0; in < bucket.items.size(); ++in) {
            Behaviour* b = bucket.items[in].behaviour();
            if (!b) continue;
            if (in != out) {
                *Lifecycle::DispatchSlot(b, _list) = static_cast<int>(out);
                bucket.items[out] = bucket.items[in];
            }
            ++out;
        }
        bucket.items.resize(out);
        bucket.holes = 0;
    }

    void Tidy() {
        for (auto& bucket : _buckets)
            if (bucket.holes > 0 && bucket.holes * 8 >= bucket.items.size()) Compact(bucket);
        if (!_pending.empty()) {
            _pendingScratch.swap(_pending);
            for (Behaviour* b : _pendingScratch)
                if (b) Insert(b);
            _pendingScratch.clear();
        }
    }

    int _list;
    std::vector<Bucket> _buckets;
    std::vector<Behaviour*> _pending;
    std::vector<Behaviour*> _pendingScratch;
    int _walking = 0;
};

struct State {
    DispatchList update{kUpdate};
    DispatchList fixedUpdate{kFixed};
    DispatchList lateUpdate{kLate};
    std::vector<Ref<Behaviour>> startPending;
    std::vector<Ref<Behaviour>> startScratch;
    int batchDepth = 0;
    std::vector<Ref<Component>> batch;
    std::vector<Component*> walkScratch;
};

State& S() {
    static State state;
    return state;
}

const RuntimeResetRegistrar kReset{[] { Lifecycle::Reset(); }};

struct Scratch {
    ScratchStack<Component*> components;
    ScratchStack<Ref<Component>> order;
    ScratchStack<Ref<Behaviour>> behaviours;
    ScratchStack<Behaviour*> live;
    ScratchStack<KeyedComponent> keyed;
};

Scratch& Buffers() {
    static Scratch scratch;
    return scratch;
}

// Sorts components into wake order. A tree copied or built at once mostly
// comes in that order already (one execution order, made in turn), which
// the first pass notices.
template <class T>
void SortForWake(std::vector<T*>& components) {
    if (components.size() < 2) return;
    ScratchStack<KeyedComponent>::Lease keyedLease(Buffers().keyed);
    std::vector<KeyedComponent>& keyed = *keyedLease;
    bool sorted = true;
    for (T* component : components) {
        const std::uint64_t key = WakeKey(component);
        if (!keyed.empty() && key < keyed.back().key) sorted = false;
        keyed.push_back({key, component});
    }
    if (sorted) return;
    std::sort(keyed.begin(), keyed.end(), [](const KeyedComponent& a, const KeyedComponent& b) { return a.key < b.key; });
    for (size_t i = 0; i < keyed.size(); ++i) components[i] = static_cast<T*>(keyed[i].component);
}

// Calls `visit` on each behaviour of the object, in component order.
template <class Visit>
void ForEachBehaviour(const GameObject* go, Visit visit) {
    for (const auto& c : go->components())
        if (auto* b = AsBehaviour(c.get())) visit(b);
}

} // namespace

int* Lifecycle::DispatchSlot(Behaviour* behaviour, int list) { return &behaviour->_dispatchSlots[list]; }

void Lifecycle::Reset() {
    State& s = S();
    s.update.Clear();
    s.fixedUpdate.Clear();
    s.lateUpdate.Clear();
    s.startPending.clear();
    s.startScratch.clear();
    s.batch.clear();
    s.batchDepth = 0;
}

size_t Lifecycle::UpdateListSize() { return S().update.Size(); }

bool Lifecycle::InBatch() { return S().batchDepth > 0; }

void Lifecycle::BeginBatch() { ++S().batchDepth; }

void Lifecycle::EndBatch() {
    State& s = S();
    if (s.batchDepth == 0 || --s.batchDepth > 0) return;
    // The batch is taken over by a scratch buffer, which leaves its own
    // (empty, with its capacity) to the next batch.
    ScratchStack<Ref<Component>>::Lease batchLease(Buffers().order);
    ScratchStack<Component*>::Lease liveLease(Buffers().components);
    ScratchStack<Ref<Component>>::Lease orderLease(Buffers().order);
    std::vector<Ref<Component>>& batch = *batchLease;
    std::vector<Component*>& live = *liveLease;
    std::vector<Ref<Component>>& order = *orderLease;
    batch.swap(s.batch);
    for (auto& ref : batch)
        if (Component* c = ref.Get()) live.push_back(c);
    SortForWake(live);
    order.assign(live.begin(), live.end());
    for (auto& ref : order) {
        auto* b = AsBehaviour(ref.Get());
        if (!b || b->IsDestroyed() || b->_awoken) continue;
        if (!b->gameObject()->activeInHierarchy()) continue;  // deactivated by an earlier callback
        WakeAndEnable(b);
    }
}

void Lifecycle::OnAttached(Component* component) {
    auto* b = AsBehaviour(component);
    if (!b) return;
    State& s = S();
    if (s.batchDepth > 0) {
        s.batch.emplace_back(component);
        return;
    }
    if (!component->gameObject()->activeInHierarchy()) return;
    WakeAndEnable(b);
}

void Lifecycle::EnableBehaviour(Behaviour* b) {
    if (!b || b->_enableCalled || b->IsDestroyed()) return;
    State& s = S();
    b->_enableCalled = true;
    Component::NoteStateChange();
    const CallbackMask& mask = b->GetType().callbacks;
    if (mask.update) s.update.Add(b);
    if (mask.fixedUpdate) s.fixedUpdate.Add(b);
    if (mask.lateUpdate) s.lateUpdate.Add(b);
    if (!b->_started && !b->_startPending) {
        b->_startPending = true;
        s.startPending.emplace_back(b);
    }
    Guarded(b, [&] { b->OnEnable(); });
}

void Lifecycle::DisableBehaviour(Behaviour* b) {
    if (!b || !b->_enableCalled) return;
    State& s = S();
    b->_enableCalled = false;
    Component::NoteStateChange();
    const CallbackMask& mask = b->GetType().callbacks;
    if (mask.update) s.update.Remove(b);
    if (mask.fixedUpdate) s.fixedUpdate.Remove(b);
    if (mask.lateUpdate) s.lateUpdate.Remove(b);
    Guarded(b, [&] { b->OnDisable(); });
}

// Both walks visit the whole subtree. With `refreshBits` (SetActive's own
// walks) they also work out each object's active-in-tree bit, parents first,
// so the bits are final before any callback runs, as a separate walk over
// the subtree would leave them.
void Lifecycle::CollectWaking(GameObject* go, bool refreshBits, bool parentActive, std::vector<Component*>& out) {
    if (refreshBits) go->_activeInTree = go->_activeSelf && parentActive;
    if (go->_activeInTree) {
        ForEachBehaviour(go, [&](Behaviour* b) {
            if (!b->IsDestroyed() && (!b->_awoken || (b->_enabled && !b->_enableCalled))) out.push_back(b);
        });
    }
    for (const auto& child : go->transform()->OwnedChildren())
        CollectWaking(child.get(), refreshBits, go->_activeInTree, out);
}

void Lifecycle::CollectChildrenFirst(GameObject* go, bool refreshBits, bool parentActive,
                                     std::vector<Behaviour*>& out) {
    if (refreshBits) go->_activeInTree = go->_activeSelf && parentActive;
    const auto& children = go->transform()->OwnedChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        CollectChildrenFirst(it->get(), refreshBits, go->_activeInTree, out);
    ForEachBehaviour(go, [&](Behaviour* b) { out.push_back(b); });
}

bool Lifecycle::ParentActiveInTree(const GameObject* go) {
    const Transform* parent = go->transform()->parent();
    return !parent || parent->gameObject()->_activeInTree;
}

void Lifecycle::WakeAndEnable(Behaviour* b) {
    if (!b->_awoken) {
        b->_awoken = true;
        Guarded(b, [&] { b->Awake(); });
    }
    if (b->_enabled && !b->IsDestroyed() && b->gameObject()->activeInHierarchy()) EnableBehaviour(b);
}

void Lifecycle::ActivateTree(GameObject* root) {
    // The whole subtree is in the root's scene.
    if (root->SceneAwake()) Activate(root, false);
}

void Lifecycle::DeactivateTree(GameObject* root) { Deactivate(root, false); }

void Lifecycle::SetActiveTree(GameObject* root, bool active) {
    if (active)
        Activate(root, true);
    else
        Deactivate(root, true);
}

void Lifecycle::Activate(GameObject* root, bool refreshBits) {
    ScratchStack<Component*>::Lease pendingLease(Buffers().components);
    std::vector<Component*>& pending = *pendingLease;
    CollectWaking(root, refreshBits, refreshBits && ParentActiveInTree(root), pending);
    if (S().batchDepth > 0) {
        for (Component* c : pending) S().batch.emplace_back(c);
        return;
    }
    // One behaviour (a prefab copy with one script) is woken as it was
    // found: no callback has run since, so it is still there, active, and
    // one that woke before is enabled and waits for its OnEnable.
    if (pending.size() == 1) {
        auto* b = static_cast<Behaviour*>(pending.front());
        if (b->_awoken)
            EnableBehaviour(b);
        else
            WakeAndEnable(b);
        return;
    }
    SortForWake(pending);
    ScratchStack<Ref<Component>>::Lease orderLease(Buffers().order);
    std::vector<Ref<Component>>& order = *orderLease;
    order.assign(pending.begin(), pending.end());
    for (auto& ref : order) {
        auto* b = static_cast<Behaviour*>(ref.Get());
        if (!b || b->IsDestroyed() || !b->gameObject()->activeInHierarchy()) continue;
        WakeAndEnable(b);
    }
}

void Lifecycle::StopAndDisable(Behaviour* b) {
    RoutineScheduler::StopAllOf(b);
    if (!b->gameObject()->activeInHierarchy()) DisableBehaviour(b);
}

void Lifecycle::Deactivate(GameObject* root, bool refreshBits) {
    // Children before parents; the snapshot is taken before any callback runs.
    ScratchStack<Behaviour*>::Lease foundLease(Buffers().live);
    std::vector<Behaviour*>& found = *foundLease;
    CollectChildrenFirst(root, refreshBits, refreshBits && ParentActiveInTree(root), found);
    // One behaviour needs no handle: nothing has run since it was found.
    if (found.size() == 1) {
        if (!found.front()->IsDestroyed()) StopAndDisable(found.front());
        return;
    }
    ScratchStack<Ref<Behaviour>>::Lease orderLease(Buffers().behaviours);
    std::vector<Ref<Behaviour>>& order = *orderLease;
    order.assign(found.begin(), found.end());
    for (auto& ref : order)
        if (Behaviour* b = ref.Get()) StopAndDisable(b);
}

void Lifecycle::RunDisable(Component* component) {
    auto* b = AsBehaviour(component);
    if (b) DisableBehaviour(b);
}

void Lifecycle::RunDestroy(Component* component) {
    auto* b = AsBehaviour(component);
    if (!b) return;
    RoutineScheduler::StopAllOf(b);
    RoutineScheduler::CancelInvokesOf(b);
    if (b->_awoken) Guarded(b, [&] { b->OnDestroy(); });
}

void Lifecycle::MarkStarted(Behaviour* b) {
    if (b->_started) return;
    b->_started = true;
    State& s = S();
    const CallbackMask& mask = b->GetType().callbacks;
    if (mask.update) s.update.MarkStarted(b);
    if (mask.fixedUpdate) s.fixedUpdate.MarkStarted(b);
    if (mask.lateUpdate) s.lateUpdate.MarkStarted(b);
}

void Lifecycle::RunStartPass() {
    State& s = S();
    while (!s.startPending.empty()) {
        s.startScratch.clear();
        s.startScratch.swap(s.startPending);
        ScratchStack<Behaviour*>::Lease liveLease(Buffers().live);
        ScratchStack<Ref<Behaviour>>::Lease orderLease(Buffers().behaviours);
        std::vector<Behaviour*>& live = *liveLease;
        std::vector<Ref<Behaviour>>& order = *orderLease;
        for (auto& ref : s.startScratch)
            if (Behaviour* b = ref.Get()) live.push_back(b);
        SortForWake(live);
        order.assign(live.begin(), live.end());
        for (auto& ref : order) {
            Behaviour* b = ref.Get();
            if (!b) continue;
            b->_startPending = false;
            if (b->_started || b->IsDestroyed() || !b->_enableCalled) continue;
            MarkStarted(b);
            Guarded(b, [&] { b->Start(); });
        }
    }
}

// The walks call only behaviours that have started (DispatchEntry).
void Lifecycle::RunUpdate() {
    S().update.Walk([](Behaviour* b) { Guarded(b, [&] { b->Update(); }); });
}

void Lifecycle::RunFixedUpdate() {
    S().fixedUpdate.Walk([](Behaviour* b) { Guarded(b, [&] { b->FixedUpdate(); }); });
}

void Lifecycle::RunLateUpdate() {
    S().lateUpdate.Walk([](Behaviour* b) { Guarded(b, [&] { b->LateUpdate(); }); });
}

namespace {
template <class F>
void ForEachApplicationListener(F&& call) {
    std::vector<Ref<Behaviour>> listeners;
    for (Behaviour* b : Object::FindObjectsOfType<Behaviour>())
        if (b->GetType().callbacks.applicationEvents && b->enabled()) listeners.emplace_back(b);
    for (auto& ref : listeners)
        if (Behaviour* b = ref.Get()) Guarded(b, [&] { call(b); });
}
} // namespace

void Lifecycle::RaiseApplicationFocus(bool hasFocus) {
    ForEachApplicationListener([&](Behaviour* b) { b->OnApplicationFocus(hasFocus); });
}
void Lifecycle::RaiseApplicationPause(bool paused) {
    ForEachApplicationListener([&](Behaviour* b) { b->OnApplicationPause(paused); });
}
void Lifecycle::RaiseApplicationQuit() {
    ForEachApplicationListener([&](Behaviour* b) { b->OnApplicationQuit(); });
}
void Lifecycle::RaiseLowMemory() {
    ForEachApplicationListener([&](Behaviour* b) { b->OnLowMemory(); });
}

} // namespace engine
