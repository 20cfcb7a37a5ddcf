/*
 * Makes failures in the math tests readable. GoogleTest finds PrintTo by argument-dependent
 * lookup, so the overloads have to live in the namespace of the types they print. The comparison
 * helpers return an AssertionResult, so a plain EXPECT_TRUE around them reports both values and
 * not just false.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

// Printers so that failed expectations show the values, and component-wise
// closeness checks for the math tests.
namespace engine {

inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
// The Q prefix keeps a quaternion apart from a Vector4, which also prints four numbers.
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "Q(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

} // namespace engine

namespace mathtest {

// The tolerance applies to each component and not to the distance, so an offset of 0.00009 on all
// three axes passes although the points are about 0.00016 apart.
inline ::testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected,
                                       float tolerance = 1e-4f) {
    for (int i = 0; i < 3; ++i) {
        const float diff = actual[i] - expected[i];
        // Written as a negated range check so that NaN fails: every comparison with NaN is false,
        // and the negation turns that into a failure.
        if (!(diff <= tolerance && diff >= -tolerance)) {
            return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                                 << ") is not within " << tolerance << " of (" << expected.x << ", "
                                                 << expected.y << ", " << expected.z << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// Same rotation: equal up to sign.
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& actual, const engine::Quaternion& expected,
                                               float tolerance = 1e-4f) {
    // For unit quaternions the dot is the cosine of half the angle between the rotations, and its
    // sign carries no meaning. The default tolerance accepts about 1.6 degrees of difference.
    // Inputs must be unit length, since longer ones could pass while being different rotations.
    const float dot = engine::Quaternion::Dot(actual, expected);
    if ((dot < 0 ? -dot : dot) >= 1.0f - tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "Q(" << actual.x << ", " << actual.y << ", " << actual.z << ", "
                                         << actual.w << ") is not the rotation Q(" << expected.x << ", " << expected.y
                                         << ", " << expected.z << ", " << expected.w << ")";
}

} // namespace mathtest
