#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

namespace detail {
class TweenRecord;
}

// A handle to a tween (or, through Sequence, a sequence). A value type: copy
// it freely. Once the tween is killed (by Kill, by finishing with auto-kill,
// by its target's destruction or by a reset) the handle is inert: every call
// does nothing and every query answers as for a dead tween. A default handle
// is inert from the start.
//
// Settings return the handle for chaining:
//     Tweens::To(getter, setter, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete(done);
class Tween {
public:
    Tween() = default;
    // Internal: the library's own constructor.
    explicit Tween(detail::TweenRecord* record);

    // --- state -------------------------------------------------------------
    // Not killed.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Active, not paused and not complete.
    bool IsPlaying() const;
    bool IsComplete() const;
    // Inside a sequence (it then plays only as part of it).
    bool IsNested() const;
    // One loop's length, or all loops' (infinite for endless loops); the delay never counts.
    float Duration(bool includeLoops = true) const;
    // Time played after the delay: in the current loop, or over all loops.
    float Elapsed(bool includeLoops = true) const;
    // Elapsed over Duration, 0..1.
    float ElapsedPercentage(bool includeLoops = true) const;
    float Delay() const;
    int Loops() const;
    int CompletedLoops() const;

    // --- settings ----------------------------------------------------------
    Tween& SetDelay(float seconds);
    // Unset means the library's default ease.
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshoot);
    Tween& SetEase(Ease ease, float amplitude, float period);
    // The curve's value over its key range is the eased progress.
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetEase(EaseFunction ease);
    // loops: the number of times it plays; -1 endless, 0 counts as 1.
    Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    Tween& SetUpdate(UpdateType updateType, bool independentOfTimeScale = false);
    // Independent tweens advance with unscaled time (they run while the game is paused).
    Tween& SetUpdate(bool independentOfTimeScale);
    Tween& SetId(int id);
    Tween& SetId(std::string id);
    // The object the tween belongs to: it dies with it and Tweens::Kill(target) finds it.
    Tween& SetTarget(Ref<Object> target);
    // Killed when it completes (the default); without, it stays for Rewind and Restart.
    Tween& SetAutoKill(bool autoKill = true);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Its memory is reused for later tweens of the same kind once it is killed.
    Tween& SetRecyclable(bool recyclable = true);
    // Values are rounded to whole numbers.
    Tween& SetSnapping(bool snapping = true);
    // Plays from the end value given at creation to the current value; the
    // property jumps to the end value at once.
    Tween& From();
    // Plays from the given value to the end value; the property takes it at once.
    Tween& From(float value);
    Tween& From(int value);
    Tween& From(Vector2 value);
    Tween& From(Vector3 value);
    Tween& From(Vector4 value);
    Tween& From(Color value);
    Tween& From(Quaternion value);

    // --- callbacks -----------------------------------------------------------
    // First update after the delay.
    Tween& OnStart(TweenCallback callback);
    // Starts playing: at its start and whenever it is played after a pause.
    Tween& OnPlay(TweenCallback callback);
    // Every update that moves it.
    Tween& OnUpdate(TweenCallback callback);
    // The end of each loop.
    Tween& OnStepComplete(TweenCallback callback);
    // The end of the last loop.
    Tween& OnComplete(TweenCallback callback);
    // Killed, however it happens (a reset excepted).
    Tween& OnKill(TweenCallback callback);
    // Rewound.
    Tween& OnRewind(TweenCallback callback);

    // --- control -------------------------------------------------------------
    Tween& Play();
    Tween& Pause();
    Tween& TogglePause();
    // From the start, playing; the delay is waited again unless includeDelay
    // is false. changeDelayTo >= 0 sets a new delay first.
    Tween& Restart(bool includeDelay = true, float changeDelayTo = -1.0f);
    // Back to the start, paused; with includeDelay before the delay.
    Tween& Rewind(bool includeDelay = true);
    // To the end at once (endless loops: nothing), firing OnComplete.
    Tween& Complete();
    // Ends the tween; with complete it first goes to its end (OnComplete runs).
    void Kill(bool complete = false);
    // To `time` seconds after the delay (loops included), then paused or playing.
    Tween& Goto(float time, bool andPlay = false);

    friend bool operator==(const Tween& a, const Tween& b) {
        return a._slot == b._slot && a._generation == b._generation;
    }

protected:
    // The record to change (its state all taken into it), or null when inert.
    detail::TweenRecord* Resolve() const;
    // The record to look at only.
    const detail::TweenRecord* Peek() const;

private:
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

} // namespace engine
