#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/tween/TweenTypes.h"

// Internal to the tweening library: the entries of the update lists and the
// fast path that advances most of them.
//
// A list entry names its record and, while the record is a plain running
// leaf (a value moving from start to end: no delay left, no callbacks, an
// ease by name, not inside a sequence), carries that record's hot state too:
// timing, ease and the target, with the value's own hot part (start, change,
// end, setter) in a dense slot beside it (TweenValueStore.h). The pass then
// advances the entry without touching the record; the record's own
// position and loop count wait in the entry until something asks for them.
// Anything that reads or changes the record through a handle or the manager
// takes the state back into the record first (`FastPath::WriteBack`), and the
// next pass copies it out again once the record still fits. One list holds
// both kinds, in creation order, so tweens on one property keep writing in the
// order they were made.
namespace engine::detail {

class TweenRecord;

// The value type of a leaf on the fast path; None: the record is driven by
// the general time driver.
enum class FastValue : uint8_t { None, Float, Vector2, Vector3, Vector4, Color };

struct TweenEntry {
    TweenRecord* record = nullptr;

    // --- the fast path's copy (valid while `value` is not None) ------------
    FastValue value = FastValue::None;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    bool independent = false;
    bool snapping = false;
    int loops = 1;
    int completedLoops = 0;
    float position = 0.0f;
    float duration = 0.0f;
    float overshoot = 0.0f;
    float period = 0.0f;
    ObjectHandle target;         // the record's target (null: none)
    const void* slot = nullptr;  // the record's ValueSlot<T>: start, change, end, setter

    explicit TweenEntry(TweenRecord* r) : record(r) {}
};

class FastPath {
public:
    // The record can be advanced by the fast path: a running root leaf whose
    // delay is over, without callbacks or a custom ease, of a value type the
    // fast path knows (the record says so by naming its value slot).
    static bool Fits(const TweenRecord& record, UpdateType list);
    // A leaf at its first update that will fit once started (no delay, the
    // rest as Fits) starts here, taking its start value as the general driver
    // would, and joins the fast path at once: it is never driven by the general
    // driver. False when the record is not such a leaf (nothing was done).
    static bool Begin(TweenEntry& entry, uint32_t index, UpdateType list);
    // Copies the record's hot state into its entry; `index` is the entry's
    // place in its list. The record must fit.
    static void Take(TweenEntry& entry, uint32_t index);
    // Hands the state back to the record: the entry keeps only the record.
    static void WriteBack(TweenEntry& entry);
    // Advances the entries of the `list` pass from `begin` on while they are
    // on the fast path (or join it through Begin), each by the delta of its
    // clock, and returns the index of the first one that is not (or `end`).
    // A tween that reaches its end is completed here (and killed with
    // auto-kill), its state handed back to its record. An entry whose target
    // is gone is handed back unmoved for the general driver, and the run
    // stops there.
    static size_t AdvanceRun(TweenEntry* entries, size_t begin, size_t end, UpdateType list, float scaledDelta,
                             float unscaledDelta);
};

} // namespace engine::detail
