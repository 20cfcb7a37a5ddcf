/*
 * Carries out the four-component operations that need a root or an exception, following the same
 * steps as their Vector3 counterparts. The w component counts like the others in lengths,
 * distances and projections, so a homogeneous point with w = 1 is not measured by x, y and z
 * alone.
 */
#include "engine/math/Vector4.h"

#include <cmath>
#include <stdexcept>

namespace engine {

float Vector4::operator[](int index) const {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw std::out_of_range("Invalid Vector4 index!");
    }
}

float& Vector4::operator[](int index) {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw std::out_of_range("Invalid Vector4 index!");
    }
}

float Vector4::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector4 Vector4::normalized() const {
    Vector4 result = *this;
    result.Normalize();
    return result;
}

void Vector4::Normalize() {
    const float length = magnitude();
    // At 1e-5 or below the direction is mostly noise, so the result is zero and no division takes
    // place.
    if (length > kEpsilon) {
        *this /= length;
    } else {
        *this = zero;
    }
}

float Vector4::Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    const Vector4 toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    // A step that reaches the target returns it exactly, free of rounding. The sign check matters
    // because squaring would make a step of -5 look like one of 5.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    const float distance = std::sqrt(sqrDistance);
    return current + toTarget / distance * maxDistanceDelta;
}

Vector4 Vector4::Project(Vector4 vector, Vector4 onNormal) {
    const float sqrLength = onNormal.sqrMagnitude();
    // Leaves before a division by a squared length that is zero or nearly so.
    if (sqrLength < Mathf::Epsilon) return zero;
    return onNormal * (Dot(vector, onNormal) / sqrLength);
}

} // namespace engine
