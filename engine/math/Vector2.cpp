/*
 * Holds the Vector2 operations that need square roots, angles, checked indexing or longer logic.
 * Most compare squared lengths first and take a root only when a direction or true length is
 * needed, with near-zero lengths handled before dividing.
 */
#include "engine/math/Vector2.h"

#include <cmath>
#include <stdexcept>

namespace engine {

float Vector2::operator[](int index) const {
    switch (index) {
    case 0: return x;
    case 1: return y;
    default: throw std::out_of_range("Invalid Vector2 index!");
    }
}

float& Vector2::operator[](int index) {
    switch (index) {
    case 0: return x;
    case 1: return y;
    default: throw std::out_of_range("Invalid Vector2 index!");
    }
}

float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector2 Vector2::normalized() const {
    Vector2 result = *this;
    result.Normalize();
    return result;
}

void Vector2::Normalize() {
    const float length = magnitude();
    // (3, 4) has length 5 and becomes (0.6, 0.8). A NaN length fails this test and gives zero.
    if (length > kEpsilon) {
        *this /= length;
    } else {
        *this = zero;
    }
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    // Squaring loses the sign, so a negative step is excluded explicitly; it moves away from the
    // target. From (0, 0) to (3, 4), a step of 2 gives (1.2, 1.6) and a step of 5 or more gives
    // the target.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    const float distance = std::sqrt(sqrDistance);
    return current + toTarget / distance * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The cross product supplies the turn direction: (1, 0) to (0, 1) gives 1, hence +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    const float sqrLength = vector.sqrMagnitude();
    if (sqrLength > maxLength * maxLength) {
        // (6, 8) limited to 5 becomes (3, 4).
        return vector / std::sqrt(sqrLength) * maxLength;
    }
    return vector;
}

Vector2 Vector2::Project(Vector2 vector, Vector2 onNormal) {
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < Mathf::Epsilon) return zero;
    // Dividing by the squared length means onNormal need not be a unit vector.
    return onNormal * (Dot(vector, onNormal) / sqrLength);
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Written as a negation so NaN is caught too; the velocity stays untouched.
    if (!(deltaTime > 0.0f)) return current;

    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) cheaply: x = 1 gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vector2 originalTarget = target;
    // Caps the gap, and so the speed. A gap of 100 with maxSpeed 10 and smoothTime 1 is treated as
    // 10, and target is moved to match.
    const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;

    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 output = target + (change + temp) * decay;

    // Never overshoot the real target.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        // Velocity is cleared as well, or the next step would carry on past the target.
        output = originalTarget;
        currentVelocity = zero;
    }
    return output;
}

} // namespace engine
