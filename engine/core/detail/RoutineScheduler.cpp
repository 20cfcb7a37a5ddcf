#include "engine/core/detail/RoutineScheduler.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

using Promise = detail::RoutinePromise;
using Handle = std::coroutine_handle<Promise>;

struct Entry {
    Handle root;
    Promise* leaf = nullptr;
    ObjectHandle host;
    // The host's other routines: slots of a list that starts at the host's
    // newest routine (0: none).
    uint32_t previousOfHost = 0;
    uint32_t nextOfHost = 0;
    uint32_t generation = 0;  // 0: the slot is free
    bool running = false;
    bool stopped = false;
};

// A place in the start order. The generation tells a live routine from an
// earlier one that used the same slot: a slot freed and taken again while its
// old place is still listed must not be resumed twice, nor ahead of routines
// started before it.
struct OrderEntry {
    uint32_t index = 0;
    uint32_t generation = 0;
};

struct InvokeEntry {
    ObjectHandle host;
    std::string method;
    int64_t deadline = 0;
    int64_t repeatTicks = 0;
    int frame = 0;
    bool repeating = false;
    bool cancelled = false;
};

struct State {
    std::vector<Entry> entries{Entry{}};  // slot 0 is never used
    std::vector<uint32_t> free;
    std::vector<OrderEntry> order;  // live entries in start order
    bool orderDirty = false;
    int walking = 0;
    uint32_t nextGeneration = 1;
    std::vector<InvokeEntry> invokes;
    int invokeWalking = 0;
    // What lets a pass or a purge skip the walk over every routine: waits
    // yielded for the passes that resume only their own kind, and whether
    // anything may have died or come in unchecked since the last sweep.
    bool fixedWaits = false;
    bool endOfFrameWaits = false;
    uint64_t releasesAtSweep = 0;
    bool unswept = false;  // a routine started, or one waits on an object already gone
};

State& S() {
    static State state;
    return state;
}

const RuntimeResetRegistrar kReset{[] { RoutineScheduler::Reset(); }};

bool OwnerAlive(const Promise* p) { return p->owner.IsNull() || ObjectTable::Resolve(p->owner) != nullptr; }

// The same for a routine hosted by a live object: a member routine of the
// host itself (the common case) needs no second look-up.
bool OwnerAlive(const Promise* p, ObjectHandle liveHost) { return p->owner == liveHost || OwnerAlive(p); }

// Whether the routine's host, the owners of its root and its leaf, and the
// object its condition waits on all still live.
bool EntryAlive(const Entry& e) {
    if (!ObjectTable::Resolve(e.host)) return false;
    if (!OwnerAlive(e.leaf, e.host) || !OwnerAlive(&e.root.promise(), e.host)) return false;
    const YieldValue& wait = e.leaf->current;
    return !((wait.kind == WaitKind::Until || wait.kind == WaitKind::While) && wait.hasTarget &&
             !ObjectTable::Resolve(wait.target));
}

// A sweep is a walk that looked at every routine's objects. Until an object
// dies or a routine comes in, another would find nothing to end.
void NoteSwept() {
    State& s = S();
    s.releasesAtSweep = ObjectTable::ReleaseCount();
    s.unswept = false;
}
bool NeedsSweep() {
    const State& s = S();
    return s.unswept || s.releasesAtSweep != ObjectTable::ReleaseCount();
}

void FreeEntry(uint32_t index) {
    State& s = S();
    Entry& e = s.entries[index];
    if (e.generation == 0) return;
    Handle root = std::exchange(e.root, {});
    RoutineScheduler::UnlinkHosted(e.host, index);
    e.generation = 0;
    e.leaf = nullptr;
    e.stopped = false;
    e.running = false;
    s.free.push_back(index);
    s.orderDirty = true;
    if (root) root.destroy();
}

void TidyOrder() {
    State& s = S();
    if (!s.orderDirty || s.walking > 0) return;
    std::erase_if(s.order, [&](const OrderEntry& o) { return s.entries[o.index].generation != o.generation; });
    s.orderDirty = false;
}

// The routine's chain, root to leaf: the leaf is the innermost routine that
// has not ended.
Promise* FindLeaf(Promise* root) {
    Promise* p = root;
    while (p->current.kind == WaitKind::Nested && p->current.nested && !p->current.nested->Handle().done())
        p = p->current.nested;
    return p;
}

// Walks the chain looking for an exception; logs it once and reports it.
bool ChainFailed(Promise* root, ObjectHandle hostHandle) {
    for (Promise* p = root; p; p = p->current.kind == WaitKind::Nested ? p->current.nested : nullptr) {
        if (p->error) {
            auto error = std::exchange(p->error, nullptr);
            const Object* host = ObjectTable::Resolve(hostHandle);
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                Console::LogException(ex, host);
            } catch (...) {
                Console::LogException(std::string_view("unknown exception in routine"), host);
            }
            return true;
        }
        if (p->current.kind != WaitKind::Nested) break;
    }
    return false;
}

