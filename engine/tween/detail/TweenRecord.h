#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/detail/TweenFastPath.h"
#include "engine/tween/detail/TweenValueStore.h"

// Internal to the tweening library: the records behind Tween and Sequence
// handles. Only the library's own sources include this header.
namespace engine::detail {

// The id a tween can carry: none, a number or a text.
using TweenId = std::variant<std::monostate, int, std::string>;

// A value a from-tween may start at.
using TweenValue = std::variant<float, int, Vector2, Vector3, Vector4, Color, Quaternion>;

class SequenceRecord;

// The callbacks of a record, kept apart so that records without callbacks
// stay small (the update pass walks thousands of them).
struct TweenCallbacks {
    TweenCallback onStart;
    TweenCallback onPlay;
    TweenCallback onUpdate;
    TweenCallback onStepComplete;
    TweenCallback onComplete;
    TweenCallback onKill;
    TweenCallback onRewind;
};

// Callback blocks are reused: a tween made again and again with a callback
// (a component replaying its animation) costs no allocation once warm. A block
// given back is cleared at once, so what its callbacks captured goes with it.
struct CallbacksRecycler {
    void operator()(TweenCallbacks* block) const;
};
using CallbacksBlock = std::unique_ptr<TweenCallbacks, CallbacksRecycler>;
TweenCallbacks* AcquireCallbacks();
// Frees the blocks kept for reuse; only when no record holds one (the library's reset).
void ReleaseSpareCallbacks();

// Settings few tweens have, kept apart for the same reason.
struct TweenExtras {
    std::shared_ptr<const AnimationCurve> curve;
    EaseFunction easeFunction;
    TweenId id;
};

// Settings, callbacks and playback state of one tween or sequence. Records
// are owned by the manager (root tweens) or by their sequence (nested ones);
// handles reach them through a generational slot. The fields the general
// driver reads come first; a leaf on the fast path is advanced from its list
// entry and value slot instead (TweenFastPath.h).
class TweenRecord {
public:
    TweenRecord() = default;
    TweenRecord(const TweenRecord&) = delete;
    TweenRecord& operator=(const TweenRecord&) = delete;
    virtual ~TweenRecord() = default;

    // --- hot: identity, switches and timing ------------------------------
    // (The few cold fields marked so fill its padding: a float tween's record
    // is then three cache lines, not four.)
    uint32_t generation = 0;
    bool alive = true;
    bool playing = true;
    bool complete = false;
    bool started = false;     // start values are set (first update, or From)
    bool startFired = false;  // has run its first update (OnStart done)
    bool delayDone = false;
    bool independent = false;
    bool isSequence = false;
    bool valueBroken = false;  // its getter or setter failed (nested tweens skip their value)
    bool autoKill = true;
    bool relative = false;
    bool snapping = false;
    UpdateType updateType = UpdateType::Normal;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    uint8_t listMask = 0;  // update lists it is physically in
    bool fast = false;       // its hot state is in its list entry (see TweenFastPath.h)
    bool recyclable = false;  // (cold)
    uint32_t laneIndex = 0;  // that entry's index in its list, while fast
    uint32_t slot = 0;       // (cold) its handle slot
    SequenceRecord* parent = nullptr;  // the sequence that owns it, if any
    Ref<Object> target;
    float delay = 0.0f;
    float duration = 0.0f;
    float elapsedDelay = 0.0f;
    float position = 0.0f;  // time inside the current loop
    int completedLoops = 0;
    int loops = 1;  // -1: endless
    float overshoot = 1.70158f;
    float period = 0.0f;
    int poolKind = 0;  // (cold) the pool its block goes back to when recyclable

    // --- cold ----------------------------------------------------------------
    CallbacksBlock callbacks;                   // null until one is set
    std::unique_ptr<TweenExtras> extras;        // null until one is set
    uint32_t memorySize = 0;  // the size of the block it lives in (the record's own class)

    TweenCallbacks& Callbacks() {
        if (!callbacks) callbacks.reset(AcquireCallbacks());
        return *callbacks;
    }
    TweenExtras& Extras() {
        if (!extras) extras = std::make_unique<TweenExtras>();
        return *extras;
    }
    // Eased by a curve or a function rather than by an ease's name.
    bool HasCustomEase() const { return extras && (extras->curve || extras->easeFunction); }

