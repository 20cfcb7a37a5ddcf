// The tween manager: where records live and how handles and passes reach them.
//   storage           slots behind the handles, the record pools, update lists, the frame's passes
//   records           creating, resolving and killing records; failing values
//   one record        the control behind a handle: play, pause, rewind, restart, complete, goto, from
//   sequences         adding tweens, callbacks and intervals to a timeline
//   global control    by target, id or all; the update pass, defaults, capacity, reset
// How a record moves through time is the time driver's (TweenTimeline.cpp); how
// a plain running leaf is advanced from its list entry alone, the fast path's
// (TweenFastPath.cpp).

#include "engine/tween/detail/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Console.h"
#include "engine/core/DestroyHooks.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/ObjectMemory.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/Time.h"
#include "engine/tween/detail/TweenTimeline.h"

namespace engine::detail {

using Drive = TimeDriver::Drive;

// --- storage ---------------------------------------------------------------------

namespace {

constexpr int kListCount = 4;

struct Slot {
    TweenRecord* record = nullptr;
    uint32_t generation = 0;  // 0 while free
};

// Blocks of killed recyclable records of one kind, kept for the next ones.
struct RecordPool {
    size_t blockSize = 0;
    std::vector<void*> blocks;
};

struct ManagerState {
    std::vector<Slot> slots;  // slot 0 stays empty (the null handle) once there are any
    std::vector<uint32_t> freeSlots;
    // Root records per update type, in creation order, with the hot state of
    // those on the fast path. Killed, nested and moved records stay until the
    // list is compacted outside any pass; an entry whose record ended on the
    // fast path and was freed there stays empty (no record) until then. Records that join a list during a
    // pass wait in `pending` until it ends, so a pass never sees its list
    // move in memory.
    std::vector<TweenEntry> lists[kListCount];
    std::vector<TweenEntry> pending[kListCount];
    bool dirty[kListCount] = {false, false, false, false};
    std::vector<RecordPool> pools;  // recycled blocks per record kind
    TweenDefaults defaults;
    int aliveRoots = 0;
    int passDepth = 0;
    int walkDepth = 0;  // global control walks going on (lists may grow, never shrink)
    int holdDepth = 0;  // handle calls going on that drive their record through its getter or setter
    bool safeMode = true;
};

// Constant-initialised, so reaching it costs no guard.
constinit ManagerState g_state;

ManagerState& S() { return g_state; }

// Generations are never reused within a run, resets included, so a handle
// kept across a reset stays inert.
uint32_t g_nextGeneration = 0;

int ListOf(UpdateType type) { return static_cast<int>(type); }

void AddToList(TweenRecord& record, int list) {
    ManagerState& s = S();
    (s.passDepth == 0 ? s.lists[list] : s.pending[list]).emplace_back(&record);
    record.listMask = static_cast<uint8_t>(record.listMask | (1u << list));
}

void MarkListsDirty(const TweenRecord& record) {
    for (int i = 0; i < kListCount; ++i) {
        if (record.listMask & (1u << i)) S().dirty[i] = true;
    }
}

// The handle slot goes back for the next record; its handles go inert.
void FreeSlot(uint32_t slot) {
    ManagerState& s = S();
    s.slots[slot] = Slot{};
    s.freeSlots.push_back(slot);
}

void ReleaseSlot(TweenRecord& record) {
    ManagerState& s = S();
    if (record.slot != 0 && record.slot < s.slots.size() && s.slots[record.slot].record == &record) {
        FreeSlot(record.slot);
    }
    record.slot = 0;
}

void FreeRecord(TweenRecord* record);

// The block a record was made in: where its most derived object starts.
void* BlockOf(TweenRecord* record) { return dynamic_cast<void*>(record); }

void MaybeFree(TweenRecord* record) {
    if (!record->alive && record->listMask == 0 && record->parent == nullptr) FreeRecord(record);
}

void FreeRecord(TweenRecord* record) {
    if (record->isSequence) {
        auto* sequence = static_cast<SequenceRecord*>(record);
        for (SequenceItem& item : sequence->items) {
            if (!item.tween) continue;
            item.tween->parent = nullptr;
            if (item.tween->listMask != 0) MarkListsDirty(*item.tween);
            MaybeFree(item.tween);
            item.tween = nullptr;
        }
    }
    const int kind = record->poolKind;
    const bool recycle = record->recyclable;
    void* memory = BlockOf(record);
    const size_t size = record->memorySize;
    record->~TweenRecord();
    if (recycle) {
        auto& pools = S().pools;
        if (pools.size() <= static_cast<size_t>(kind)) pools.resize(static_cast<size_t>(kind) + 1);
        RecordPool& pool = pools[static_cast<size_t>(kind)];
        pool.blockSize = size;
        pool.blocks.push_back(memory);
    } else {
        // Back to the engine's blocks by size class, which other objects share.
        ObjectMemory::Free(memory, size);
    }
}

void Compact(int list) {
    ManagerState& s = S();
    auto& entries = s.lists[list];
    size_t write = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        TweenEntry& entry = entries[i];
        TweenRecord* record = entry.record;
        if (!record) continue;  // its record finished and was freed on the fast path
        // A record on the fast path is alive, a root and in this list: anything
        // that changes that takes it off the fast path first.
        const bool fast = entry.value != FastValue::None;
        const bool keep =
            fast || (record->alive && record->parent == nullptr && ListOf(record->updateType) == list);
        if (keep) {
            if (write != i) {
                entries[write] = entry;
                if (fast) record->laneIndex = static_cast<uint32_t>(write);
            }
            ++write;
            continue;
        }
        record->listMask = static_cast<uint8_t>(record->listMask & ~(1u << list));
        MaybeFree(record);
    }
    entries.resize(write, TweenEntry(nullptr));
    s.dirty[list] = false;
}

void CompactDirty() {
    // Never under a walk: a pass or a global call (one may run the other from a
    // callback), nor under a handle call that holds its record.
    if (S().passDepth != 0 || S().walkDepth != 0 || S().holdDepth != 0) return;
    for (int i = 0; i < kListCount; ++i) {
        if (S().dirty[i]) Compact(i);
    }
}

// Records that joined a list during a pass take their place at its end.
void JoinPending() {
    ManagerState& s = S();
    for (int i = 0; i < kListCount; ++i) {
        if (s.pending[i].empty()) continue;
        s.lists[i].insert(s.lists[i].end(), s.pending[i].begin(), s.pending[i].end());
        s.pending[i].clear();
    }
}

// An update pass over one list: records created during it wait for the next
// one, and the lists stay in place.
struct PassScope {
    PassScope() { ++S().passDepth; }
    ~PassScope() {
        if (--S().passDepth == 0) JoinPending();
    }
};

// A handle call that drives its record and so may run its getter or setter,
// which may run a pass: that pass must leave the record's memory alone.
struct HoldScope {
    HoldScope() { ++S().holdDepth; }
    ~HoldScope() { --S().holdDepth; }
    HoldScope(const HoldScope&) = delete;
    HoldScope& operator=(const HoldScope&) = delete;
};

// Walks the root records of every list (those waiting to join included), in
// creation order per list; records added meanwhile wait for the next walk.
template <class Fn>
int ForEachRoot(Fn&& fn) {
    ManagerState& s = S();
    int count = 0;
    ++s.walkDepth;
    struct WalkEnd {
        ~WalkEnd() { --S().walkDepth; }
    } walkEnd;
    for (int list = 0; list < kListCount; ++list) {
        for (auto* entries : {&s.lists[list], &s.pending[list]}) {
            const size_t size = entries->size();
            for (size_t i = 0; i < size; ++i) {
                TweenRecord* record = (*entries)[i].record;
                if (!record || !record->alive || record->parent != nullptr || ListOf(record->updateType) != list) {
                    continue;
                }
                if (fn(*record)) ++count;
            }
        }
    }
    return count;
}

const FrameHookRegistrar kFrameHookFixed{FramePhase::FixedTweens, [] {
    // Inside a fixed step both clocks move by the fixed step.
    TweenManager::Update(UpdateType::Fixed, Time::deltaTime(), Time::deltaTime());
}};
const FrameHookRegistrar kFrameHookNormal{FramePhase::Tweens, [] {
    TweenManager::Update(UpdateType::Normal, Time::deltaTime(), Time::unscaledDeltaTime());
}};
const FrameHookRegistrar kFrameHookLate{FramePhase::LateTweens, [] {
    TweenManager::Update(UpdateType::Late, Time::deltaTime(), Time::unscaledDeltaTime());
}};

// A destroyed target takes its tweens with it at once, their OnKill running
// while the target still exists.
const DestroyHookRegistrar kDestroyHook([](std::span<const ObjectHandle> dying) { TweenManager::KillTargets(dying); });

const RuntimeResetRegistrar kReset{[] { TweenManager::Reset(); }};

} // namespace

