#include "engine/core/detail/Lifecycle.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/detail/RoutineScheduler.h"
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

bool WakeOrderLess(const Component* a, const Component* b) {
    const int oa = a->GetType().executionOrder;
    const int ob = b->GetType().executionOrder;
    if (oa != ob) return oa < ob;
    return a->GetInstanceID() < b->GetInstanceID();
}

// The behaviour a component is, or null. Reads the flag Behaviour's
// constructors set: the lifecycle asks this of every component it walks.
Behaviour* AsBehaviour(Component* component) {
    return component && Lifecycle::IsBehaviour(*component) ? static_cast<Behaviour*>(component) : nullptr;
}

enum ListId { kUpdate = 0, kFixed = 1, kLate = 2 };

// A per-frame dispatch list: buckets by execution order, walked over a fixed
// length; entries removed meanwhile are skipped, entries added take part
// from the next walk. A removal only clears its slot: the holes are closed
// in one pass before the next walk, so destroying many behaviours stays
// linear.
class DispatchList {
public:
    explicit DispatchList(int list) : _list(list) {}

    void Add(Behaviour* b) {
        int* slot = Lifecycle::DispatchSlot(b, _list);
        if (_walking > 0) {
            _pending.push_back(b);
            *slot = -2;
            return;
        }
        Insert(b);
    }

    void Remove(Behaviour* b) {
        int* slot = Lifecycle::DispatchSlot(b, _list);
        if (*slot == -2) {
            for (auto& p : _pending)
                if (p == b) p = nullptr;
        } else if (*slot >= 0) {
            Bucket* bucket = FindBucket(b->GetType().executionOrder);
            if (bucket && *slot < static_cast<int>(bucket->items.size()) && bucket->items[*slot] == b) {
                bucket->items[*slot] = nullptr;
                _dirty = true;
            }
        }
        *slot = -1;
    }

    template <class F>
    void Walk(F&& call) {
        if (_walking == 0) Tidy();
        ++_walking;
        const size_t bucketCount = _buckets.size();
        for (size_t i = 0; i < bucketCount; ++i) {
            const size_t count = _buckets[i].items.size();
            for (size_t j = 0; j < count; ++j) {
                // The behaviours lie apart on the heap: fetch the one a few
                // steps ahead while this one runs.
                if (j + kPrefetchAhead < count) Prefetch(_buckets[i].items[j + kPrefetchAhead]);
                Behaviour* b = _buckets[i].items[j];
                if (b) call(b);
            }
        }
        --_walking;
        if (_walking == 0) Tidy();
    }

    size_t Size() const {
        size_t n = 0;
        for (const auto& bucket : _buckets)
            for (Behaviour* b : bucket.items) n += b != nullptr;
        return n;
    }

    void Clear() {
        _buckets.clear();
        _pending.clear();
        _dirty = false;
        _walking = 0;
    }

private:
    static constexpr size_t kPrefetchAhead = 16;

    // Both lines a walk reads: the vtable pointer and the lifecycle flags.
    static void Prefetch(const Behaviour* b) {
        __builtin_prefetch(b);
        __builtin_prefetch(reinterpret_cast<const char*>(b) + 64);
    }

    struct Bucket {
        int order = 0;
        std::vector<Behaviour*> items;
    };

    Bucket* FindBucket(int order) {
        auto it = std::lower_bound(_buckets.begin(), _buckets.end(), order,
                                   [](const Bucket& bucket, int o) { return bucket.order < o; });
        return it != _buckets.end() && it->order == order ? &*it : nullptr;
    }

    void Insert(Behaviour* b) {
        const int order = b->GetType().executionOrder;
        auto it = std::lower_bound(_buckets.begin(), _buckets.end(), order,
                                   [](const Bucket& bucket, int o) { return bucket.order < o; });
        if (it == _buckets.end() || it->order != order) it = _buckets.insert(it, Bucket{order, {}});
        *Lifecycle::DispatchSlot(b, _list) = static_cast<int>(it->items.size());
        it->items.push_back(b);
    }

