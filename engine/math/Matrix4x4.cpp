/*
 * Builds the transform and projection matrices, going through glm for determinants and inverses.
 * The four braced groups in a returned matrix are its columns, so the source layout is the
 * transpose of the usual written form. LookAt takes its rotation from Quaternion::LookRotation and
 * hands it to TRS, which expands it through Rotate.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <cstring>
#include <ostream>

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

namespace engine {

Matrix4x4::Matrix4x4(const glm::mat4& g) {
    std::memcpy(m, glm::value_ptr(g), sizeof(m));
}

glm::mat4 Matrix4x4::ToGlm() const {
    return glm::make_mat4(m);
}

// Expects a unit quaternion; another length would distort the axes. For a 90 degree yaw, y = w =
// 0.7071, so yy = wy = 1 and the third column is (1, 0, 0): forward turns to right.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {{1.0f - (yy + zz), xy + wz, xz - wy, 0.0f},
            {xy - wz, 1.0f - (xx + zz), yz + wx, 0.0f},
            {xz + wy, yz - wx, 1.0f - (xx + yy), 0.0f},
            {0.0f, 0.0f, 0.0f, 1.0f}};
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 result = Rotate(rotation);
    // Scaling the columns equals multiplying by Scale on the right, without a full matrix product.
    result.SetColumn(0, result.GetColumn(0) * scale.x);
    result.SetColumn(1, result.GetColumn(1) * scale.y);
    result.SetColumn(2, result.GetColumn(2) * scale.z);
    result.SetColumn(3, {position, 1.0f});
    return result;
}

Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float zNear, float zFar) {
    assert(aspect != 0.0f && zNear != zFar && "Perspective: degenerate frustum");
    const float f = 1.0f / std::tan(fovY * Mathf::Deg2Rad() * 0.5f);
    const float depth = zNear - zFar;
    // The -1 puts -z into w for the divide. With near 1 and far 3 the z terms are -2 and -3, so z
    // = -1 gives -1 / 1 and z = -3 gives 3 / 3.
    return {{f / aspect, 0.0f, 0.0f, 0.0f},
            {0.0f, f, 0.0f, 0.0f},
            {0.0f, 0.0f, (zFar + zNear) / depth, -1.0f},
            {0.0f, 0.0f, 2.0f * zFar * zNear / depth, 0.0f}};
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    assert(left != right && bottom != top && zNear != zFar && "Ortho: degenerate box");
    const float width = right - left;
    const float height = top - bottom;
    const float depth = zFar - zNear;
    return {{2.0f / width, 0.0f, 0.0f, 0.0f},
            {0.0f, 2.0f / height, 0.0f, 0.0f},
            {0.0f, 0.0f, -2.0f / depth, 0.0f},
            {-(right + left) / width, -(top + bottom) / height, -(zFar + zNear) / depth, 1.0f}};
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

Matrix4x4 Matrix4x4::Lerp(const Matrix4x4& a, const Matrix4x4& b, float t) {
    t = Mathf::Clamp01(t);
    Matrix4x4 result;
    // The blend of two rotations need not be a rotation: halfway from the identity to a half turn
    // about y, the x and z columns are zero.
    for (int i = 0; i < 16; ++i) {
        result.m[i] = a.m[i] + (b.m[i] - a.m[i]) * t;
    }
    return result;
}

float Matrix4x4::Determinant() const {
    return glm::determinant(ToGlm());
}

Matrix4x4 Matrix4x4::Inverse() const {
    const glm::mat4 g = ToGlm();
    // Only an exact 0 counts as singular; a tiny determinant still goes on to glm::inverse.
    if (glm::determinant(g) == 0.0f) {
        return Zero();
    }
    return Matrix4x4(glm::inverse(g));
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix) {
    for (int row = 0; row < 4; ++row) {
        out << (row == 0 ? "[" : " ");
        for (int col = 0; col < 4; ++col) {
            out << matrix(row, col) << (col < 3 ? ", " : "");
        }
        out << (row < 3 ? "\n" : "]");
    }
    return out;
}

}  // namespace engine