// --- records ---------------------------------------------------------------------

void* TweenManager::AcquireMemory(int kind, size_t size) {
    auto& pools = S().pools;
    if (static_cast<size_t>(kind) < pools.size() && !pools[static_cast<size_t>(kind)].blocks.empty()) {
        std::vector<void*>& blocks = pools[static_cast<size_t>(kind)].blocks;
        void* memory = blocks.back();
        blocks.pop_back();
        return memory;
    }
    return ObjectMemory::Allocate(size);
}

void TweenManager::Register(TweenRecord& record) {
    ManagerState& s = S();
    uint32_t slot = 0;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        if (s.slots.empty()) s.slots.push_back(Slot{});
        slot = static_cast<uint32_t>(s.slots.size());
        s.slots.push_back(Slot{});
    }
    record.slot = slot;
    record.generation = ++g_nextGeneration;
    s.slots[slot] = Slot{&record, record.generation};

    const TweenDefaults& d = s.defaults;
    record.ease = record.isSequence ? Ease::Linear : (d.ease == Ease::Unset ? Ease::OutQuad : d.ease);
    record.autoKill = d.autoKill;
    record.loopType = d.loopType;
    record.overshoot = d.overshoot;
    record.period = d.period;
    record.updateType = d.updateType;
    record.independent = d.independentUpdate;
    record.recyclable = d.recyclable;

    AddToList(record, ListOf(record.updateType));
    ++s.aliveRoots;
}

