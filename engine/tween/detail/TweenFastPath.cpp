#include "engine/tween/detail/TweenFastPath.h"

#include <exception>
#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Easing.h"
#include "engine/tween/detail/EaseShapes.h"
#include "engine/tween/detail/TweenManager.h"
#include "engine/tween/detail/TweenTimeline.h"

namespace engine::detail {

namespace {

// What Fits asks of a record apart from having started.
bool FitsOnceStarted(const TweenRecord& r, UpdateType list) {
    return r.alive && !r.fast && r.parent == nullptr && r.updateType == list && r.playing && !r.complete &&
           !r.valueBroken && !r.isSequence && r.duration > 0.0f && !r.callbacks && !r.HasCustomEase() &&
           r.ease != Ease::INTERNAL_Custom;
}

} // namespace

bool FastPath::Fits(const TweenRecord& r, UpdateType list) {
    return r.started && r.startFired && r.delayDone && FitsOnceStarted(r, list);
}

bool FastPath::Begin(TweenEntry& entry, uint32_t index, UpdateType list) {
    TweenRecord& r = *entry.record;
    if (r.startFired || (!r.delayDone && r.delay > 0.0f) || !FitsOnceStarted(r, list)) return false;
    // The first steps of the general driver (TimeDriver::Advance, MoveTo and
    // StartUp) for a root leaf with no delay and no callbacks: the delay is
    // over at once, the start value is taken, the start has happened.
    r.delayDone = true;
    r.elapsedDelay = r.delay;
    if (!r.started) {
        if (TargetMissing(r)) {
            TweenManager::KillNow(r);
            return true;
        }
        try {
            if (!r.Startup()) {
                TweenManager::KillNow(r);
                return true;
            }
        } catch (const std::exception& error) {
            if (!TweenManager::ValueFailed(r, error.what())) return true;
        }
        r.started = true;
    }
    r.startFired = true;
    // A leaf of a value type the fast path does not know goes on with the
    // general driver, which finds it started.
    Take(entry, index);
    return true;
}

void FastPath::Take(TweenEntry& entry, uint32_t index) {
    TweenRecord& r = *entry.record;
    if (!r.FillFast(entry)) return;
    entry.ease = r.ease;
    entry.loopType = r.loopType;
    entry.independent = r.independent;
    entry.snapping = r.snapping;
    entry.loops = r.loops;
    entry.completedLoops = r.completedLoops;
    entry.position = r.position;
    entry.duration = r.duration;
    entry.overshoot = r.overshoot;
    entry.period = r.period;
    entry.target = r.target.handle();
    r.fast = true;
    r.laneIndex = index;
}

void FastPath::WriteBack(TweenEntry& entry) {
    TweenRecord& r = *entry.record;
    r.completedLoops = entry.completedLoops;
    r.position = entry.position;
    r.fast = false;
    entry.value = FastValue::None;
}

namespace {

// The entries of one value type are advanced by a sweep of their own (Sweep<T>),
// so the value's slot is read and written through its type, with no dispatch
// per entry; a run of mixed types goes from one sweep to the next.

template <class T>
[[gnu::always_inline]] inline void Write(const void* slotMemory, bool snapping, Object* target, float eased, float steps) {
    const auto& slot = *static_cast<const ValueSlot<T>*>(slotMemory);
    const T value = LinearValueAt(slot, eased, steps, snapping);
    if (slot.write) {
        slot.write(target, value);
    } else {
        slot.setter(value);
    }
}

// The last step of a tween on the fast path, as the general driver takes it
// (MoveTo reaching the end): the state goes back to the record, which is
// complete before its end value is written, then stops, and with auto-kill
// dies. The tween has no callbacks to fire on the way. Once per tween, so kept
// out of the sweeps' loops.
template <class T>
[[gnu::noinline]] void Finish(TweenEntry& e, Object* target, TimePoint to, float eased, float steps) {
    TweenRecord& r = *e.record;
    const uint32_t generation = r.generation;
    FastPath::WriteBack(e);
    r.completedLoops = to.loops;
    r.position = to.position;
    r.complete = true;
    try {
        Write<T>(e.slot, e.snapping, target, eased, steps);
    } catch (const std::exception& error) {
        TweenManager::ValueFailed(r, error.what());
    }
    if (!IsAlive(r, generation)) return;
    r.playing = false;
    r.Finished();
    if (!IsAlive(r, generation)) return;
    if (r.autoKill) TweenManager::KillFinished(e);
}

// How a sweep eases: one shape for a run of tweens with that ease, chosen
// once for the run, or any ease by name, chosen per tween.
template <Ease kEase, float (*kShape)(float)>
struct OneShape {
    static bool Takes(Ease ease) { return ease == kEase; }
    static float Eased(const TweenEntry& /*e*/, float t) { return kShape(t); }
};

struct AnyShape {
    static bool Takes(Ease /*ease*/) { return true; }
    static float Eased(const TweenEntry& e, float t) { return Easing::Evaluate(e.ease, t, e.overshoot, e.period); }
};

// One entry's step; false when it needs the general driver (handed back).
// Inlined whole into each sweep's loop: the loop is the hot path.
template <class T, class Shape>
[[gnu::always_inline]] inline bool AdvanceOne(TweenEntry& e, float dt) {
    // The same steps as the general driver takes for such a leaf (TimeDriver::
    // Advance, MoveTo and ApplyLeaf), without the callbacks it does not have.
    Object* target = nullptr;
    if (!e.target.IsNull()) {
        target = Object::FromHandle(e.target);
        if (!target) {
            FastPath::WriteBack(e);
            return false;
        }
    }
    const TimePoint to = MoveOn(e.position, e.completedLoops, e.duration, e.loops, dt);
    const LeafProgress at = LeafProgressAt(to, e.duration, e.loops, e.loopType);
    const float steps = e.loopType == LoopType::Incremental ? static_cast<float>(at.loopIndex) : 0.0f;
    const float eased = Shape::Eased(e, at.t);
    if (to.atEnd) {
        Finish<T>(e, target, to, eased, steps);
        return true;
    }
    e.completedLoops = to.loops;
    e.position = to.position;
    // The setter may reach this tween through a handle (and so take its state
    // back): nothing of the entry is used after the write.
    try {
        Write<T>(e.slot, e.snapping, target, eased, steps);
    } catch (const std::exception& error) {
        TweenRecord& record = *e.record;
        if (record.fast) FastPath::WriteBack(e);
        TweenManager::ValueFailed(record, error.what());
    }
    return true;
}

// What every sweep of one pass shares: the list's entries and the pass.
struct Pass {
    TweenEntry* entries;
    size_t end;
    UpdateType list;
    float scaledDelta;
    float unscaledDelta;
};

// Advances the entries from `i` on while they hold values of type T on the
// fast path with an ease the shape takes; returns the index of the first one
// that does not. A leaf at its first update starts here and goes on in the
// same run when it fits it, so tweens made together are swept together.
template <class T, class Shape>
size_t SweepShaped(const Pass& pass, size_t i) {
    constexpr FastValue kind = FastValueOf<T>();
    // A few entries ahead, the value slots are fetched while this one is
    // worked on (an entry off the fast path may name no slot or an old one:
    // a prefetch never faults).
    constexpr size_t kAhead = 8;
    TweenEntry* const entries = pass.entries;
    for (; i < pass.end; ++i) {
        if (i + kAhead < pass.end) __builtin_prefetch(entries[i + kAhead].slot);
        TweenEntry& e = entries[i];
        if (e.value == FastValue::None) {
            if (!e.record || e.record->startFired || !FastPath::Begin(e, static_cast<uint32_t>(i), pass.list)) {
                return i;
            }
            if (e.value == FastValue::None) {
                // Killed as it started, or a leaf for the general driver.
                if (!e.record || !e.record->alive) continue;
                return i;
            }
        }
        if (e.value != kind || !Shape::Takes(e.ease) ||
            !AdvanceOne<T, Shape>(e, e.independent ? pass.unscaledDelta : pass.scaledDelta)) {
            return i;
        }
    }
    return pass.end;
}

// The sweep for the run that starts at `i`, its ease chosen from the first
// entry: the common polynomial shapes each have a loop of their own.
template <class T>
size_t Sweep(const Pass& pass, size_t i) {
    namespace shapes = ease_shapes;
    switch (pass.entries[i].ease) {
        case Ease::Linear: return SweepShaped<T, OneShape<Ease::Linear, shapes::Linear>>(pass, i);
        case Ease::InQuad: return SweepShaped<T, OneShape<Ease::InQuad, shapes::InQuad>>(pass, i);
        case Ease::OutQuad: return SweepShaped<T, OneShape<Ease::OutQuad, shapes::OutQuad>>(pass, i);
        case Ease::InOutQuad: return SweepShaped<T, OneShape<Ease::InOutQuad, shapes::InOutQuad>>(pass, i);
        case Ease::InCubic: return SweepShaped<T, OneShape<Ease::InCubic, shapes::InCubic>>(pass, i);
        case Ease::OutCubic: return SweepShaped<T, OneShape<Ease::OutCubic, shapes::OutCubic>>(pass, i);
        case Ease::InOutCubic: return SweepShaped<T, OneShape<Ease::InOutCubic, shapes::InOutCubic>>(pass, i);
        default: return SweepShaped<T, AnyShape>(pass, i);
    }
}

} // namespace

size_t FastPath::AdvanceRun(TweenEntry* entries, size_t begin, size_t end, UpdateType list, float scaledDelta,
                            float unscaledDelta) {
    const Pass pass{entries, end, list, scaledDelta, unscaledDelta};
    size_t i = begin;
    while (i < end) {
        switch (entries[i].value) {
            case FastValue::None: {
                // A leaf at its first update starts here and goes on in the sweep.
                TweenEntry& e = entries[i];
                if (!e.record || e.record->startFired || !Begin(e, static_cast<uint32_t>(i), list) ||
                    e.value == FastValue::None) {
                    return i;
                }
                break;
            }
            case FastValue::Float:
                i = Sweep<float>(pass, i);
                break;
            case FastValue::Vector2:
                i = Sweep<Vector2>(pass, i);
                break;
            case FastValue::Vector3:
                i = Sweep<Vector3>(pass, i);
                break;
            case FastValue::Vector4:
                i = Sweep<Vector4>(pass, i);
                break;
            case FastValue::Color:
                i = Sweep<Color>(pass, i);
                break;
        }
    }
    return end;
}

} // namespace engine::detail
