/*
 * Implements matrix element access, inversion, products and the builders for transforms and
 * projections. Loops over all elements go through kFields, which turns the column-major index row
 * + column * 4 into a named field. Builders start from the identity, or from zero for Perspective,
 * and write only the entries that differ. TRS extends Rotate, and LookAt hands a look rotation to
 * TRS. Rotation and scale sit in the first three columns and position in the fourth, which
 * rotation() and lossyScale() rely on when they read a transform back.
 */
#include "engine/math/Matrix4x4.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine {

namespace {

// Column-major order of the fields.
constexpr std::array<float Matrix4x4::*, 16> kFields = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
    &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33,
};

// Returns a pointer to member, not a reference, so the const and the mutable operators share one
// lookup and one bounds check.
float Matrix4x4::* Field(int index) {
    if (index < 0 || index >= 16) throw std::out_of_range("Invalid matrix index!");
    return kFields[static_cast<std::size_t>(index)];
}

float Matrix4x4::* Field(int row, int column) {
    // Row and column are checked separately because a bad pair can still land inside the table:
    // row 4, column 0 would give index 4, which is m01. A valid pair such as (1, 2) gives 9, which
    // is m12.
    if (row < 0 || row >= 4 || column < 0 || column >= 4) throw std::out_of_range("Invalid matrix index!");
    return kFields[static_cast<std::size_t>(row + column * 4)];
}

// The 16 elements in double, column-major, for the inverse and determinant.
std::array<double, 16> ToDoubles(const Matrix4x4& m) {
    // Double precision keeps digits that float would lose when the large products in the cofactors
    // nearly cancel.
    std::array<double, 16> a{};
    for (std::size_t i = 0; i < 16; ++i) a[i] = m.*kFields[i];
    return a;
}

// Cofactor expansion of a column-major 4x4 matrix: fills the adjugate and
// returns the determinant.
double Adjugate(const std::array<double, 16>& m, std::array<double, 16>& inv) {
    // Each entry is the signed 3x3 minor left after removing one row and one column. The output is
    // already transposed: inv[4], row 0 and column 1 of the adjugate, omits row 1 and column 0 of
    // m. It is also column-major, so callers can index it like the source.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Expands along the first column of m, using the first row of the adjugate filled above. For a
    // scale of (2, 3, 4), inv[0] is 12 and the determinant is 24.
    return m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
}

} // namespace

float Matrix4x4::operator()(int row, int column) const { return this->*Field(row, column); }
float& Matrix4x4::operator()(int row, int column) { return this->*Field(row, column); }
float Matrix4x4::operator[](int index) const { return this->*Field(index); }
float& Matrix4x4::operator[](int index) { return this->*Field(index); }

Vector4 Matrix4x4::GetColumn(int index) const {
    return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
    return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
    // A bad index throws on the first pass, before any element has changed.
    for (int row = 0; row < 4; ++row) (*this)(row, index) = column[row];
}

void Matrix4x4::SetRow(int index, Vector4 row) {
    for (int column = 0; column < 4; ++column) (*this)(index, column) = row[column];
}

float Matrix4x4::determinant() const {
    std::array<double, 16> adjugate{};
    return static_cast<float>(Adjugate(ToDoubles(*this), adjugate));
}

Matrix4x4 Matrix4x4::inverse() const {
    std::array<double, 16> adjugate{};
    const double det = Adjugate(ToDoubles(*this), adjugate);
    // Only an exact zero counts as singular; a nearly singular matrix is still inverted and may
    // have huge entries. The finite test catches NaN and infinity, which the comparison with zero
    // lets through.
    if (det == 0.0 || !std::isfinite(det)) return zero;
    Matrix4x4 result;
    // Divides in double and narrows last. For a scale of (2, 4, 5) the determinant is 40 and the
    // first adjugate entry 20, giving 0.5.
    for (std::size_t i = 0; i < 16; ++i) result.*kFields[i] = static_cast<float>(adjugate[i] / det);
    return result;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) result(column, row) = (*this)(row, column);
    }
    return result;
}

bool Matrix4x4::isIdentity() const {
    for (std::size_t i = 0; i < 16; ++i) {
        // Compares exactly, so a rotation that comes back to the identity with rounding error is
        // rejected.
        if (this->*kFields[i] != identity.*kFields[i]) return false;
    }
    return true;
}

Vector3 Matrix4x4::lossyScale() const {
    // Lengths carry no sign, so mirroring is lost: a scale of (-2, 3, 4) reads back as (2, 3, 4).
    return {Vector3(m00, m10, m20).magnitude(), Vector3(m01, m11, m21).magnitude(),
            Vector3(m02, m12, m22).magnitude()};
}