TweenRecord* TweenManager::Find(uint32_t slot, uint32_t generation) {
    ManagerState& s = S();
    if (generation == 0 || slot >= s.slots.size()) return nullptr;
    const Slot& entry = s.slots[slot];
    if (entry.generation != generation) return nullptr;
    TweenRecord* record = entry.record;
    if (record->fast) {
        // Its time in the loop lives in the entry meanwhile.
        const TweenEntry& hot = s.lists[ListOf(record->updateType)][record->laneIndex];
        record->completedLoops = hot.completedLoops;
        record->position = hot.position;
    }
    return record;
}

const TweenRecord* TweenManager::Peek(uint32_t slot, uint32_t generation) { return Find(slot, generation); }

TweenRecord* TweenManager::Resolve(uint32_t slot, uint32_t generation) {
    TweenRecord* record = Find(slot, generation);
    if (record) LeaveFastPath(*record);
    return record;
}

void TweenManager::LeaveFastPath(TweenRecord& record) {
    if (record.fast) FastPath::WriteBack(S().lists[ListOf(record.updateType)][record.laneIndex]);
}

void TweenManager::KillFinished(TweenEntry& entry) {
    TweenRecord& record = *entry.record;
    const int list = ListOf(record.updateType);
    // What the finish ran (the setter) may have given it a callback or moved it
    // to another list, and a pass run from a getter or setter may have a caller
    // up the stack that still holds the record: then it goes the general way.
    const ManagerState& s = S();
    if (s.passDepth != 1 || s.walkDepth != 0 || s.holdDepth != 0 || !record.alive || record.callbacks ||
        record.parent || record.isSequence || record.listMask != (1u << list)) {
        KillNow(record);
        return;
    }
    record.alive = false;
    record.playing = false;
    // An alive root holds its own handle slot: no need to look.
    FreeSlot(record.slot);
    --S().aliveRoots;
    S().dirty[list] = true;
    entry.record = nullptr;
    FreeRecord(&record);
}

