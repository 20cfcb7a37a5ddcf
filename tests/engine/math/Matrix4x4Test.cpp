/*
 * Checks how matrices are built, stored, inverted and applied. Where possible a result is
 * confirmed by a second route: a combined matrix against a product of simple ones, a rotation
 * matrix against its quaternion, an inverse against the identity. The remaining tests fix
 * conventions that callers depend on, namely the element order, the depth range of projections and
 * the direction that LookAt turns.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/Matrix4x4.h"
#include "tests/engine/math/MathTestSupport.h"

namespace engine {
namespace {

using mathtest::Near;
using mathtest::SameRotation;

TEST(Matrix4x4Test, TrsScalesThenRotatesThenMoves) {
    // Traced for forward (0, 0, 1): scaling gives (0, 0, 2), the quarter turn about y gives (2, 0,
    // 0) and the move gives (12, 0, 0).
    const Matrix4x4 m = Matrix4x4::TRS(Vector3(10, 0, 0), Quaternion::Euler(0, 90, 0), Vector3(2, 2, 2));
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::forward), Vector3(12, 0, 0)));
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::forward), Vector3(12, 0, 0)));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward), Vector3(2, 0, 0)));  // no translation
    EXPECT_TRUE(Near(m.GetPosition(), Vector3(10, 0, 0)));
    EXPECT_TRUE(Near(m.lossyScale(), Vector3(2, 2, 2)));
    EXPECT_TRUE(SameRotation(m.rotation(), Quaternion::Euler(0, 90, 0)));

    // The rightmost factor acts first, so the product is written in the reverse of the order in
    // which the steps happen.
    const Matrix4x4 composed = Matrix4x4::Translate(Vector3(10, 0, 0)) * Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)) *
                               Matrix4x4::Scale(Vector3(2, 2, 2));
    EXPECT_TRUE(composed == m);
}

TEST(Matrix4x4Test, RotateAgreesWithTheQuaternion) {
    // The set includes negative angles and a pitch past 90 degrees. Rotations are compared rather
    // than angles, because different angle triples can describe the same turn.
    const Vector3 angles[] = {{0, 0, 0}, {90, 0, 0}, {0, 0, 90}, {30, 60, 90}, {-45, 10, 170}, {200, -70, 15}};
    const Vector3 v(1, 2, 3);
    for (const Vector3& euler : angles) {
        const Quaternion q = Quaternion::Euler(euler);
        EXPECT_TRUE(Near(Matrix4x4::Rotate(q).MultiplyVector(v), q * v)) << euler.x << "," << euler.y << "," << euler.z;
        EXPECT_TRUE(mathtest::SameRotation(Matrix4x4::Rotate(q).rotation(), q));
    }
}

TEST(Matrix4x4Test, InverseUndoesTrs) {
    struct Case {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    // The unequal scales rule out an inverse that merely transposes the upper block. The mirrored
    // row has a negative determinant, so only a zero determinant may count as singular.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, -2, 3}, {30, 60, 90}, {1, 2, 3}},
        {{-5, 0.5f, 100}, {-45, 10, 170}, {0.25f, 4, 1}},
        {{3, 3, 3}, {90, 0, 0}, {-1, 1, 1}},  // mirrored
    };
    const Vector3 points[] = {Vector3::zero, Vector3(1, 2, 3), Vector3(-7, 0.5f, 4)};
    for (const Case& c : cases) {
        const Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
        const Matrix4x4 inverse = m.inverse();
        // Both orders are tested, since matrix multiplication does not commute.
        EXPECT_TRUE(m * inverse == Matrix4x4::identity);
        EXPECT_TRUE(inverse * m == Matrix4x4::identity);
        // The wider tolerance leaves room for float error, which grows with the offset of 100 and
        // with undoing the scale of 0.25, a multiplication by 4.
        for (const Vector3& p : points) {
            EXPECT_TRUE(Near(inverse.MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3f));
        }
    }
    // A flattened axis cannot be recovered, so the inverse is the zero matrix; callers can detect
    // it by that value.
    EXPECT_TRUE(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse() == Matrix4x4::zero);  // singular
    EXPECT_FLOAT_EQ(Matrix4x4::Scale(Vector3(2, 3, 4)).determinant(), 24.0f);
}

TEST(Matrix4x4Test, LayoutIsColumnMajor) {
    // The flat index is row + 4 * column, so the x translation, in row 0 and column 3, sits at 12.
    // The two-argument form takes the row first.
    Matrix4x4 m = Matrix4x4::Translate(Vector3(7, 8, 9));
    EXPECT_EQ(m[12], 7.0f);
    EXPECT_EQ(m(1, 3), 8.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(7, 8, 9, 1));
    EXPECT_EQ(m.GetRow(2), Vector4(0, 0, 1, 9));
    // In m31 the row comes first as well: it is row 3, column 1, which the transpose moves to m13.
    m.SetRow(3, Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.m31, 2.0f);
    EXPECT_EQ(m.transpose().m13, 2.0f);
    // Valid indices are 0 to 15 here and 0 to 3 for a row or column. The cast to void marks the
    // result as deliberately unused.
    EXPECT_THROW((void)m[16], std::out_of_range);
    EXPECT_THROW((void)m(0, 4), std::out_of_range);
    EXPECT_TRUE(Matrix4x4().isIdentity());
}

TEST(Matrix4x4Test, MultiplyPointDividesByW) {
    // The arguments are vertical field of view, aspect, near and far. The view looks along -z and
    // depth maps to -1 at near and 1 at far. With 90 degrees the half height at distance 1 is 1
    // and the half width 2, so (2, 1, -1) is a corner. On the near plane w is 1, so the far point
    // is the one that proves the division.
    const Matrix4x4 projection = Matrix4x4::Perspective(90, 2, 1, 11);
    EXPECT_TRUE(Near(projection.MultiplyPoint(Vector3(0, 0, -1)), Vector3(0, 0, -1)));  // near plane
    EXPECT_TRUE(Near(projection.MultiplyPoint(Vector3(0, 0, -11)), Vector3(0, 0, 1)));  // far plane
    EXPECT_TRUE(Near(projection.MultiplyPoint(Vector3(2, 1, -1)), Vector3(1, 1, -1)));  // frustum corner

    // The box edges map to -1 and 1: x = 4 gives 1, y = -2 gives -1, and depth 0 to 10 along -z
    // gives -1 to 1.
    const Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -2, 2, 0, 10);
    EXPECT_TRUE(Near(ortho.MultiplyPoint(Vector3(4, -2, 0)), Vector3(1, -1, -1)));
    EXPECT_TRUE(Near(ortho.MultiplyPoint(Vector3(0, 0, -10)), Vector3(0, 0, 1)));
}

TEST(Matrix4x4Test, LookAtPlacesAndTurns) {
    // The matrix places an object at the first point and turns its forward axis to the second, so
    // a local point one unit ahead lands at (1, 0, 1). It is not a view matrix, which would be the
    // inverse of such a placement.
    const Matrix4x4 m = Matrix4x4::LookAt(Vector3(1, 0, 0), Vector3(1, 0, 5), Vector3::up);
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::forward), Vector3(1, 0, 1)));
    const Matrix4x4 side = Matrix4x4::LookAt(Vector3::zero, Vector3(3, 0, 0), Vector3::up);
    EXPECT_TRUE(Near(side.MultiplyVector(Vector3::forward), Vector3::right));
}

} // namespace
} // namespace engine
