#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Object;

// The ease shapes of the tweening library, in a fixed order (stored by name in
// configuration assets). Unset means "the library's default ease"; Flash eases
// blink between the start and the end value (the overshoot parameter is the
// number of flashes); INTERNAL_Zero jumps to the end at once; INTERNAL_Custom
// marks a tween eased by a curve or a function.
enum class Ease : uint8_t {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
    INTERNAL_Zero,
    INTERNAL_Custom,
};

// How a tween with several loops plays them: each from the start again, back
// and forth (odd loops backwards), or each continuing from where the last one
// ended (the change added once per loop).
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// Which pass of the frame advances a tween. Manual tweens move only through
// Tweens::ManualUpdate.
enum class UpdateType : uint8_t { Normal, Late, Fixed, Manual };

// How rotation shortcuts read their end value (Euler angles in degrees):
// Fast takes the shorter way on each axis and never turns more than 360;
// FastBeyond360 goes to the angles as given, whole turns included;
// WorldAxisAdd and LocalAxisAdd add the angles as a turn about the world (or
// parent) axes or about the object's own axes.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

// Shape of the line through the way points of a path tween. Cubic Bézier
// way points come in groups of three: first control point, second control
// point, end point of the segment.
enum class PathType { Linear, CatmullRom, CubicBezier };

// How a path tween that looks ahead orients its object: freely in 3-D, turning
// about the y axis only (top-down 2-D), or turning about the z axis so that its
// x axis follows the path (side-scrolling 2-D).
enum class PathMode { Full3D, TopDown2D, SideScroller2D };

// How shakes pick their directions: freely within the randomness angle, or
// alternating sides for a more regular shake.
enum class ShakeRandomness { Full, Harmonic };

// What every new tween starts with (sequences start linear whatever the ease).
struct TweenDefaults {
    Ease ease = Ease::OutQuad;
    bool autoKill = true;
    LoopType loopType = LoopType::Restart;
    float overshoot = 1.70158f;
    float period = 0.0f;
    UpdateType updateType = UpdateType::Normal;
    bool independentUpdate = false;
    bool recyclable = false;
};

// An ease given as a function of the progress 0..1.
using EaseFunction = std::function<float(float)>;
// Every tween callback.
using TweenCallback = std::function<void()>;

// Reads or writes a property of an engine object, given the object (null once
// it is gone): what a property tween calls instead of a getter and a setter.
template <class T>
using PropertyReader = T (*)(const Object*);
template <class T>
using PropertyWriter = void (*)(Object*, T);

} // namespace engine