void TweenManager::Warn(std::string_view message) { Console::LogWarning(message); }

void TweenManager::KillNow(TweenRecord& record) {
    if (!record.alive) return;
    LeaveFastPath(record);
    record.alive = false;
    record.playing = false;
    ReleaseSlot(record);
    if (record.parent == nullptr) {
        --S().aliveRoots;
        MarkListsDirty(record);
    }
    Fire(record, &TweenCallbacks::onKill);
    if (record.isSequence) {
        auto& sequence = static_cast<SequenceRecord&>(record);
        for (size_t i = 0; i < sequence.items.size(); ++i) {
            if (sequence.items[i].tween) KillNow(*sequence.items[i].tween);
        }
    }
}

bool TweenManager::ValueFailed(TweenRecord& record, const char* what) {
    if (!S().safeMode) throw;
    Console::LogWarning(std::string("A tween stopped because its value could not be read or written: ") + what);
    if (record.parent == nullptr) {
        KillNow(record);
        return false;
    }
    record.valueBroken = true;
    return true;
}

// --- one record ------------------------------------------------------------------

void TweenManager::SetUpdate(TweenRecord& record, UpdateType type, bool independent) {
    if (record.parent) {
        Warn("A tween inside a sequence follows its sequence's update; SetUpdate was ignored.");
        return;
    }
    LeaveFastPath(record);
    record.independent = independent;
    if (record.updateType == type) return;
    ManagerState& s = S();
    const int from = ListOf(record.updateType);
    auto& fromList = s.lists[from];
    if (s.passDepth == 0 && s.walkDepth == 0 && !fromList.empty() && fromList.back().record == &record) {
        // Just made (the usual case: a setting chained at creation): it leaves
        // its first list at once instead of waiting there for a compaction.
        fromList.pop_back();
        record.listMask = static_cast<uint8_t>(record.listMask & ~(1u << from));
    } else {
        s.dirty[from] = true;
    }
    record.updateType = type;
    const int list = ListOf(type);
    if ((record.listMask & (1u << list)) == 0) AddToList(record, list);
}

void TweenManager::Play(TweenRecord& record) {
    if (record.parent || record.complete || record.playing) return;
    record.playing = true;
    if (record.startFired) Fire(record, &TweenCallbacks::onPlay);
}

void TweenManager::Pause(TweenRecord& record) {
    if (record.parent) return;
    LeaveFastPath(record);
    record.playing = false;
}

bool TweenManager::RewindToStart(TweenRecord& record, bool includeDelay) {
    const HoldScope hold;
    LeaveFastPath(record);
    record.playing = false;
    if (record.started && !TimeDriver::MoveTo(record, TimePoint{}, Drive::Silent, 0.0f)) return false;
    record.completedLoops = 0;
    record.position = 0.0f;
    record.complete = false;
    record.delayDone = !includeDelay;
    record.elapsedDelay = includeDelay ? 0.0f : record.delay;
    return true;
}

void TweenManager::Rewind(TweenRecord& record, bool includeDelay) {
    if (record.parent) {
        Warn("A tween inside a sequence can't be rewound alone: rewind its sequence.");
        return;
    }
    const bool atStart = !record.startFired && record.elapsedDelay == 0.0f;
    if (!RewindToStart(record, includeDelay)) return;
    if (!atStart) Fire(record, &TweenCallbacks::onRewind);
}

