#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A 4x4 transform matrix acting on column vectors (M * v). Fields are named
// m<row><column> and laid out column by column; operator[] indexes that
// layout, operator() takes (row, column).
//
// A default-constructed matrix is the identity.
struct Matrix4x4 {
    float m00 = 1.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 1.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 1.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 1.0f;

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
        : m00(column0.x), m10(column0.y), m20(column0.z), m30(column0.w), m01(column1.x), m11(column1.y),
          m21(column1.z), m31(column1.w), m02(column2.x), m12(column2.y), m22(column2.z), m32(column2.w),
          m03(column3.x), m13(column3.y), m23(column3.z), m33(column3.w) {}

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    // Element by (row, column) or by column-major index 0..15; anything
    // outside throws std::out_of_range.
    float operator()(int row, int column) const;
    float& operator()(int row, int column);
    float operator[](int index) const;
    float& operator[](int index);

    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, Vector4 column);
    void SetRow(int index, Vector4 row);
    constexpr Vector3 GetPosition() const { return {m03, m13, m23}; }

    float determinant() const;
    // The inverse; a singular matrix gives the zero matrix.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    bool isIdentity() const;
    // Length of each of the first three columns.
    Vector3 lossyScale() const;
    // Rotation of the upper 3x3 part, scale removed.
    Quaternion rotation() const;

    // Point with perspective divide by the resulting w.
    Vector3 MultiplyPoint(Vector3 point) const;
    // Point through the affine part only (rotation, scale, translation).
    constexpr Vector3 MultiplyPoint3x4(Vector3 point) const {
        return {m00 * point.x + m01 * point.y + m02 * point.z + m03,
                m10 * point.x + m11 * point.y + m12 * point.z + m13,
                m20 * point.x + m21 * point.y + m22 * point.z + m23};
    }
    // Direction through the 3x3 part only (no translation).
    constexpr Vector3 MultiplyVector(Vector3 vector) const {
        return {m00 * vector.x + m01 * vector.y + m02 * vector.z, m10 * vector.x + m11 * vector.y + m12 * vector.z,
                m20 * vector.x + m21 * vector.y + m22 * vector.z};
    }

    void SetTRS(Vector3 position, Quaternion q, Vector3 scale) { *this = TRS(position, q, scale); }

    // Translate * Rotate * Scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 position, Quaternion q, Vector3 scale);
    static Matrix4x4 Translate(Vector3 vector);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 vector);
    // Clip-space projections with depth mapped to -1..1 and the camera
    // looking down -z of its view space.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    // Placement of an object at from, facing to, with up as a guide.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
    static float Determinant(const Matrix4x4& m) { return m.determinant(); }

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, Vector4 v);
    // Equal when every column is (approximately) equal.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
};

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{Vector4::zero, Vector4::zero, Vector4::zero, Vector4::zero};

} // namespace engine
