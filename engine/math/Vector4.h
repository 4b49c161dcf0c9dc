/*
 * Provides a plain value type of four floats whose arithmetic treats w exactly like x, y and z.
 * The componentwise operations are constexpr; those built on a square root are not, and
 * MoveTowards, Project and stream output are only declared here. Comparison runs from == through
 * ApproximatelyEqual to IsZero, and normalisation from Normalize through Normalized to Magnitude,
 * so each tolerance is applied in one place.
 */
#pragma once
// A 4D vector of floats: homogeneous points and matrix rows and columns.
//
// == and != are approximate, as for Vector3: the squared length of the difference below
// kEpsilonSqr.

#include <cmath>
#include <iosfwd>

#include <glm/vec4.hpp>

#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    // Length limit used by Normalized; kEpsilonSqr is its counterpart for squared lengths, which
    // lets IsZero do without a root and stay constexpr.
    static constexpr float kEpsilon = 1e-5f;
    static constexpr float kEpsilonSqr = 9.99999944e-11f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}
    // By the usual homogeneous convention, a wValue of 1 makes a point that translation moves and
    // 0 a direction that it leaves alone.
    constexpr Vector4(Vector3 v, float wValue) : x(v.x), y(v.y), z(v.z), w(wValue) {}
    // Explicit, so a glm vector does not turn into a Vector4 unnoticed; ToGlm is the way back.
    constexpr explicit Vector4(const glm::vec4& v) : x(v.x), y(v.y), z(v.z), w(v.w) {}

    constexpr glm::vec4 ToGlm() const { return {x, y, z, w}; }
    // x, y, z; w dropped.
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Returns a reference, so v[3] = 1 writes w. The range check comes first because the chain
    // below would otherwise give w for any index other than 0, 1 or 2.
    constexpr float& operator[](int i) {
        if (i < 0 || i >= 4) {
            detail::ThrowIndexOutOfRange("Vector4", i, 4);
        }
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }
    constexpr float operator[](int i) const {
        if (i < 0 || i >= 4) {
            detail::ThrowIndexOutOfRange("Vector4", i, 4);
        }
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    constexpr bool IsZero() const { return SqrMagnitude() < kEpsilonSqr; }
    Vector4 Normalized() const;
    void Normalize() { *this = Normalized(); }

    constexpr Vector4& operator+=(Vector4 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(Vector4 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    constexpr Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    static constexpr float Dot(Vector4 a, Vector4 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static float Distance(Vector4 a, Vector4 b) {
        return Vector4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}.Magnitude();
    }
    // Not transitive: in x alone, 0 equals 0.8e-5 and that equals 1.6e-5, yet 0 and 1.6e-5 differ.
    // This makes == unsuitable as the key test of a hashed container.
    static constexpr bool ApproximatelyEqual(Vector4 a, Vector4 b) {
        return Vector4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}.IsZero();
    }
    // Values of t outside [0, 1] extrapolate: from 2 to 6 with t = 1.5 gives 8.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z),
                Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z),
                Mathf::Max(a.w, b.w)};
    }
    // The target when it is within maxDistanceDelta (or already reached); a negative delta moves
    // away from the target.
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
    // Zero when onNormal is zero.
    static Vector4 Project(Vector4 v, Vector4 onNormal);

    // Friends defined inside the class are found only when an argument brings Vector4 into the
    // lookup. Operands are passed as copies and stay unchanged.
    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float s) {
        return {a.x * s, a.y * s, a.z * s, a.w * s};
    }
    friend constexpr Vector4 operator*(float s, Vector4 a) {
        return {a.x * s, a.y * s, a.z * s, a.w * s};
    }
    friend constexpr Vector4 operator/(Vector4 a, float s) {
        return {a.x / s, a.y / s, a.z / s, a.w / s};
    }
    friend constexpr bool operator==(Vector4 a, Vector4 b) {
        return Vector4::ApproximatelyEqual(a, b);
    }
    friend constexpr bool operator!=(Vector4 a, Vector4 b) {
        return !Vector4::ApproximatelyEqual(a, b);
    }
};

inline Vector4 Vector4::Normalized() const {
    const float m = Magnitude();
    // A very short vector gives zero instead of a division by almost nothing, so callers cannot
    // count on a unit length.
    return m < kEpsilon ? Zero() : Vector4{x / m, y / m, z / m, w / m};
}

std::ostream& operator<<(std::ostream& out, Vector4 v);

}  // namespace engine
