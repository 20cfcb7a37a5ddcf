/*
 * Carries out the vector operations that need a root, trigonometry, an exception or several steps;
 * the plain arithmetic is constexpr in the header. MoveTowards and ClampMagnitude compare squared
 * lengths, so they take a root just when they have to scale. Zero or tiny lengths are dealt with
 * before anything is divided by them. Nothing is kept between calls: the velocity that SmoothDamp
 * builds on lives with its caller.
 */
#include "engine/math/Vector3.h"

#include <cmath>
#include <stdexcept>

namespace engine {

float Vector3::operator[](int index) const {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: throw std::out_of_range("Invalid Vector3 index!");
    }
}

float& Vector3::operator[](int index) {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: throw std::out_of_range("Invalid Vector3 index!");
    }
}

float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector3 Vector3::normalized() const {
    Vector3 result = *this;
    result.Normalize();
    return result;
}

void Vector3::Normalize() {
    const float length = magnitude();
    // A length of 1e-5 or less gives zero, which avoids a division by zero and directions made of
    // rounding noise.
    if (length > kEpsilon) {
        *this /= length;
    } else {
        *this = zero;
    }
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    // The exact-zero test keeps 0 / 0 out of the division below when the step is negative. A
    // negative step skips the second test, because its square would pass for a positive reach, and
    // so moves away from target. From the origin to (3, 4, 0) with step 2, 25 > 4, so the result
    // is (1.2, 1.6, 0).
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    const float distance = std::sqrt(sqrDistance);
    return current + toTarget / distance * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the ratio just past 1 for parallel vectors, and acos would then return
    // NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    const float sqrLength = vector.sqrMagnitude();
    if (sqrLength > maxLength * maxLength) {
        return vector / std::sqrt(sqrLength) * maxLength;
    }
    return vector;
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < Mathf::Epsilon) return zero;
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) gives 6 / 4 = 1.5 and so (3, 0, 0).
    return onNormal * (Dot(vector, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    return vector - Project(vector, planeNormal);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Written as a negated test so that a NaN deltaTime also returns here, with currentVelocity
    // untouched.
    if (!(deltaTime > 0.0f)) return current;

    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: smoothTime 1 and deltaTime 0.5 give x = 1 and 1 /
    // 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vector3 originalTarget = target;
    // Limiting the gap to maxSpeed * smoothTime is what caps the speed. The target is then moved
    // to match the shortened gap, so the real one is kept in originalTarget for the overshoot
    // test.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;

    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;

    // Never overshoot the real target.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        // Leftover velocity would carry the next call past the target again.
        currentVelocity = zero;
    }
    return output;
}

} // namespace engine
