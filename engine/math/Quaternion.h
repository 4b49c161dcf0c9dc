#pragma once
// A rotation as a unit quaternion {x, y, z, w}.
//
// Conventions (the engine's contract): y up, x right, z forward; a rotation by a positive angle
// about an axis is clockwise seen from the tip of the axis looking back at the origin, so
// Euler(0, 90, 0) * Forward() == Right(), Euler(90, 0, 0) * Forward() == Down() (a positive pitch
// looks down) and Euler(0, 0, 90) * Right() == Up(). Euler angles are in degrees: x is the pitch
// about the x axis, y the yaw about the y axis, z the roll about the z axis, applied roll first,
// then pitch, then yaw (Euler(x, y, z) == yaw * pitch * roll). EulerAngles() gives each angle in
// [0, 360); at a pitch of ±90 degrees (gimbal lock) it puts the whole turn into the yaw and gives a
// roll of 0.
//
// Rules chosen here:
// - A default-constructed Quaternion is the identity.
// - == is approximate and compares rotations: q and -q are equal (|Dot| > 1 - 1e-6).
// - Lerp and Slerp take the shorter way (they flip the sign of b when Dot(a, b) < 0) and clamp t.
// - LookRotation of a zero forward is the identity; when forward is parallel to up it is the
//   shortest turn from Forward() to forward.
// - AngleAxis of a zero axis is the identity. Normalize() of a zero quaternion gives the identity.

#include <iosfwd>

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    static constexpr float kEpsilon = 0.000001f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}
    explicit Quaternion(const glm::quat& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}

    glm::quat ToGlm() const {
        glm::quat q;
        q.x = x;
        q.y = y;
        q.z = z;
        q.w = w;
        return q;
    }

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Degrees; see the conventions above.
    static Quaternion Euler(float pitch, float yaw, float roll);
    static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
    Vector3 EulerAngles() const;
    // Rotation by angle degrees about axis (which need not be unit length).
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // The rotation that turns Forward() to forward and Up() as near to up as it can.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees between two rotations, in [0, 180].
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Inverse(Quaternion q);
    static Quaternion Normalize(Quaternion q);
    Quaternion Normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // Turns from toward to by at most maxDegreesDelta (a negative delta turns away).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    static constexpr bool ApproximatelyEqual(Quaternion a, Quaternion b) {
        return Mathf::Abs(Dot(a, b)) > 1.0f - kEpsilon;
    }
};

// a * b rotates by b first, then by a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by q (q must be unit length).
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

constexpr bool operator==(Quaternion a, Quaternion b) {
    return Quaternion::ApproximatelyEqual(a, b);
}
constexpr bool operator!=(Quaternion a, Quaternion b) {
    return !Quaternion::ApproximatelyEqual(a, b);
}

std::ostream& operator<<(std::ostream& out, Quaternion q);

}  // namespace engine
