#pragma once
// A 4x4 matrix of floats stored column-major, as glm and OpenGL expect: m[col * 4 + row], and
// element (row, col) is (*this)(row, col). Points are column vectors: M * p, and A * B applies B
// first.
//
// View convention. The game's frame is y up, x right, z forward; OpenGL's eye space looks down -z.
// A camera's pose is TRS(position, rotation, One()) (never scaled), and the matrix that takes world
// points into the camera's eye space flips z:
//     worldToCamera = Scale(1, 1, -1) * TRS(position, rotation, One()).Inverse()
// Perspective and Ortho build OpenGL clip-space projections (the gluPerspective and glOrtho forms,
// z into [-1, 1]) to be applied after worldToCamera. LookAt gives the pose of an object at `from`
// facing `to`, not a view matrix: feed it to the rule above.
//
// Rules chosen here:
// - A default-constructed Matrix4x4 is the identity.
// - == compares column by column with Vector4's approximate equality.
// - Inverse() of a singular matrix (determinant 0) is the zero matrix.
// - MultiplyPoint divides by the resulting w without checking it (w == 0 gives infinities).
// - Lerp interpolates element by element with t clamped to [0, 1].

#include <iosfwd>

#include <glm/mat4x4.hpp>

#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                   0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
        : m{column0.x, column0.y, column0.z, column0.w, column1.x, column1.y,
            column1.z, column1.w, column2.x, column2.y, column2.z, column2.w,
            column3.x, column3.y, column3.z, column3.w} {}
    explicit Matrix4x4(const glm::mat4& g);

    glm::mat4 ToGlm() const;

    static constexpr Matrix4x4 Identity() { return {}; }
    static constexpr Matrix4x4 Zero() {
        return {Vector4::Zero(), Vector4::Zero(), Vector4::Zero(), Vector4::Zero()};
    }
    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static constexpr Matrix4x4 Translate(Vector3 v) {
        return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {v.x, v.y, v.z, 1}};
    }
    static Matrix4x4 Rotate(Quaternion q);
    static constexpr Matrix4x4 Scale(Vector3 v) {
        return {{v.x, 0, 0, 0}, {0, v.y, 0, 0}, {0, 0, v.z, 0}, {0, 0, 0, 1}};
    }
    // fovY in degrees; near and far are positive distances in front of the camera.
    static Matrix4x4 Perspective(float fovY, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);
    // The pose of an object at from whose forward points at to (see the view convention above).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);
    // Element by element, t clamped to [0, 1].
    static Matrix4x4 Lerp(const Matrix4x4& a, const Matrix4x4& b, float t);

    constexpr float& operator()(int row, int col) {
        if (row < 0 || row >= 4) {
            detail::ThrowIndexOutOfRange("Matrix4x4 row", row, 4);
        }
        if (col < 0 || col >= 4) {
            detail::ThrowIndexOutOfRange("Matrix4x4 column", col, 4);
        }
        return m[col * 4 + row];
    }
    constexpr float operator()(int row, int col) const {
        if (row < 0 || row >= 4) {
            detail::ThrowIndexOutOfRange("Matrix4x4 row", row, 4);
        }
        if (col < 0 || col >= 4) {
            detail::ThrowIndexOutOfRange("Matrix4x4 column", col, 4);
        }
        return m[col * 4 + row];
    }
    // 16 floats, column-major, ready for glUniformMatrix4fv with transpose = GL_FALSE.
    constexpr const float* Data() const { return m; }
    constexpr float* Data() { return m; }

    constexpr Vector4 GetColumn(int col) const {
        return {(*this)(0, col), (*this)(1, col), (*this)(2, col), (*this)(3, col)};
    }
    constexpr Vector4 GetRow(int row) const {
        return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
    }
    constexpr void SetColumn(int col, Vector4 v) {
        (*this)(0, col) = v.x;
        (*this)(1, col) = v.y;
        (*this)(2, col) = v.z;
        (*this)(3, col) = v.w;
    }

    Matrix4x4 Inverse() const;
    constexpr Matrix4x4 Transpose() const { return {GetRow(0), GetRow(1), GetRow(2), GetRow(3)}; }
    float Determinant() const;

    // The full transform with the perspective divide.
    Vector3 MultiplyPoint(Vector3 p) const {
        const float invW = 1.0f / (m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15]);
        return {(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12]) * invW,
                (m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13]) * invW,
                (m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]) * invW};
    }
    // Affine transforms only: the bottom row is taken to be (0, 0, 0, 1).
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Directions: no translation.
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
};

constexpr Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}

constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    return {a * b.GetColumn(0), a * b.GetColumn(1), a * b.GetColumn(2), a * b.GetColumn(3)};
}

constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    return a.GetColumn(0) == b.GetColumn(0) && a.GetColumn(1) == b.GetColumn(1) &&
           a.GetColumn(2) == b.GetColumn(2) && a.GetColumn(3) == b.GetColumn(3);
}
constexpr bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix);

}  // namespace engine
