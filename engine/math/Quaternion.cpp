/*
 * Converts rotations between quaternions, Euler angles, axis and angle, and look directions, and
 * interpolates between them. LookRotation builds three perpendicular axes for FromBasis, or falls
 * back to FromForward when up gives no usable right axis. Slerp and RotateTowards share
 * SlerpUnclamped and differ in how they choose t. Since q and -q are the same rotation, the
 * interpolation and angle code has to deal with the sign of the dot product.
 */
#include "engine/math/Quaternion.h"

#include <cmath>
#include <ostream>

namespace engine {
namespace {

// The three vectors must be perpendicular unit vectors with right x up = forward, since a mirrored
// basis has no quaternion.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    // Rotation matrix with the basis vectors as columns: m[row][col].
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by a component known to be well away from zero. Here trace + 1 is 4w²,
    // so s is 1 / (4w); in the others s is four times the largest of x, y and z. A half turn about
    // y has trace -1 and m11 = 1, giving s = 4, y = 1 and w = 0.
    if (trace > 0.0f) {
        const float s = 0.5f / std::sqrt(trace + 1.0f);
        q = {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

// The shortest turn from Forward() to a unit direction.
Quaternion FromForward(Vector3 direction) {
    // Near straight back the axis and 1 + z both vanish, so a half turn about y is chosen
    // outright.
    if (direction.z < -1.0f + 1e-6f) {
        return {0.0f, 1.0f, 0.0f, 0.0f};
    }
    const Vector3 axis = Vector3::Cross(Vector3::Forward(), direction);
    // direction.z is the cosine of the turn, and (sin a, 1 + cos a) has the same proportions as
    // (sin a/2, cos a/2), so normalizing yields the half angle without trigonometry.
    return Quaternion::Normalize({axis.x, axis.y, axis.z, 1.0f + direction.z});
}

double WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    return wrapped;
}

float ToFloatDegrees(double degrees) {
    // A tiny negative angle wraps to just below 360, which may round up to 360 as a float.
    const float result = static_cast<float>(WrapDegrees(degrees));
    return result >= 360.0f ? 0.0f : result;
}

// t may lie outside [0, 1]; RotateTowards passes a negative one to turn away.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float dot = Quaternion::Dot(a, b);
    if (dot < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Below about 1.8 degrees between the quaternions sinTheta gets too small to divide by well,
    // and a normalized straight blend is nearly the same.
    if (dot > 0.9995f) {
        return Quaternion::Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                                      a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    const float theta = std::acos(Mathf::Min(dot, 1.0f));
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Quaternion::Normalize(
        {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

}  // namespace

Quaternion Quaternion::Euler(float pitch, float yaw, float roll) {
    // yaw * pitch * roll, multiplied out.
    const float halfToRad = Mathf::Deg2Rad() * 0.5f;
    const float sx = std::sin(pitch * halfToRad), cx = std::cos(pitch * halfToRad);
    const float sy = std::sin(yaw * halfToRad), cy = std::cos(yaw * halfToRad);
    const float sz = std::sin(roll * halfToRad), cz = std::cos(roll * halfToRad);
    return {sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz, cx * cy * sz - sx * sy * cz,
            cx * cy * cz + sx * sy * sz};
}

Vector3 Quaternion::EulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    const double length = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (length == 0.0) {
        return Vector3::Zero();
    }
    // Dividing by the length lets a quaternion that has drifted from unit length still give proper
    // angles.
    qx /= length;
    qy /= length;
    qz /= length;
    qw /= length;
    // Elements of the rotation matrix Ry * Rx * Rz that determine the angles.
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double rad2Deg = 180.0 / 3.14159265358979323846;
    const double sinPitch = -m12;
    double pitch = 0.0, yaw = 0.0, roll = 0.0;
    // Near ±90 degrees of pitch, m02, m22, m10 and m11 all approach zero and their atan2 would be
    // noise. m20 and m00 still hold the combined turn: Euler(90, 50, 20) comes back as (90, 30,
    // 0).
    if (std::abs(sinPitch) > 1.0 - 1e-6) {
        pitch = sinPitch > 0.0 ? 90.0 : -90.0;
        yaw = std::atan2(-m20, m00) * rad2Deg;
    } else {
        pitch = std::asin(sinPitch) * rad2Deg;
        yaw = std::atan2(m02, m22) * rad2Deg;
        roll = std::atan2(m10, m11) * rad2Deg;
    }
    return {ToFloatDegrees(pitch), ToFloatDegrees(yaw), ToFloatDegrees(roll)};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    if (unit.IsZero()) {
        return Identity();
    }
    const float half = angle * Mathf::Deg2Rad() * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f.IsZero()) {
        return Identity();
    }
    const Vector3 right = Vector3::Cross(up.Normalized(), f);
    // The length of this cross product is the sine of the angle between up and f, so it vanishes
    // whether they point the same or opposite ways.
    if (right.Magnitude() < Vector3::kEpsilon) {
        return FromForward(f);
    }
    const Vector3 r = right.Normalized();
    // f is kept as given and up is rebuilt perpendicular to it, so a tilted up only sets the roll.
    return FromBasis(r, Vector3::Cross(f, r), f);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // The dot is the cosine of half the turn, hence the doubling. Turns under about 0.16 degrees
    // give exactly 0, which RotateTowards tests for before dividing.
    return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg();
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float sqrLength = Dot(q, q);
    if (sqrLength < Mathf::Epsilon()) {
        return Identity();
    }
    // Dividing the conjugate by the squared length makes this a true inverse for non-unit
    // quaternions too.
    return {-q.x / sqrLength, -q.y / sqrLength, -q.z / sqrLength, q.w / sqrLength};
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float length = std::sqrt(Dot(q, q));
    if (length < Mathf::Epsilon()) {
        return Identity();
    }
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    // The blend follows a straight chord, so after normalizing the turn speed is not constant in
    // t, unlike Slerp.
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    // The cap at 1 prevents overshoot: 30 degrees of a 90 degree turn gives t = 1/3, and a delta
    // of 120 stops at to.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

std::ostream& operator<<(std::ostream& out, Quaternion q) {
    return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace engine