// Resumes an entry's leaf, and its parents in the same pass as children end.
void Resume(uint32_t index) {
    State& s = S();
    Promise* p = s.entries[index].leaf;
    const uint32_t generation = s.entries[index].generation;
    while (true) {
        s.entries[index].running = true;
        p->started = true;
        p->Handle().resume();
        Entry& e = s.entries[index];  // entries may have grown meanwhile
        e.running = false;
        if (e.generation != generation) return;
        if (e.stopped) {
            FreeEntry(index);
            return;
        }
        if (ChainFailed(&e.root.promise(), e.host)) {
            FreeEntry(index);
            return;
        }
        if (!p->Handle().done()) {
            e.leaf = FindLeaf(p);
            const YieldValue& wait = e.leaf->current;
            if (wait.hasTarget && !ObjectTable::Resolve(wait.target)) s.unswept = true;
            return;
        }
        if (p == &e.root.promise()) {
            FreeEntry(index);
            return;
        }
        // A nested routine ended: its parent goes on at once.
        Promise* parent = p->parent;
        parent->current = YieldValue();
        parent->DropNested();
        p = parent;
        if (!OwnerAlive(p)) {
            FreeEntry(index);
            return;
        }
    }
}

bool IsDue(const YieldValue& wait, WaitKind pass, int frame) {
    switch (wait.kind) {
        case WaitKind::NextFrame:
            return pass == WaitKind::NextFrame && frame > wait.frame;
        case WaitKind::ScaledSeconds:
            return pass == WaitKind::NextFrame && frame > wait.frame && Time::ScaledTicks() >= wait.deadline;
        case WaitKind::RealSeconds:
            return pass == WaitKind::NextFrame && frame > wait.frame && Time::RealTicks() >= wait.deadline;
        case WaitKind::Until:
            return pass == WaitKind::NextFrame && frame > wait.frame && wait.predicate && wait.predicate();
        case WaitKind::While:
            return pass == WaitKind::NextFrame && frame > wait.frame && !(wait.predicate && wait.predicate());
        case WaitKind::Async:
            return pass == WaitKind::NextFrame && frame > wait.frame && wait.async->isDone();
        case WaitKind::EndOfFrame:
            return pass == WaitKind::EndOfFrame;
        case WaitKind::FixedUpdate:
            return pass == WaitKind::FixedUpdate;
        case WaitKind::None:
            return pass == WaitKind::NextFrame;
        case WaitKind::Nested:
            return false;
    }
    return false;
}

// The walk's reads are scattered (a slot, the host's table slot, the
// frame): the slot is fetched well ahead, the frame and the host once the
// slot that names them has arrived.
constexpr size_t kSlotAhead = 16;
constexpr size_t kFrameAhead = 8;

void PrefetchAhead(const State& s, size_t i, size_t count) {
    if (i + kSlotAhead < count) __builtin_prefetch(&s.entries[s.order[i + kSlotAhead].index]);
    if (i + kFrameAhead < count) {
        const Entry& e = s.entries[s.order[i + kFrameAhead].index];
        if (e.leaf) {
            const char* frame = static_cast<const char*>(e.leaf->Handle().address());
            __builtin_prefetch(frame);
            __builtin_prefetch(frame + 64);
        }
        ObjectTable::Prefetch(e.host);
    }
}

// Whether the pass may have routines to resume or to end. The main pass
// always walks (most waits are its own); the fixed-step and end-of-frame
// passes resume only their own kind of wait, so with none yielded since they
// last ran and nothing to end, they have nothing to do.
bool PassHasWork(WaitKind pass) {
    const State& s = S();
    if (pass == WaitKind::NextFrame || NeedsSweep()) return true;
    return pass == WaitKind::FixedUpdate ? s.fixedWaits : s.endOfFrameWaits;
}

void ResumePass(WaitKind pass) {
    if (!PassHasWork(pass)) return;
    State& s = S();
    NoteSwept();
    // Every routine waiting for this pass is resumed in it and yields again:
    // the flag is set anew by those that wait for the pass once more.
    if (pass == WaitKind::FixedUpdate) s.fixedWaits = false;
    if (pass == WaitKind::EndOfFrame) s.endOfFrameWaits = false;
    const int frame = Time::frameCount();
    ++s.walking;
    const size_t count = s.order.size();
    for (size_t i = 0; i < count; ++i) {
        PrefetchAhead(s, i, count);
        const uint32_t index = s.order[i].index;
        Entry& e = s.entries[index];
        if (e.generation != s.order[i].generation) continue;  // freed, or the slot reused
        if (e.running) {
            // Neither resumed nor checked now: the next pass looks again.
            RoutineScheduler::NoteWaitFor(pass);
            s.unswept = true;
            continue;
        }
        if (!EntryAlive(e)) {
            FreeEntry(index);
            continue;
        }
        bool due = false;
        try {
            due = IsDue(e.leaf->current, pass, frame);
        } catch (const std::exception& ex) {
            Console::LogException(ex, ObjectTable::Resolve(e.host));
            FreeEntry(index);
            continue;
        }
        if (due) Resume(index);
    }
    --s.walking;
    TidyOrder();
}

} // namespace