    void Tidy() {
        if (_dirty) {
            for (auto& bucket : _buckets) {
                size_t out = 0;
                for (Behaviour* b : bucket.items) {
                    if (!b) continue;
                    *Lifecycle::DispatchSlot(b, _list) = static_cast<int>(out);
                    bucket.items[out++] = b;
                }
                bucket.items.resize(out);
            }
            _dirty = false;
        }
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
    bool _dirty = false;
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

// Reusable buffers for the activation walks. A callback may activate or
// deactivate other objects mid-walk, so each nesting level has its own.
template <class T>
class ScratchStack {
public:
    class Lease {
    public:
        explicit Lease(ScratchStack& stack) : _stack(stack), _buffer(stack.Acquire()) {}
        ~Lease() { _stack.Release(); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() { return _buffer; }
        std::vector<T>* operator->() { return &_buffer; }

    private:
        ScratchStack& _stack;
        std::vector<T>& _buffer;
    };

    void Clear() {
        _buffers.clear();
        _depth = 0;
    }

private:
    std::vector<T>& Acquire() {
        if (_depth == _buffers.size()) _buffers.push_back(std::make_unique<std::vector<T>>());
        std::vector<T>& buffer = *_buffers[_depth++];
        buffer.clear();
        return buffer;
    }
    void Release() {
        --_depth;
        _buffers[_depth]->clear();
    }

    std::vector<std::unique_ptr<std::vector<T>>> _buffers;
    size_t _depth = 0;
};

struct Scratch {
    ScratchStack<GameObject*> objects;
    ScratchStack<Component*> components;
    ScratchStack<Ref<Component>> order;
    ScratchStack<Ref<Behaviour>> behaviours;
};

Scratch& Buffers() {
    static Scratch scratch;
    return scratch;
}

void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (const auto& child : root->transform()->OwnedChildren()) CollectSubtree(child.get(), out);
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
    std::sort(live.begin(), live.end(), WakeOrderLess);
    order.assign(live.begin(), live.end());
    for (auto& ref : order) {
        auto* b = AsBehaviour(ref.Get());
        if (!b || b->IsDestroyed() || b->_awoken) continue;
        if (!b->gameObject()->activeInHierarchy()) continue;  // deactivated by an earlier callback
        b->_awoken = true;
        Guarded(b, [&] { b->Awake(); });
        if (b->_enabled && !b->IsDestroyed() && b->gameObject()->activeInHierarchy()) EnableBehaviour(b);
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
    b->_awoken = true;
    Guarded(b, [&] { b->Awake(); });
    if (b->_enabled && !b->IsDestroyed() && b->gameObject()->activeInHierarchy()) EnableBehaviour(b);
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

void Lifecycle::ActivateTree(GameObject* root) {
    ScratchStack<GameObject*>::Lease objectsLease(Buffers().objects);
    ScratchStack<Component*>::Lease pendingLease(Buffers().components);
    std::vector<GameObject*>& objects = *objectsLease;
    std::vector<Component*>& pending = *pendingLease;
    CollectSubtree(root, objects);
    // The whole subtree is in the root's scene.
    if (!root->SceneAwake()) return;
    for (GameObject* go : objects) {
        if (!go->_activeInTree) continue;
        for (const auto& c : go->components()) {
            auto* b = AsBehaviour(c.get());
            if (!b || b->IsDestroyed()) continue;
            if (!b->_awoken || (b->_enabled && !b->_enableCalled)) pending.push_back(b);
        }
    }
    if (S().batchDepth > 0) {
        for (Component* c : pending) S().batch.emplace_back(c);
        return;
    }
    std::sort(pending.begin(), pending.end(), WakeOrderLess);
    ScratchStack<Ref<Component>>::Lease orderLease(Buffers().order);
    std::vector<Ref<Component>>& order = *orderLease;
    order.assign(pending.begin(), pending.end());
    for (auto& ref : order) {
        auto* b = static_cast<Behaviour*>(ref.Get());
        if (!b || b->IsDestroyed() || !b->gameObject()->activeInHierarchy()) continue;
        if (!b->_awoken) {
            b->_awoken = true;
            Guarded(b, [&] { b->Awake(); });
        }
        if (b->_enabled && !b->IsDestroyed() && b->gameObject()->activeInHierarchy()) EnableBehaviour(b);
    }
}

void Lifecycle::DeactivateTree(GameObject* root) {
    // Children before parents; the snapshot is taken before any callback runs.
    ScratchStack<GameObject*>::Lease objectsLease(Buffers().objects);
    ScratchStack<Ref<Behaviour>>::Lease orderLease(Buffers().behaviours);
    std::vector<GameObject*>& objects = *objectsLease;
    std::vector<Ref<Behaviour>>& order = *orderLease;
    CollectSubtree(root, objects);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        for (const auto& c : (*it)->components())
            if (auto* b = AsBehaviour(c.get())) order.emplace_back(b);
    for (auto& ref : order) {
        Behaviour* b = ref.Get();
        if (!b) continue;
        RoutineScheduler::StopAllOf(b);
        if (!b->gameObject()->activeInHierarchy()) DisableBehaviour(b);
    }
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

void Lifecycle::RunStartPass() {
    State& s = S();
    while (!s.startPending.empty()) {
        s.startScratch.clear();
        s.startScratch.swap(s.startPending);
        std::vector<Behaviour*> live;
        for (auto& ref : s.startScratch)
            if (Behaviour* b = ref.Get()) live.push_back(b);
        std::sort(live.begin(), live.end(), WakeOrderLess);
        std::vector<Ref<Behaviour>> order(live.begin(), live.end());
        for (auto& ref : order) {
            Behaviour* b = ref.Get();
            if (!b) continue;
            b->_startPending = false;
            if (b->_started || b->IsDestroyed() || !b->_enableCalled) continue;
            b->_started = true;
            Guarded(b, [&] { b->Start(); });
        }
    }
}

void Lifecycle::RunUpdate() {
    S().update.Walk([](Behaviour* b) {
        if (b->_started) Guarded(b, [&] { b->Update(); });
    });
}

void Lifecycle::RunFixedUpdate() {
    S().fixedUpdate.Walk([](Behaviour* b) {
        if (b->_started) Guarded(b, [&] { b->FixedUpdate(); });
    });
}

void Lifecycle::RunLateUpdate() {
    S().lateUpdate.Walk([](Behaviour* b) {
        if (b->_started) Guarded(b, [&] { b->LateUpdate(); });
    });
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