Quaternion Matrix4x4::rotation() const {
    // Uses the third column as forward and the second as up. The first column is not read, so a
    // mirror along x does not show in the result.
    return Quaternion::LookRotation(Vector3(m02, m12, m22), Vector3(m01, m11, m21));
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    const Vector3 affine = MultiplyPoint3x4(point);
    // The fourth row supplies w. For an affine matrix it is (0, 0, 0, 1), so w is 1 and the result
    // equals MultiplyPoint3x4; for Perspective w is -point.z.
    const float w = m30 * point.x + m31 * point.y + m32 * point.z + m33;
    return affine / w;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion q, Vector3 scale) {
    Matrix4x4 m = Rotate(q);
    // Scaling the columns of the rotation equals multiplying by a scale matrix on the right, so
    // scale acts along the object's own axes. Position is written afterwards and stays unscaled:
    // with no rotation, scale 2 and position 5, x = 3 goes to 11.
    m.m00 *= scale.x;
    m.m10 *= scale.x;
    m.m20 *= scale.x;
    m.m01 *= scale.y;
    m.m11 *= scale.y;
    m.m21 *= scale.y;
    m.m02 *= scale.z;
    m.m12 *= scale.z;
    m.m22 *= scale.z;
    m.m03 = position.x;
    m.m13 = position.y;
    m.m23 = position.z;
    return m;
}

Matrix4x4 Matrix4x4::Translate(Vector3 vector) {
    Matrix4x4 m;
    m.m03 = vector.x;
    m.m13 = vector.y;
    m.m23 = vector.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // Expects a unit quaternion, as nothing here normalises it; another length gives columns that
    // are not unit vectors. For 90 degrees about y, yy and wy are both 1, so m00 is 0, m02 is 1
    // and +z turns to +x.
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz);
    // The w terms have opposite signs in mirrored entries, here and in m01. Swapping them would
    // give the transpose, which turns the other way.
    m.m10 = xy + wz;
    m.m20 = xz - wy;
    m.m01 = xy - wz;
    m.m11 = 1.0f - (xx + zz);
    m.m21 = yz + wx;
    m.m02 = xz + wy;
    m.m12 = yz - wx;
    m.m22 = 1.0f - (xx + yy);
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 vector) {
    Matrix4x4 m;
    m.m00 = vector.x;
    m.m11 = vector.y;
    m.m22 = vector.z;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m;
    // Each axis is scaled and shifted so its range becomes -1..1. With left 0 and right 10, m00 is
    // 0.2 and m03 is -1, so 0 goes to -1 and 10 to 1. Opposite bounds must differ.
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    // fov is the full vertical angle in degrees; dividing by 360 instead of 180 halves it on the
    // way to radians. At 90 degrees the tangent is 1 and so is focal.
    const double focal = 1.0 / std::tan(static_cast<double>(fov) * std::numbers::pi / 360.0);
    Matrix4x4 m = zero;
    m.m00 = static_cast<float>(focal / aspect);
    m.m11 = static_cast<float>(focal);
    m.m22 = (zFar + zNear) / (zNear - zFar);
    m.m23 = 2.0f * zFar * zNear / (zNear - zFar);
    // Copies -z into w, so the later divide shrinks distant points. m33 has to stay 0 for this,
    // hence the start from zero. With near 1 and far 3, z = -1 gives -1 / 1 = -1 and z = -3 gives
    // 3 / 3 = 1.
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    // Turns local +z towards the target and moves the object to from. This is an object-to-world
    // placement, not a view matrix.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // a * b applies b first, then a.
    std::array<float, 16> left{}, right{};
    for (std::size_t i = 0; i < 16; ++i) {
        left[i] = a.*kFields[i];
        right[i] = b.*kFields[i];
    }
    Matrix4x4 result;
    for (std::size_t column = 0; column < 4; ++column) {
        for (std::size_t row = 0; row < 4; ++row) {
            float sum = 0.0f;
            // Walks along a row of the left matrix and down a column of the right one, which in
            // column-major order means steps of 4 and of 1.
            for (std::size_t k = 0; k < 4; ++k) sum += left[row + k * 4] * right[k + column * 4];
            result.*kFields[row + column * 4] = sum;
        }
    }
    return result;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    // v.w weights the translation column: 1 moves a point, 0 leaves a direction unmoved. No divide
    // by w takes place.
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    // Leaves the tolerance to the Vector4 comparison, so this can accept a matrix that isIdentity
    // refuses.
    for (int column = 0; column < 4; ++column) {
        if (!(a.GetColumn(column) == b.GetColumn(column))) return false;
    }
    return true;
}

} // namespace engine
