#pragma once

#include <cstdint>
#include <new>
#include <string_view>
#include <typeindex>

#include "engine/tween/detail/TweenRecord.h"

// Internal to the tweening library: owns every tween record, hands out the
// generational slots behind the handles and runs the update passes.
namespace engine::detail {

// Library-wide settings every new tween starts from.
struct TweenDefaultsState {
    Ease ease = Ease::OutQuad;
    bool autoKill = true;
    LoopType loopType = LoopType::Restart;
    float overshoot = 1.70158f;
    float period = 0.0f;
    UpdateType updateType = UpdateType::Normal;
    bool independentUpdate = false;
    bool recyclable = false;
};

class TweenManager {
public:
    // How far a time change reaches: Play fires everything on the way, Jump
    // (goto, complete) fires the record's own callbacks only, Silent nothing.
    enum class Drive { Play, Jump, Silent };

    template <class T>
    static T* Create() {
        T* record = new (AcquireMemory(typeid(T), sizeof(T))) T();
        record->memory = record;
        Register(*record);
        return record;
    }

    static TweenRecord* Resolve(uint32_t slot, uint32_t generation);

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
    static int KillId(const TweenId& id, bool complete);
    static int KillAll(bool complete);
    static int PauseAll();
    static int PlayAll();
    static int ActiveCount();
    static bool IsTweening(const Ref<Object>& target);

    static void Update(UpdateType type, float scaledDelta, float unscaledDelta);

    static TweenDefaultsState& Defaults();
    static void Reserve(int tweens, int sequences);
    static void SetSafeMode(bool safeMode);
    static bool safeMode();
    static void Reset();

    // Logs a warning that a handle call could not act, naming the call.
    static void Warn(std::string_view message);

private:
    static void* AcquireMemory(std::type_index type, size_t size);
    static void Register(TweenRecord& record);
};

} // namespace engine::detail
