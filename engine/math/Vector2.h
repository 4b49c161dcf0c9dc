#pragma once
// A 2D vector of floats: screen and UI positions, sizes, 2D directions.
//
// == and != are approximate: two vectors are equal when the squared length of their difference is
// below kEpsilonSqr (a length of about 1e-5), the same test as IsZero(). Normalize() gives the zero
// vector for lengths below kEpsilon. Angles are in degrees; SignedAngle is positive
// counterclockwise (from +x toward +y).

#include <cmath>
#include <iosfwd>

#include <glm/vec2.hpp>

#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    static constexpr float kEpsilon = 1e-5f;
    static constexpr float kEpsilonSqr = 9.99999944e-11f;

    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}
    constexpr explicit Vector2(const glm::vec2& v) : x(v.x), y(v.y) {}

    constexpr glm::vec2 ToGlm() const { return {x, y}; }

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    constexpr float& operator[](int i) {
        if (i < 0 || i >= 2) {
            detail::ThrowIndexOutOfRange("Vector2", i, 2);
        }
        return i == 0 ? x : y;
    }
    constexpr float operator[](int i) const {
        if (i < 0 || i >= 2) {
            detail::ThrowIndexOutOfRange("Vector2", i, 2);
        }
        return i == 0 ? x : y;
    }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    constexpr bool IsZero() const { return SqrMagnitude() < kEpsilonSqr; }
    Vector2 Normalized() const;
    void Normalize() { *this = Normalized(); }

    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vector2 a, Vector2 b) {
        return Vector2{a.x - b.x, a.y - b.y}.Magnitude();
    }
    static constexpr bool ApproximatelyEqual(Vector2 a, Vector2 b) {
        return Vector2{a.x - b.x, a.y - b.y}.IsZero();
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // The target when it is within maxDistanceDelta (or already reached); a negative delta moves
    // away from the target.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    // Unsigned angle in [0, 180] degrees; 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to);
    static float SignedAngle(Vector2 from, Vector2 to);
    static Vector2 Project(Vector2 v, Vector2 onNormal);
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y};
    }
    // One step of critically damped smoothing; see Vector3::SmoothDamp.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) {
        return Vector2::ApproximatelyEqual(a, b);
    }
    friend constexpr bool operator!=(Vector2 a, Vector2 b) {
        return !Vector2::ApproximatelyEqual(a, b);
    }
};

inline Vector2 Vector2::Normalized() const {
    const float m = Magnitude();
    return m < kEpsilon ? Zero() : Vector2{x / m, y / m};
}

std::ostream& operator<<(std::ostream& out, Vector2 v);

}  // namespace engine