RoutineHandle RoutineScheduler::Start(Behaviour* host, Routine routine) {
    if (!host) return {};
    if (!host->gameObject() || !host->gameObject()->activeInHierarchy()) {
        Console::LogError("Coroutine couldn't be started because the the game object '" + host->name() +
                              "' is inactive!",
                          host);
        return {};
    }
    if (routine.IsEmpty() || routine.IsDone()) return {};
    State& s = S();
    uint32_t index;
    if (!s.free.empty()) {
        index = s.free.back();
        s.free.pop_back();
    } else {
        index = static_cast<uint32_t>(s.entries.size());
        s.entries.emplace_back();
    }
    Entry& e = s.entries[index];
    e.root = routine.Release();
    e.leaf = &e.root.promise();
    e.host = host->handle();
    LinkHosted(*host, index);
    e.generation = s.nextGeneration++;
    if (s.nextGeneration == 0) s.nextGeneration = 1;
    e.stopped = false;
    s.unswept = true;
    s.order.push_back(OrderEntry{index, e.generation});
    const RoutineHandle handle{index, e.generation};
    Resume(index);  // the first step runs at once
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    State& s = S();
    if (handle.IsNull() || handle.index >= s.entries.size()) return;
    Entry& e = s.entries[handle.index];
    if (e.generation != handle.generation) return;
    if (e.running)
        e.stopped = true;  // finishes its current step, then is never resumed
    else
        FreeEntry(handle.index);
}

// The host's newest routine. A host that died while its routines were still
// listed cannot be told when they are freed: a first slot that is free now or
// serves another host counts as none.
uint32_t RoutineScheduler::FirstHostedBy(const Behaviour& host) {
    const State& s = S();
    const uint32_t index = host._firstHostedRoutine;
    if (index == 0 || index >= s.entries.size()) return 0;
    const Entry& e = s.entries[index];
    return e.generation != 0 && e.host == host.handle() ? index : 0;
}

void RoutineScheduler::LinkHosted(Behaviour& host, uint32_t index) {
    State& s = S();
    const uint32_t first = FirstHostedBy(host);
    Entry& e = s.entries[index];
    e.previousOfHost = 0;
    e.nextOfHost = first;
    if (e.nextOfHost != 0) s.entries[e.nextOfHost].previousOfHost = index;
    host._firstHostedRoutine = index;
}

void RoutineScheduler::UnlinkHosted(ObjectHandle host, uint32_t index) {
    State& s = S();
    Entry& e = s.entries[index];
    if (e.previousOfHost != 0) {
        s.entries[e.previousOfHost].nextOfHost = e.nextOfHost;
    } else if (auto* behaviour = static_cast<Behaviour*>(ObjectTable::Resolve(host))) {
        behaviour->_firstHostedRoutine = e.nextOfHost;
    }
    if (e.nextOfHost != 0) s.entries[e.nextOfHost].previousOfHost = e.previousOfHost;
    e.previousOfHost = e.nextOfHost = 0;
}