    float FullDuration() const;
    float EasedAt(float t) const;
    // How many times its change one whole run moves the value on: what a
    // sequence looping incrementally adds per loop.
    float NetLoopFactor() const;

    // --- value hooks -------------------------------------------------------
    // Takes the start values (and makes relative end values absolute). False
    // when it cannot run.
    virtual bool Startup() { return true; }
    // Writes the value at eased progress `eased`, moved on by `steps` changes
    // (incremental loops).
    virtual void Apply(float /*eased*/, float /*steps*/) {}
    // Reached its end, just before OnComplete.
    virtual void Finished() {}
    // Turns it into a from-tween and writes the start value at once; null
    // means "from the end value given at creation". Returns false when the
    // value does not fit the tween (the caller logs it).
    virtual bool MakeFrom(const TweenValue* /*value*/) { return false; }
    // A leaf the fast path can advance names its value type and value slot
    // in the entry and says yes.
    virtual bool FillFast(TweenEntry& /*entry*/) const { return false; }
};

// One entry of a sequence's timeline.
struct SequenceItem {
    float start = 0.0f;
    float span = 0.0f;
    TweenRecord* tween = nullptr;  // owned by the sequence
    TweenCallback callback;
    float local = -1.0f;           // local time it was last driven to (-1: not reached)
};

class SequenceRecord : public TweenRecord {
public:
    SequenceRecord() { isSequence = true; }

    std::vector<SequenceItem> items;  // sorted by start time, stable
    float lastStart = 0.0f;           // where Join places the next item
    bool driven = false;              // the timeline has been driven at least once
    bool zeroCallbacksDue = true;     // callbacks at the loop's first instant are still to fire
};

// Snapping to whole numbers rounds halves to even, as all of the engine does.
inline float SnapValue(float v) { return Mathf::Round(v); }
inline Vector2 SnapValue(Vector2 v) { return {Mathf::Round(v.x), Mathf::Round(v.y)}; }
inline Vector3 SnapValue(Vector3 v) { return {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z)}; }
inline Vector4 SnapValue(Vector4 v) {
    return {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z), Mathf::Round(v.w)};
}
inline Color SnapValue(Color c) { return c; }

// A property of an engine object read and written by plain functions, given
// the object (null once it is gone): what the shortcuts on engine objects use
// instead of a getter and a setter, so a write needs no function object and
// no second resolve of the object.
template <class T>
struct ObjectProperty {
    PropertyReader<T> read = nullptr;
    PropertyWriter<T> write = nullptr;
};

template <class T>
constexpr FastValue FastValueOf() {
    if constexpr (std::is_same_v<T, float>) return FastValue::Float;
    if constexpr (std::is_same_v<T, Vector2>) return FastValue::Vector2;
    if constexpr (std::is_same_v<T, Vector3>) return FastValue::Vector3;
    if constexpr (std::is_same_v<T, Vector4>) return FastValue::Vector4;
    if constexpr (std::is_same_v<T, Color>) return FastValue::Color;
    return FastValue::None;
}

// The value at eased progress `eased`, moved on by `steps` changes; the end
// value exactly at the end of a loop that adds nothing. Always inlined: it
// sits in the fast path's loops.
template <class T>
[[gnu::always_inline]] inline T LinearValueAt(const ValueSlot<T>& v, float eased, float steps, bool snapping) {
    T value = (eased == 1.0f && steps == 0.0f) ? v.end : v.start + v.change * (steps + eased);
    return snapping ? SnapValue(value) : value;
}

// A value of type T read and written through a getter and a setter (or an
// object property), moving in a straight line from its start to its end. Its
// start, change, end and setter live in a value slot (TweenValueStore.h).
// Blendable tweens write only the change they add, so several of them on one
// property add up.
template <class T>
class LinearValueRecord final : public TweenRecord {
public:
    LinearValueRecord() : value(*ValueStore<T>::Acquire()) {}
    ~LinearValueRecord() override { ValueStore<T>::Release(&value); }

    std::function<T()> getter;
    ValueSlot<T>& value;
    PropertyReader<T> read = nullptr;  // with value.write: used instead of getter and setter
    Ref<Object> owner;                 // the object `read` and `value.write` work on
    T created{};  // a blendable tween's reference: the value when it was made
    T applied{};  // the offset a blendable tween has written so far
    bool blendable = false;

    void SetProperty(Ref<Object> object, ObjectProperty<T> property) {
        owner = object;
        read = property.read;
        value.write = property.write;
    }

