#pragma once

#include <cstdint>
#include <new>
#include <span>
#include <string_view>

#include "engine/tween/detail/TweenRecord.h"

// Internal to the tweening library: owns every tween record, hands out the
// generational slots behind the handles and runs the update passes.
namespace engine::detail {

// A small number per record class, for its pool of recycled blocks.
inline int NextRecordKind() {
    static int next = 0;
    return next++;
}
template <class T>
int RecordKind() {
    static const int kind = NextRecordKind();
    return kind;
}

class TweenManager {
public:
    template <class T>
    static T* Create() {
        const int kind = RecordKind<T>();
        T* record = new (AcquireMemory(kind, sizeof(T))) T();
        record->memorySize = sizeof(T);
        record->poolKind = kind;
        Register(*record);
        return record;
    }
    // A straight-line value tween to `end` over `duration`; the caller gives
    // it its getter and setter or its object property.
    template <class T>
    static LinearValueRecord<T>* CreateLinear(T end, float duration) {
        auto* r = Create<LinearValueRecord<T>>();
        r->value.end = end;
        r->duration = duration > 0.0f ? duration : 0.0f;
        return r;
    }

    // The record behind a handle, its state all in the record (taken back
    // from the fast path: the caller may change it).
    static TweenRecord* Resolve(uint32_t slot, uint32_t generation);
    // The same for a look only: the record stays on the fast path.
    static const TweenRecord* Peek(uint32_t slot, uint32_t generation);
    // Takes a record's state back from the fast path, if it is there.
    static void LeaveFastPath(TweenRecord& record);
    // Kills a record at once and, for a sequence, everything in it; fires
    // OnKill. The memory goes when no update list holds it any more.
    static void KillNow(TweenRecord& record);
    // Kills a root leaf that reached its end on the fast path with auto-kill,
    // `entry` being its entry in the list under the pass. With nothing left to
    // call, no other list holding it and no caller up the stack that may hold
    // it (the pass is the outermost one, not run from a handle call's getter
    // or setter), its memory goes at once and the entry is left empty (no
    // record) for the list's next compaction; otherwise it dies as KillNow has it.
    static void KillFinished(TweenEntry& entry);
    // What a failing getter or setter does to its tween, called from the
    // catch block: in safe mode the tween stops (a nested one just stops
    // writing) and the result says whether it lives on; otherwise the error
    // goes on up.
    static bool ValueFailed(TweenRecord& record, const char* what);

    // Settings and control of one record (through its handle).
    static void SetUpdate(TweenRecord& record, UpdateType type, bool independent);
    static void Play(TweenRecord& record);
    static void Pause(TweenRecord& record);
    static void Rewind(TweenRecord& record, bool includeDelay);
    static void Restart(TweenRecord& record, bool includeDelay, float changeDelayTo);
    static void Complete(TweenRecord& record);
    static void Kill(TweenRecord& record, bool complete);
    static void Goto(TweenRecord& record, float time, bool andPlay);
    static void MakeFrom(TweenRecord& record, const TweenValue* value);

    // Sequence building. `at` is a time for Insert; the kinds follow the
    // Sequence handle's methods.
    enum class Place { Append, Join, Insert, Prepend };
    static void AddTween(SequenceRecord& sequence, TweenRecord& tween, Place place, float at);
    static void AddCallback(SequenceRecord& sequence, TweenCallback callback, Place place, float at);
    static void AddInterval(SequenceRecord& sequence, float seconds, bool prepend);

    // Global control.
    static int KillTarget(const Ref<Object>& target, bool complete);
    // Kills, without completing, the root tweens and sequences whose target
    // is one of these objects (objects being destroyed).
    static int KillTargets(std::span<const ObjectHandle> targets);
    static int KillId(const TweenId& id, bool complete);
    static int KillAll(bool complete);
    static int PauseAll();
    static int PlayAll();
    static int ActiveCount();
    static bool IsTweening(const Ref<Object>& target);

    static void Update(UpdateType type, float scaledDelta, float unscaledDelta);

    static TweenDefaults& Defaults();
    static void Reserve(int tweens, int sequences);
    static void SetSafeMode(bool safeMode);
    static bool safeMode();
    static void Reset();

    // Logs a warning that a handle call could not act, naming the call.
    static void Warn(std::string_view message);

private:
    static void* AcquireMemory(int kind, size_t size);
    // The record behind a handle with its time in the loop up to date.
    static TweenRecord* Find(uint32_t slot, uint32_t generation);
    static void Register(TweenRecord& record);
    // Back at the start of the first loop, paused, the delay still to come
    // when `includeDelay`. False when the record died on the way.
    static bool RewindToStart(TweenRecord& record, bool includeDelay);
};

} // namespace engine::detail