void TweenManager::Restart(TweenRecord& record, bool includeDelay, float changeDelayTo) {
    if (record.parent) {
        Warn("A tween inside a sequence can't be restarted alone: restart its sequence.");
        return;
    }
    if (changeDelayTo >= 0.0f) record.delay = changeDelayTo;
    if (!RewindToStart(record, includeDelay)) return;
    Play(record);
}

void TweenManager::Complete(TweenRecord& record) {
    if (record.parent) {
        Warn("A tween inside a sequence can't be completed alone: complete its sequence.");
        return;
    }
    if (record.complete || record.loops < 0) return;
    const HoldScope hold;
    LeaveFastPath(record);
    record.delayDone = true;
    record.elapsedDelay = record.delay;
    TimeDriver::MoveTo(record, TimePoint{record.loops, 0.0f, true}, Drive::Jump, 0.0f);
}

void TweenManager::Kill(TweenRecord& record, bool complete) {
    if (record.parent) {
        Warn("A tween inside a sequence can't be killed alone: kill its sequence.");
        return;
    }
    const uint32_t generation = record.generation;
    if (complete) {
        Complete(record);
        if (!IsAlive(record, generation)) return;
    }
    KillNow(record);
}

void TweenManager::Goto(TweenRecord& record, float time, bool andPlay) {
    if (record.parent) {
        Warn("A tween inside a sequence can't be moved alone: move its sequence.");
        return;
    }
    const uint32_t generation = record.generation;
    const HoldScope hold;
    LeaveFastPath(record);
    record.delayDone = true;
    record.elapsedDelay = record.delay;
    TimePoint to;
    if (record.loops < 0 && record.duration > 0.0f) {
        if (time < 0.0f) time = 0.0f;
        to.loops = static_cast<int>(std::floor(time / record.duration));
        to.position = time - static_cast<float>(to.loops) * record.duration;
    } else {
        to = TimeDriver::Split(record, time);
    }
    if (!TimeDriver::MoveTo(record, to, Drive::Jump, 0.0f)) return;
    if (!IsAlive(record, generation) || record.complete) return;
    if (andPlay) {
        Play(record);
    } else {
        record.playing = false;
    }
}

void TweenManager::MakeFrom(TweenRecord& record, const TweenValue* value) {
    if (record.startFired) {
        Warn("From() only works before a tween has started; it was ignored.");
        return;
    }
    if (TargetMissing(record)) return;
    const HoldScope hold;
    try {
        if (!record.MakeFrom(value)) {
            Warn("From() was given a value of another type than the tween's, or the tween has no value; it was "
                 "ignored.");
            return;
        }
    } catch (const std::exception& error) {
        ValueFailed(record, error.what());
        return;
    }
    record.started = true;
}

// --- sequences -------------------------------------------------------------------

namespace {

bool IsAncestorOrSelf(const TweenRecord& candidate, const TweenRecord& record) {
    for (const TweenRecord* r = &record; r; r = r->parent) {
        if (r == &candidate) return true;
    }
    return false;
}

bool CanChangeSequence(SequenceRecord& sequence) {
    if (!sequence.alive) return false;
    if (sequence.startFired) {
        Console::LogWarning("A sequence can't take new items once it has started playing.");
        return false;
    }
    return true;
}

void InsertItem(SequenceRecord& sequence, SequenceItem item, bool atFront) {
    auto& items = sequence.items;
    const auto at = atFront ? std::lower_bound(items.begin(), items.end(), item.start,
                                               [](const SequenceItem& i, float t) { return i.start < t; })
                            : std::upper_bound(items.begin(), items.end(), item.start,
                                               [](float t, const SequenceItem& i) { return t < i.start; });
    items.insert(at, std::move(item));
}

void ShiftItems(SequenceRecord& sequence, float by) {
    for (SequenceItem& item : sequence.items) item.start += by;
    sequence.lastStart += by;
    sequence.duration += by;
}

} // namespace