    T Read() const { return read ? read(owner.Get()) : getter(); }
    void Write(T v) const {
        if (value.write) {
            value.write(owner.Get(), v);
        } else {
            value.setter(v);
        }
    }

    bool Startup() override {
        if (!started) {
            value.start = blendable ? created : Read();
            if (relative) value.end = value.start + value.end;
        }
        value.change = value.end - value.start;
        applied = T{};
        return true;
    }

    void Apply(float eased, float steps) override {
        const T v = LinearValueAt(value, eased, steps, snapping);
        if (blendable) {
            const T offset = v - value.start;
            Write(Read() + (offset - applied));
            applied = offset;
        } else {
            Write(v);
        }
    }

    bool MakeFrom(const TweenValue* from) override {
        const T current = Read();
        T& start = value.start;
        T& end = value.end;
        if (from) {
            const T* given = std::get_if<T>(from);
            T converted{};
            if (!given) {
                if constexpr (std::is_same_v<T, float>) {
                    const int* whole = std::get_if<int>(from);
                    if (!whole) return false;
                    converted = static_cast<float>(*whole);
                    given = &converted;
                } else {
                    return false;
                }
            }
            start = relative ? current + *given : *given;
            if (relative) end = current + end;
        } else {
            start = relative ? current + end : end;
            end = current;
        }
        value.change = end - start;
        Write(snapping ? SnapValue(start) : start);
        return true;
    }

    bool FillFast(TweenEntry& entry) const override {
        constexpr FastValue kind = FastValueOf<T>();
        if constexpr (kind == FastValue::None) {
            return false;
        } else {
            if (blendable) return false;
            // The entry resolves only the target; a property of another object stays general.
            if (value.write && owner.handle() != target.handle()) return false;
            entry.slot = &value;
            entry.value = kind;
            return true;
        }
    }
};

// A whole number: the interpolated value is rounded (half to even).
class IntRecord : public TweenRecord {
public:
    std::function<int()> getter;
    std::function<void(int)> setter;
    int start = 0;
    int end = 0;

    bool Startup() override;
    void Apply(float eased, float steps) override;
    bool MakeFrom(const TweenValue* value) override;
};

// A rotation, interpolated along the shortest arc.
class QuaternionRecord : public TweenRecord {
public:
    std::function<Quaternion()> getter;
    std::function<void(Quaternion)> setter;
    Quaternion start;
    Quaternion end;

    bool Startup() override;
    void Apply(float eased, float steps) override;
    bool MakeFrom(const TweenValue* value) override;
};

// A float that only exists in the tween: each value goes to a callback.
class VirtualFloatRecord : public TweenRecord {
public:
    float from = 0.0f;
    float to = 0.0f;
    std::function<void(float)> onValue;

    bool Startup() override { return true; }
    void Apply(float eased, float steps) override;
};

// Nothing to interpolate: calls its function when its time is up.
class DelayedCallRecord : public TweenRecord {
public:
    TweenCallback call;
    void Finished() override;
};

// A text written out character by character over the old one.
class TextRecord : public TweenRecord {
public:
    std::function<std::string()> getter;
    std::function<void(std::string)> setter;
    std::string startText;
    std::string endText;
    bool richText = true;

    bool Startup() override;
    void Apply(float eased, float steps) override;

private:
    struct Unit {
        size_t offset;
        size_t size;
        bool visible;
    };
    static std::vector<Unit> Split(const std::string& text, bool richText);

    std::vector<Unit> _startUnits;
    std::vector<Unit> _endUnits;
    int _endVisible = 0;
    int _shown = -1;
};

// True while the record has not been killed since the generation was read:
// what a caller checks after anything that may run a callback.
inline bool IsAlive(const TweenRecord& record, uint32_t generation) {
    return record.alive && record.generation == generation;
}

// The record was given a target and that object has been destroyed.
inline bool TargetMissing(const TweenRecord& record) { return !record.target.IsNull() && !record.target.Get(); }

// Calls a callback and logs what it throws, so the tween goes on. The
// function is moved out while it runs, so a callback may replace itself.
void InvokeCallback(TweenCallback& callback);
// The same for one of a record's callbacks, if it has it.
inline void Fire(TweenRecord& record, TweenCallback TweenCallbacks::*which) {
    if (record.callbacks && record.callbacks.get()->*which) InvokeCallback(record.callbacks.get()->*which);
}

} // namespace engine::detail
