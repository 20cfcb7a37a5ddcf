#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

// Capacities and switches of the library, given to Tweens::Init.
struct TweenInitOptions {
    // Room kept ready for this many tweens and sequences at once.
    int tweenCapacity = 200;
    int sequenceCapacity = 50;
    // A tween whose getter or setter throws is killed with a warning (a
    // nested one stops writing); without safe mode the error goes on up.
    bool safeMode = true;
};

// The tweening library. Tweens run on the main thread: normal ones after the
// frame's routines, late ones after LateUpdate, fixed ones in each fixed step,
// manual ones only through ManualUpdate. A tween created before the frame's
// pass is first updated in that pass and takes its start value then (a
// from-tween sets it at once). Callbacks that throw are logged and the tween
// goes on. Shortcuts on engine objects are in TransformTweens.h and UiTweens.h.
class Tweens {
public:
    // Sets the capacities and defaults. The library works without it (with
    // these defaults); only the first call after a reset takes effect.
    static void Init(const TweenInitOptions& options = {}, const TweenDefaults& defaults = {});
    static bool IsInitialized();
    static TweenDefaults Defaults();
    static void SetDefaults(const TweenDefaults& defaults);
    static void SetCapacity(int tweens, int sequences);

    // A value read and written through a getter and a setter, to `end` over
    // `duration` seconds. The value's type is the getter's result: float,
    // int, Vector2, Vector3, Vector4, Color or Quaternion.
    template <class Getter, class Setter>
        requires std::is_invocable_v<Getter&>
    static Tween To(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> end, float duration) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
                          std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> || std::is_same_v<T, Color> ||
                          std::is_same_v<T, Quaternion>,
                      "Tweens::To works on float, int, Vector2, Vector3, Vector4, Color and Quaternion values");
        return Typed(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)), end, duration);
    }
    // The same with the target set (the tween dies with it).
    template <class Getter, class Setter>
        requires std::is_invocable_v<Getter&>
    static Tween To(Ref<Object> target, Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> end,
                    float duration) {
        return To(std::move(getter), std::move(setter), end, duration).SetTarget(target);
    }
    // Adds the way to `end` to whatever the property does meanwhile, so that
    // several blendable tweens on one property add up.
    static Tween BlendableTo(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                             float duration);
    static Tween BlendableTo(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                             float duration);

    // A property of an engine object read and written by plain functions. The
    // object is the tween's target (the tween dies with it); each update
    // resolves it once and hands it to `write`, so the tween holds no function
    // object. T: float, Vector2, Vector3, Vector4 or Color. A null object makes
    // no tween (an error is logged).
    template <class T>
    static Tween ToProperty(Object* object, PropertyReader<T> read, PropertyWriter<T> write,
                            std::type_identity_t<T> end, float duration);
    // The same adding up with the other blendable tweens on the property.
    static Tween BlendableToProperty(Object* object, PropertyReader<Color> read, PropertyWriter<Color> write,
                                     Color end, float duration);

    // A text typed over the current one, character by character (markup tags
    // travel whole when richText is set).
    static Tween ToText(std::function<std::string()> getter, std::function<void(std::string)> setter,
                        std::string end, float duration, bool richText = true);

    // A float that exists only in the tween; every value goes to onUpdate.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate);
    // Calls `callback` after `seconds` (real seconds when ignoreTimeScale).
    static Tween DelayedCall(float seconds, TweenCallback callback, bool ignoreTimeScale = true);
    static ::engine::Sequence Sequence();

    // Global control. Kill by target or id finds root tweens and sequences
    // (not tweens nested in sequences); each returns how many it touched.
    static int Kill(Ref<Object> target, bool complete = false);
    static int KillById(int id, bool complete = false);
    static int KillById(const std::string& id, bool complete = false);
    static int KillAll(bool complete = false);
    static int PauseAll();
    static int PlayAll();
    // Live root tweens and sequences (paused and complete ones included).
    static int ActiveCount();
    // True while the object is the target of a live tween.
    static bool IsTweening(Ref<Object> target);

    // Advances the manual-update tweens.
    static void ManualUpdate(float deltaTime, float unscaledDeltaTime);

private:
    // The typed forms the templates of To end in.
    static Tween Typed(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween Typed(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
    static Tween Typed(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                       float duration);
    static Tween Typed(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                       float duration);
    static Tween Typed(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 end,
                       float duration);
    static Tween Typed(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    static Tween Typed(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
                       float duration);
};

} // namespace engine
