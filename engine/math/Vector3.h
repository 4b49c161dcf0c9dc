#pragma once
// A 3D vector of floats: positions, directions, scales, Euler angles.
//
// Axes: y up, x right, z forward (a left-handed frame as the game sees it; a positive yaw turns +z
// toward +x). Cross follows the usual component formula, so Cross(Forward(), Right()) == Up().
//
// == and != are approximate: two vectors are equal when the squared length of their difference is
// below kEpsilonSqr (a length of about 1e-5), the same test as IsZero(). Normalize() gives the zero
// vector for lengths below kEpsilon. Angles are in degrees.
//
// Vector2 and Vector3 convert into each other implicitly (z dropped, or z = 0), as the game's code
// expects of its engine. Each type's operators are hidden friends that take only that type, so
// Vector3 arithmetic never goes through Vector2 and mixing both in one expression does not compile;
// a Vector3 passed to a function that takes a Vector2 does lose its z.

#include <cmath>
#include <iosfwd>

#include <glm/vec3.hpp>

#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
    static constexpr float kEpsilon = 1e-5f;
    static constexpr float kEpsilonSqr = 9.99999944e-11f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue = 0.0f)
        : x(xValue), y(yValue), z(zValue) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}
    constexpr explicit Vector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}

    constexpr operator Vector2() const { return {x, y}; }
    constexpr glm::vec3 ToGlm() const { return {x, y, z}; }

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr float& operator[](int i) {
        if (i < 0 || i >= 3) {
            detail::ThrowIndexOutOfRange("Vector3", i, 3);
        }
        return i == 0 ? x : (i == 1 ? y : z);
    }
    constexpr float operator[](int i) const {
        if (i < 0 || i >= 3) {
            detail::ThrowIndexOutOfRange("Vector3", i, 3);
        }
        return i == 0 ? x : (i == 1 ? y : z);
    }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    constexpr bool IsZero() const { return SqrMagnitude() < kEpsilonSqr; }
    Vector3 Normalized() const;
    void Normalize() { *this = Normalized(); }

    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(Vector3 a, Vector3 b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.Magnitude();
    }
    static constexpr bool ApproximatelyEqual(Vector3 a, Vector3 b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.IsZero();
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // The target when it is within maxDistanceDelta (or already reached); a negative delta moves
    // away from the target.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    // Unsigned angle in [0, 180] degrees; 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to);
    // Angle(from, to), positive when the turn is clockwise seen from the tip of axis looking back
    // at the origin, as a yaw about Up() from Forward() to Right() (+90), negative otherwise.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // Zero when onNormal is zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        return v - Project(v, planeNormal);
    }
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal);

    // One step of critically damped smoothing from current toward target over about smoothTime
    // seconds (a motion stopped after smoothTime has covered about 60% of the way). velocity is
    // the caller's state, kept between steps and updated here; the change per step is limited to
    // maxSpeed × smoothTime (pass Mathf::Infinity() for no limit); deltaTime is the step, usually
    // the frame's delta time. The result never passes the target: when a step would, it lands on
    // the target and velocity becomes zero.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) {
        return Vector3::ApproximatelyEqual(a, b);
    }
    friend constexpr bool operator!=(Vector3 a, Vector3 b) {
        return !Vector3::ApproximatelyEqual(a, b);
    }
};

inline Vector3 Vector3::Normalized() const {
    const float m = Magnitude();
    return m < kEpsilon ? Zero() : Vector3{x / m, y / m, z / m};
}

constexpr Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    return -2.0f * Dot(normal, direction) * normal + direction;
}

std::ostream& operator<<(std::ostream& out, Vector3 v);

}  // namespace engine