void TweenManager::AddTween(SequenceRecord& sequence, TweenRecord& tween, Place place, float at) {
    if (!CanChangeSequence(sequence)) return;
    if (IsAncestorOrSelf(tween, sequence)) {
        Warn("A sequence can't contain itself.");
        return;
    }
    if (tween.parent) {
        Warn("That tween is already inside a sequence.");
        return;
    }
    if (tween.startFired) {
        Warn("A tween that has started playing can't be added to a sequence.");
        return;
    }
    if (tween.loops < 0) {
        Warn("Endless loops inside a sequence play once.");
        tween.loops = 1;
    }
    tween.parent = &sequence;
    tween.playing = true;
    --S().aliveRoots;
    MarkListsDirty(tween);

    SequenceItem item;
    item.tween = &tween;
    item.span = tween.delay + tween.FullDuration();
    switch (place) {
        case Place::Append:
            item.start = sequence.duration;
            break;
        case Place::Join:
            item.start = sequence.lastStart;
            break;
        case Place::Insert:
            item.start = std::max(0.0f, at);
            break;
        case Place::Prepend:
            ShiftItems(sequence, item.span);
            item.start = 0.0f;
            break;
    }
    if (place != Place::Join) sequence.lastStart = item.start;
    if (place != Place::Prepend) sequence.duration = std::max(sequence.duration, item.start + item.span);
    InsertItem(sequence, std::move(item), place == Place::Prepend);
}

void TweenManager::AddCallback(SequenceRecord& sequence, TweenCallback callback, Place place, float at) {
    if (!CanChangeSequence(sequence)) return;
    SequenceItem item;
    item.callback = std::move(callback);
    switch (place) {
        case Place::Append:
            item.start = sequence.duration;
            sequence.lastStart = item.start;
            break;
        case Place::Join:
            item.start = sequence.lastStart;
            break;
        case Place::Insert:
            item.start = std::max(0.0f, at);
            sequence.duration = std::max(sequence.duration, item.start);
            break;
        case Place::Prepend:
            item.start = 0.0f;
            break;
    }
    InsertItem(sequence, std::move(item), place == Place::Prepend);
}

void TweenManager::AddInterval(SequenceRecord& sequence, float seconds, bool prepend) {
    if (!CanChangeSequence(sequence)) return;
    if (seconds < 0.0f) seconds = 0.0f;
    if (prepend) {
        ShiftItems(sequence, seconds);
        sequence.lastStart = 0.0f;
    } else {
        sequence.lastStart = sequence.duration;
        sequence.duration += seconds;
    }
}

// --- global control --------------------------------------------------------------

int TweenManager::KillTarget(const Ref<Object>& target, bool complete) {
    if (target.IsNull()) return 0;
    const ObjectHandle handle = target.handle();
    return ForEachRoot([&](TweenRecord& record) {
        if (record.target.handle() != handle) return false;
        Kill(record, complete);
        return true;
    });
}

int TweenManager::KillTargets(std::span<const ObjectHandle> targets) {
    if (S().aliveRoots == 0) return 0;
    return ForEachRoot([&](TweenRecord& record) {
        if (record.target.IsNull()) return false;
        if (std::find(targets.begin(), targets.end(), record.target.handle()) == targets.end()) return false;
        KillNow(record);
        return true;
    });
}

int TweenManager::KillId(const TweenId& id, bool complete) {
    if (std::holds_alternative<std::monostate>(id)) return 0;
    return ForEachRoot([&](TweenRecord& record) {
        if (!record.extras || record.extras->id != id) return false;
        Kill(record, complete);
        return true;
    });
}

int TweenManager::KillAll(bool complete) {
    return ForEachRoot([&](TweenRecord& record) {
        Kill(record, complete);
        return true;
    });
}

int TweenManager::PauseAll() {
    return ForEachRoot([](TweenRecord& record) {
        if (!record.playing) return false;
        Pause(record);
        return true;
    });
}

int TweenManager::PlayAll() {
    return ForEachRoot([](TweenRecord& record) {
        if (record.playing || record.complete) return false;
        Play(record);
        return true;
    });
}

int TweenManager::ActiveCount() { return S().aliveRoots; }

