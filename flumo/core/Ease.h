#pragma once

#include <functional>

namespace Flumo {

// Flumo's own easing curves: pure functions of the progress x (0 at the start,
// 1 at the end), in single precision and unclamped, so arguments outside 0..1
// give the polynomial's value there. Every curve passes through (0, 0) and
// (1, 1); the OutBack family overshoots 1 before settling.
class Ease {
public:
    enum class Type { In = 0, Out = 1, InOut = 2, OutBack = 3 };
    enum class Power { Linear = 0, Quad = 1, Cubic = 2, Quart = 3, Quint = 4 };
    using Function = std::function<float(float)>;

    // Linear for Power::Linear whatever the type, and for any value outside
    // the two enumerations.
    static Function GetEase(Type type, Power power);

    static float Linear(float x);

    static float InQuad(float x);
    static float InCubic(float x);
    static float InQuart(float x);
    static float InQuint(float x);

    static float OutQuad(float x);
    static float OutCubic(float x);
    static float OutQuart(float x);
    static float OutQuint(float x);

    static float InOutQuad(float x);
    static float InOutCubic(float x);
    static float InOutQuart(float x);
    static float InOutQuint(float x);

    static float OutBackLinear(float x);
    static float OutBackQuad(float x);
    static float OutBackCubic(float x);
    static float OutBackQuart(float x);
    static float OutBackQuint(float x);
    // 1 + p y^2 + p y^3 - y^4 with y = x - 1, for any p.
    static float OutPowBack(float x, float p);
    // The standard back-out curve, overshoot constant 1.70158.
    static float OutBack(float x);
};

} // namespace Flumo