void RoutineScheduler::StopAllOf(const Behaviour* host) {
    if (!host || host->_firstHostedRoutine == 0) return;  // hosts no routine: nothing to look up
    State& s = S();
    // A running routine is only marked and stays listed; freeing one destroys
    // its frame, which may end or start others of this host, so the walk
    // starts again from the host's newest routine after each.
    uint32_t index = FirstHostedBy(*host);
    while (index != 0) {
        Entry& e = s.entries[index];
        if (e.running) {
            e.stopped = true;
            index = e.nextOfHost;
        } else {
            FreeEntry(index);
            index = FirstHostedBy(*host);
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) {
    State& s = S();
    if (handle.IsNull() || handle.index >= s.entries.size()) return false;
    const Entry& e = s.entries[handle.index];
    return e.generation == handle.generation && !e.stopped;
}

size_t RoutineScheduler::Count() {
    State& s = S();
    size_t n = 0;
    for (size_t i = 1; i < s.entries.size(); ++i) n += s.entries[i].generation != 0 && !s.entries[i].stopped;
    return n;
}

void RoutineScheduler::NoteWaitFor(WaitKind kind) {
    if (kind == WaitKind::FixedUpdate) S().fixedWaits = true;
    if (kind == WaitKind::EndOfFrame) S().endOfFrameWaits = true;
}

void RoutineScheduler::ResumeFixed() { ResumePass(WaitKind::FixedUpdate); }
void RoutineScheduler::ResumeMain() { ResumePass(WaitKind::NextFrame); }
void RoutineScheduler::ResumeEndOfFrame() { ResumePass(WaitKind::EndOfFrame); }

void RoutineScheduler::PurgeDead() {
    State& s = S();
    // A pass's walk checks all that the purge does: with nothing dead or
    // started since, it left nothing to purge.
    if (NeedsSweep()) {
        for (size_t i = 1; i < s.entries.size(); ++i) {
            Entry& e = s.entries[i];
            if (e.generation == 0 || e.running) continue;
            if (!ObjectTable::Resolve(e.host) || !OwnerAlive(e.leaf, e.host) || !OwnerAlive(&e.root.promise(), e.host))
                FreeEntry(static_cast<uint32_t>(i));
        }
    }
    TidyOrder();
    std::erase_if(s.invokes, [](const InvokeEntry& inv) {
        return inv.cancelled || !ObjectTable::Resolve(inv.host);
    });
}

void RoutineScheduler::Reset() {
    State& s = S();
    for (size_t i = 1; i < s.entries.size(); ++i)
        if (s.entries[i].generation != 0 && !s.entries[i].running) FreeEntry(static_cast<uint32_t>(i));
    s.entries.resize(1);
    s.free.clear();
    s.order.clear();
    s.orderDirty = false;
    s.walking = 0;
    s.invokes.clear();
    s.invokeWalking = 0;
    s.fixedWaits = false;
    s.endOfFrameWaits = false;
    s.unswept = false;
    s.releasesAtSweep = ObjectTable::ReleaseCount();
}

// ---- delayed calls by name ----

void RoutineScheduler::Invoke(Behaviour* host, std::string_view method, float seconds, float repeatRate) {
    if (!host) return;
    if (!host->GetType().FindMethod(method)) {
        Console::LogError("Trying to Invoke method: " + host->GetType().shortName + "." + std::string(method) +
                              " couldn't be called.",
                          host);
        return;
    }
    InvokeEntry entry;
    entry.host = host->handle();
    entry.method = std::string(method);
    entry.deadline = Time::ScaledTicks() + Time::SecondsToTicks(seconds);
    entry.frame = Time::frameCount();
    entry.repeating = repeatRate > 0.0f;
    entry.repeatTicks = Time::SecondsToTicks(repeatRate);
    S().invokes.push_back(std::move(entry));
    host->_mayHaveInvokes = true;
}

void RoutineScheduler::CancelInvokesOf(const Behaviour* host) { CancelInvoke(host, {}); }

void RoutineScheduler::CancelInvoke(const Behaviour* host, std::string_view method) {
    if (!host || !host->_mayHaveInvokes) return;
    State& s = S();
    for (auto& inv : s.invokes)
        if (inv.host == host->handle() && (method.empty() || inv.method == method)) inv.cancelled = true;
    if (s.invokeWalking == 0)
        std::erase_if(s.invokes, [](const InvokeEntry& inv) { return inv.cancelled; });
}

bool RoutineScheduler::IsInvoking(const Behaviour* host, std::string_view method) {
    if (!host || !host->_mayHaveInvokes) return false;
    for (const auto& inv : S().invokes)
        if (!inv.cancelled && inv.host == host->handle() && (method.empty() || inv.method == method)) return true;
    return false;
}

void RoutineScheduler::RunInvokes() {
    State& s = S();
    ++s.invokeWalking;
    const size_t count = s.invokes.size();
    for (size_t i = 0; i < count; ++i) {
        InvokeEntry& inv = s.invokes[i];
        if (inv.cancelled) continue;
        Object* host = ObjectTable::Resolve(inv.host);
        if (!host) {
            inv.cancelled = true;
            continue;
        }
        if (Time::frameCount() <= inv.frame || Time::ScaledTicks() < inv.deadline) continue;
        const auto* method = host->GetType().FindMethod(inv.method);
        if (inv.repeating) {
            inv.deadline += std::max<int64_t>(inv.repeatTicks, 1);
            inv.frame = Time::frameCount();
        } else {
            inv.cancelled = true;
        }
        if (!method) continue;
        try {
            (*method)(*host);
        } catch (const std::exception& ex) {
            Console::LogException(ex, host);
        }
    }
    --s.invokeWalking;
    std::erase_if(s.invokes, [](const InvokeEntry& inv) { return inv.cancelled; });
}

} // namespace engine