bool TweenManager::IsTweening(const Ref<Object>& target) {
    if (target.IsNull()) return false;
    const ObjectHandle handle = target.handle();
    return ForEachRoot([&](TweenRecord& record) { return record.target.handle() == handle; }) > 0;
}

void TweenManager::Update(UpdateType type, float scaledDelta, float unscaledDelta) {
    ManagerState& s = S();
    const int list = ListOf(type);
    {
        PassScope scope;
        auto& entries = s.lists[list];  // stays in place during the pass
        const size_t size = entries.size();
        size_t i = 0;
        while (i < size) {
            // Runs of fast entries go in one sweep; the driver takes the rest.
            i = FastPath::AdvanceRun(entries.data(), i, size, type, scaledDelta, unscaledDelta);
            if (i == size) break;
            TweenEntry& entry = entries[i];
            const auto index = static_cast<uint32_t>(i++);
            TweenRecord* record = entry.record;
            if (!record || !record->alive || record->parent != nullptr || record->updateType != type) continue;
            if (TargetMissing(*record)) {
                KillNow(*record);
                continue;
            }
            if (!record->playing || record->complete) continue;
            // A leaf that could start straight onto the fast path did so in
            // the run; this one is the general driver's.
            TimeDriver::Advance(*record, record->independent ? unscaledDelta : scaledDelta);
            if (FastPath::Fits(*record, type)) FastPath::Take(entry, index);
        }
    }
    CompactDirty();
}

TweenDefaults& TweenManager::Defaults() { return S().defaults; }

void TweenManager::Reserve(int tweens, int sequences) {
    ManagerState& s = S();
    const size_t total = static_cast<size_t>(std::max(0, tweens) + std::max(0, sequences));
    if (s.slots.capacity() < total + 1) s.slots.reserve(total + 1);
    if (s.freeSlots.capacity() < total) s.freeSlots.reserve(total);
    for (auto& list : s.lists) {
        if (list.capacity() < total) list.reserve(total);
    }
}

void TweenManager::SetSafeMode(bool safeMode) { S().safeMode = safeMode; }
bool TweenManager::safeMode() { return S().safeMode; }

void TweenManager::Reset() {
    ManagerState& s = S();
    // Everything goes without callbacks: the world the callbacks belong to is
    // being torn down.
    std::unordered_set<TweenRecord*> records;
    std::vector<TweenRecord*> pending;
    for (int list = 0; list < kListCount; ++list) {
        for (const TweenEntry& entry : s.lists[list]) {
            if (entry.record) pending.push_back(entry.record);
        }
        for (const TweenEntry& entry : s.pending[list]) pending.push_back(entry.record);
    }
    for (const Slot& slot : s.slots) {
        if (slot.record) pending.push_back(slot.record);
    }
    while (!pending.empty()) {
        TweenRecord* record = pending.back();
        pending.pop_back();
        if (!records.insert(record).second) continue;
        if (record->isSequence) {
            for (SequenceItem& item : static_cast<SequenceRecord*>(record)->items) {
                if (item.tween) pending.push_back(item.tween);
            }
        }
    }
    for (TweenRecord* record : records) {
        if (record->isSequence) {
            for (SequenceItem& item : static_cast<SequenceRecord*>(record)->items) item.tween = nullptr;
        }
    }
    for (TweenRecord* record : records) {
        void* memory = BlockOf(record);
        const size_t size = record->memorySize;
        record->~TweenRecord();
        ObjectMemory::Free(memory, size);
    }
    for (auto& pool : s.pools) {
        for (void* memory : pool.blocks) ObjectMemory::Free(memory, pool.blockSize);
    }
    ReleaseSpareCallbacks();
    ValueStore<float>::Clear();
    ValueStore<Vector2>::Clear();
    ValueStore<Vector3>::Clear();
    ValueStore<Vector4>::Clear();
    ValueStore<Color>::Clear();
    s = ManagerState();
}

} // namespace engine::detail
