#pragma once
// Scalar helpers: constants, clamping, interpolation, rounding, angles, approximate comparison and
// smoothing. Angles are in degrees unless a name says otherwise.
//
// Rules chosen here:
// - Sign(0) is 1.
// - Round and RoundToInt round halves to the even neighbour (2.5 -> 2, 3.5 -> 4), whatever the
//   floating-point environment's rounding mode.
// - MoveTowards returns the target when the remaining distance is within the step or is zero; a
//   negative step moves away from the target.
// - Approximately(a, b) holds when |a - b| is below a millionth of the larger magnitude (or below
//   8 × Epsilon() near zero). Epsilon() is the smallest positive (denormal) float, not the
//   machine epsilon, so Approximately() still tells tiny values apart from zero.
// - SmoothDamp takes the time step as a parameter (callers pass the frame's delta time); pass
//   Infinity() as the maximum speed for no limit.

#include <cmath>
#include <limits>

namespace engine {

class Mathf {
public:
    static constexpr float PI() { return 3.14159265358979f; }
    static constexpr float Infinity() { return std::numeric_limits<float>::infinity(); }
    static constexpr float Epsilon() { return std::numeric_limits<float>::denorm_min(); }
    static constexpr float Deg2Rad() { return PI() / 180.0f; }
    static constexpr float Rad2Deg() { return 180.0f / PI(); }

    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    static constexpr int Abs(int i) { return i < 0 ? -i : i; }
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Interpolates by the shorter way around the circle.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        if (current == target || Abs(target - current) <= maxDelta) {
            return target;
        }
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) {
            return target;
        }
        return MoveTowards(current, current + delta, maxDelta);
    }
    // The shortest signed difference from current to target, in [-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) {
            delta -= 360.0f;
        }
        return delta;
    }
    // t wrapped into [0, length).
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // t bounced between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon() * 8.0f);
    }
    // Hermite interpolation between from and to, t clamped.
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // One step of critically damped smoothing toward target; velocity is kept by the caller
    // between steps and updated here. Never passes the target.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    static float Round(float f) {
        // In double, f - floor(f) is exact, so a half is recognised exactly.
        const double value = f;
        const double floor = std::floor(value);
        const double fraction = value - floor;
        double result = floor;
        if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) {
            result = floor + 1.0;
        }
        return static_cast<float>(result);
    }
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
    static int RoundToInt(float f) { return static_cast<int>(Round(f)); }
};

}  // namespace engine
