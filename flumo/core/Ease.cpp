/*
 * Easing curves that map progress x from 0 to 1 onto a value that starts at 0 and ends at 1. The
 * named functions are thin wrappers that fix the exponent or overshoot of a few shared formulas,
 * and GetEase picks one of them by type and power. Nothing clamps x, so callers keep it in range.
 */
#include "flumo/core/Ease.h"

#include "engine/core/EnumRegistry.h"

namespace Flumo {

namespace {

float PowN(float x, int n) {
    float result = 1.0f;
    for (int i = 0; i < n; ++i) result *= x;
    return result;
}

float InPow(float x, int n) { return PowN(x, n); }
// The in-curve turned half around: for n = 2 and x = 0.5 it gives 1 - 0.25 = 0.75, where InPow
// gives 0.25.
float OutPow(float x, int n) { return 1.0f - PowN(1.0f - x, n); }
float InOutPow(float x, int n) {
    // The factor 2^(n-1) makes both halves meet at 0.5 when x is 0.5. For n = 2, x = 0.25 gives 2
    // * 0.0625 = 0.125, and x = 0.75 gives 1 - 0.5 * 0.25 = 0.875.
    if (x < 0.5f) return PowN(2.0f, n - 1) * PowN(x, n);
    return 1.0f - 0.5f * PowN(2.0f - 2.0f * x, n);
}

} // namespace

float Ease::Linear(float x) { return x; }

float Ease::InQuad(float x) { return InPow(x, 2); }
float Ease::InCubic(float x) { return InPow(x, 3); }
float Ease::InQuart(float x) { return InPow(x, 4); }
float Ease::InQuint(float x) { return InPow(x, 5); }

float Ease::OutQuad(float x) { return OutPow(x, 2); }
float Ease::OutCubic(float x) { return OutPow(x, 3); }
float Ease::OutQuart(float x) { return OutPow(x, 4); }
float Ease::OutQuint(float x) { return OutPow(x, 5); }

float Ease::InOutQuad(float x) { return InOutPow(x, 2); }
float Ease::InOutCubic(float x) { return InOutPow(x, 3); }
float Ease::InOutQuart(float x) { return InOutPow(x, 4); }
float Ease::InOutQuint(float x) { return InOutPow(x, 5); }

// The p terms cancel at x = 0 and vanish at x = 1, so p changes only the overshoot between the
// fixed ends. At x = 0.5, p = 1 gives 1.0625 and p = 2 gives 1.1875.
float Ease::OutPowBack(float x, float p) {
    const float y = x - 1.0f;
    const float y2 = y * y;
    return 1.0f + p * y2 + p * y2 * y - y2 * y2;
}

float Ease::OutBackLinear(float x) { return OutPowBack(x, 1.0f); }
float Ease::OutBackQuad(float x) { return OutPowBack(x, 2.0f); }
float Ease::OutBackCubic(float x) { return OutPowBack(x, 3.0f); }
float Ease::OutBackQuart(float x) { return OutPowBack(x, 4.0f); }
float Ease::OutBackQuint(float x) { return OutPowBack(x, 5.0f); }

float Ease::OutBack(float x) {
    const float y = x - 1.0f;
    // The two factors must differ by exactly 1, or the curve would not start at 0: at x = 0 it is
    // 1 - 2.70158 + 1.70158.
    return 1.0f + 2.70158f * y * y * y + 1.70158f * y * y;
}

Ease::Function Ease::GetEase(Type type, Power power) {
    using Fn = float (*)(float);
    // Rows by type, columns by power from Quad to Quint.
    static constexpr Fn kTable[4][4] = {
        {&Ease::InQuad, &Ease::InCubic, &Ease::InQuart, &Ease::InQuint},
        {&Ease::OutQuad, &Ease::OutCubic, &Ease::OutQuart, &Ease::OutQuint},
        {&Ease::InOutQuad, &Ease::InOutCubic, &Ease::InOutQuart, &Ease::InOutQuint},
        {&Ease::OutBackQuad, &Ease::OutBackCubic, &Ease::OutBackQuart, &Ease::OutBackQuint},
    };
    const int row = static_cast<int>(type);
    // The table has no linear column, so Quad must have the value 1 to land in column 0. Values
    // outside the table fall back to Linear, whatever the type.
    const int column = static_cast<int>(power) - 1;
    if (row < 0 || row > 3 || column < 0 || column > 3) return Function(&Ease::Linear);
    return Function(kTable[row][column]);
}

} // namespace Flumo

ENGINE_ENUM(Flumo::Ease::Type, "Ease.Type", "Flumo",
            {{"In", Flumo::Ease::Type::In},
             {"Out", Flumo::Ease::Type::Out},
             {"InOut", Flumo::Ease::Type::InOut},
             {"OutBack", Flumo::Ease::Type::OutBack}});

ENGINE_ENUM(Flumo::Ease::Power, "Ease.Power", "Flumo",
            {{"Linear", Flumo::Ease::Power::Linear},
             {"Quad", Flumo::Ease::Power::Quad},
             {"Cubic", Flumo::Ease::Power::Cubic},
             {"Quart", Flumo::Ease::Power::Quart},
             {"Quint", Flumo::Ease::Power::Quint}});
