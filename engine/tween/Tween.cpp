/*
 * Implements the tween handle as a slot and a generation that are looked up again whenever the
 * handle is used. Queries go through Peek and give a neutral answer when it finds no record;
 * settings and controls go through Resolve and then do nothing. Plain settings are written
 * straight into the record, while the update pass, From and playback control are handed to
 * TweenManager. All copies of a handle act on the same record, so a setting made through one shows
 * through the others.
 */
#include "engine/tween/Tween.h"

#include <limits>
#include <memory>
#include <utility>

#include "engine/tween/detail/TweenManager.h"

namespace engine {

using detail::TweenManager;
using detail::TweenRecord;

// Copies the two numbers instead of keeping the pointer. A null record leaves both at 0, the same
// as a default handle.
Tween::Tween(TweenRecord* record) {
    if (record) {
        _slot = record->slot;
        _generation = record->generation;
    }
}

// Const because the handle itself stays the same; the record it returns may still be changed.
TweenRecord* Tween::Resolve() const { return TweenManager::Resolve(_slot, _generation); }
const TweenRecord* Tween::Peek() const { return TweenManager::Peek(_slot, _generation); }

// --- state -------------------------------------------------------------------

bool Tween::IsActive() const { return Peek() != nullptr; }

// A nested tween is judged by its outermost sequence: the loop climbs the parents and reads the
// playing flag there, so a child of a paused sequence is not playing. Its own complete flag is
// tested first, because a child can be finished while the sequence still runs.
bool Tween::IsPlaying() const {
    const TweenRecord* r = Peek();
    if (!r || r->complete) return false;
    while (r->parent) r = r->parent;
    return r->playing && !r->complete;
}

bool Tween::IsComplete() const {
    const TweenRecord* r = Peek();
    return r && r->complete;
}

bool Tween::IsNested() const {
    const TweenRecord* r = Peek();
    return r && r->parent;
}

float Tween::Duration(bool includeLoops) const {
    const TweenRecord* r = Peek();
    if (!r) return 0.0f;
    // With endless loops the full duration is infinite, so callers that do arithmetic with it must
    // check Loops() first.
    return includeLoops ? r->FullDuration() : r->duration;
}

float Tween::Elapsed(bool includeLoops) const {
    const TweenRecord* r = Peek();
    if (!r) return 0.0f;
    // A complete tween answers with its whole length without reading position.
    if (r->complete) return includeLoops ? r->FullDuration() : r->duration;
    if (!includeLoops) return r->position;
    // With loops of 2 seconds, 3 of them completed and a position of 0.5, this gives 3 * 2 + 0.5 =
    // 6.5.
    return static_cast<float>(r->completedLoops) * r->duration + r->position;
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    const TweenRecord* r = Peek();
    if (!r) return 0.0f;
    if (r->complete) return 1.0f;
    // Endless loops have no finite total to divide by, so they report the fraction of the current
    // loop. A zero duration answers 0 instead of dividing by zero.
    if (!includeLoops || r->loops < 0) return r->duration > 0.0f ? r->position / r->duration : 0.0f;
    const float full = r->FullDuration();
    return full > 0.0f ? Elapsed(true) / full : 0.0f;
}

float Tween::Delay() const {
    const TweenRecord* r = Peek();
    return r ? r->delay : 0.0f;
}

int Tween::Loops() const {
    const TweenRecord* r = Peek();
    return r ? r->loops : 0;
}

int Tween::CompletedLoops() const {
    const TweenRecord* r = Peek();
    return r ? r->completedLoops : 0;
}

// --- settings ------------------------------------------------------------------

namespace {

// Timing of a nested tween is fixed when it joins its sequence.
bool CanChangeTiming(const TweenRecord& r, const char* what) {
    // Asked by SetDelay and SetLoops before they write; a nested tween gets a warning and keeps
    // its old values.
    if (!r.parent) return true;
    TweenManager::Warn(std::string("A tween inside a sequence can't change its ") + what + "; set it before adding it.");
    return false;
}

// Drops any curve or function first, so that the named ease is the only one left on the record.
void SetEnumEase(TweenRecord& r, Ease ease) {
    if (r.extras) {
        r.extras->curve.reset();
        r.extras->easeFunction = nullptr;
    }
    r.ease = ease == Ease::Unset ? TweenManager::Defaults().ease : ease;
    // The configured default may itself be Unset; this last fallback means the record never holds
    // Unset after the call.
    if (r.ease == Ease::Unset) r.ease = Ease::OutQuad;
}

} // namespace

Tween& Tween::SetDelay(float seconds) {
    if (TweenRecord* r = Resolve(); r && CanChangeTiming(*r, "delay")) {
        // Negative delays become 0, and so does NaN, since its comparison is false.
        r->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* r = Resolve()) SetEnumEase(*r, ease);
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (TweenRecord* r = Resolve()) {
        SetEnumEase(*r, ease);
        r->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
    if (TweenRecord* r = Resolve()) {
        SetEnumEase(*r, ease);
        // Amplitude shares the overshoot field, so whichever of the two overloads is called last
        // decides its value.
        r->overshoot = amplitude;
        r->period = period;
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (TweenRecord* r = Resolve()) {
        r->Extras().easeFunction = nullptr;
        // The curve is copied, so later changes to the caller's curve don't reach the tween.
        r->Extras().curve = std::make_shared<const AnimationCurve>(curve);
        r->ease = Ease::INTERNAL_Custom;
    }
    return *this;
}

Tween& Tween::SetEase(EaseFunction ease) {
    if (TweenRecord* r = Resolve()) {
        // Calling an empty std::function would throw, so an empty one selects the default ease
        // instead.
        if (!ease) {
            SetEnumEase(*r, Ease::Unset);
            return *this;
        }
        r->Extras().curve.reset();
        r->Extras().easeFunction = std::move(ease);
        r->ease = Ease::INTERNAL_Custom;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
    if (TweenRecord* r = Resolve(); r && CanChangeTiming(*r, "loops")) {
        // Any negative count is stored as -1, the value the other methods test for: -5 becomes -1,
        // 0 becomes 1 and 3 stays 3.
        r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        // An endless loop of nothing would never end a frame.
        if (r->loops < 0 && r->duration <= 0.0f && !r->isSequence) r->loops = 1;
        r->loopType = loopType;
    }
    return *this;
}

Tween& Tween::SetUpdate(UpdateType updateType, bool independentOfTimeScale) {
    if (TweenRecord* r = Resolve()) TweenManager::SetUpdate(*r, updateType, independentOfTimeScale);
    return *this;
}

Tween& Tween::SetUpdate(bool independentOfTimeScale) {
    // Passes the current update type back in, so only the choice of time scale changes.
    if (TweenRecord* r = Resolve()) TweenManager::SetUpdate(*r, r->updateType, independentOfTimeScale);
    return *this;
}

Tween& Tween::SetId(int id) {
    if (TweenRecord* r = Resolve()) r->Extras().id = id;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    // Number and text ids go into the same field, so the later SetId replaces the earlier one.
    if (TweenRecord* r = Resolve()) r->Extras().id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(Ref<Object> target) {
    if (TweenRecord* r = Resolve()) r->target = target;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenRecord* r = Resolve()) r->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenRecord* r = Resolve()) {
        // Once started, the start value has been taken, so the flag can no longer change how the
        // end is read.
        if (r->started) {
            TweenManager::Warn("SetRelative only works before a tween has taken its start value; it was ignored.");
        } else {
            r->relative = relative;
        }
    }
    return *this;
}

Tween& Tween::SetRecyclable(bool recyclable) {
    if (TweenRecord* r = Resolve()) r->recyclable = recyclable;
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    if (TweenRecord* r = Resolve()) r->snapping = snapping;
    return *this;
}

Tween& Tween::From() {
    // Null stands for "no value given", which selects the form that starts from the tween's end
    // value.
    if (TweenRecord* r = Resolve()) TweenManager::MakeFrom(*r, nullptr);
    return *this;
}

namespace {
// Shared by the From overloads that take a value. The TweenValue is a local, so its address is
// valid only during the MakeFrom call.
template <class T>
void MakeFromValue(TweenRecord* r, T value) {
    if (!r) return;
    const detail::TweenValue from(value);
    TweenManager::MakeFrom(*r, &from);
}
} // namespace

Tween& Tween::From(float value) {
    MakeFromValue(Resolve(), value);
    return *this;
}
Tween& Tween::From(int value) {
    MakeFromValue(Resolve(), value);
    return *this;
}
Tween& Tween::From(Vector2 value) {
    MakeFromValue(Resolve(), value);
    return *this;
}
Tween& Tween::From(Vector3 value) {
    MakeFromValue(Resolve(), value);
    return *this;
}
Tween& Tween::From(Vector4 value) {
    MakeFromValue(Resolve(), value);
    return *this;
}
Tween& Tween::From(Color value) {
    MakeFromValue(Resolve(), value);
    return *this;
}
Tween& Tween::From(Quaternion value) {
    MakeFromValue(Resolve(), value);
    return *this;
}

// --- callbacks -------------------------------------------------------------------

#define ENGINE_TWEEN_CALLBACK_SETTER(Method, field)           \
    Tween& Tween::Method(TweenCallback callback) {            \
        if (TweenRecord* r = Resolve()) r->Callbacks().field = std::move(callback); \
        return *this;                                         \
    }

// Each setter holds one callback: a second call replaces the first, and an empty callback clears
// it.
ENGINE_TWEEN_CALLBACK_SETTER(OnStart, onStart)
ENGINE_TWEEN_CALLBACK_SETTER(OnPlay, onPlay)
ENGINE_TWEEN_CALLBACK_SETTER(OnUpdate, onUpdate)
ENGINE_TWEEN_CALLBACK_SETTER(OnStepComplete, onStepComplete)
ENGINE_TWEEN_CALLBACK_SETTER(OnComplete, onComplete)
ENGINE_TWEEN_CALLBACK_SETTER(OnKill, onKill)
ENGINE_TWEEN_CALLBACK_SETTER(OnRewind, onRewind)

#undef ENGINE_TWEEN_CALLBACK_SETTER

// --- control -----------------------------------------------------------------------

Tween& Tween::Play() {
    if (TweenRecord* r = Resolve()) TweenManager::Play(*r);
    return *this;
}

Tween& Tween::Pause() {
    if (TweenRecord* r = Resolve()) TweenManager::Pause(*r);
    return *this;
}

Tween& Tween::TogglePause() {
    if (TweenRecord* r = Resolve()) {
        // Looks at the record's own flag, not at the outermost sequence as IsPlaying does.
        if (r->playing) {
            TweenManager::Pause(*r);
        } else {
            TweenManager::Play(*r);
        }
    }
    return *this;
}

Tween& Tween::Restart(bool includeDelay, float changeDelayTo) {
    if (TweenRecord* r = Resolve()) TweenManager::Restart(*r, includeDelay, changeDelayTo);
    return *this;
}

Tween& Tween::Rewind(bool includeDelay) {
    if (TweenRecord* r = Resolve()) TweenManager::Rewind(*r, includeDelay);
    return *this;
}

Tween& Tween::Complete() {
    if (TweenRecord* r = Resolve()) TweenManager::Complete(*r);
    return *this;
}

// Returns nothing, so it can only end a chain. A second call finds no record and does nothing.
void Tween::Kill(bool complete) {
    if (TweenRecord* r = Resolve()) TweenManager::Kill(*r, complete);
}

Tween& Tween::Goto(float time, bool andPlay) {
    if (TweenRecord* r = Resolve()) TweenManager::Goto(*r, time, andPlay);
    return *this;
}

} // namespace engine
