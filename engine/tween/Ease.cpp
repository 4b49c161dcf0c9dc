/*
 * Turns a clamped fraction into an easing factor through one switch, without any state. Most
 * families follow one scheme: the Out form is the In form mirrored, 1 - f(1 - u), and the InOut
 * form joins a half-size In to a half-size Out at 0.5. Where a formula only comes near an end
 * value, the exact value is returned instead.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr float kPi = Mathf::PI();
// Sets how far the Back curves leave the range: InBack dips to about -0.1. The larger kBackInOut
// keeps that same dip although InOutBack halves its result.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Multiplied by 10u, this gives the sine a period of 0.3 in u; kElasticInOut with 20u gives 0.225.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four parabolas of equal steepness, each shifted to its own centre. As n is d squared, n * (x /
// d)^2 is simply x^2, so the arcs meet at 1: at u = 2/d the second gives 0.5^2 + 0.75 = 1, and at
// u = 1 the last gives 0.125^2 + 0.984375 = 1.
float OutBounce(float u) noexcept {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (u < 1.0f / d) {
        return n * u * u;
    }
    if (u < 2.0f / d) {
        u -= 1.5f / d;
        return n * u * u + 0.75f;
    }
    if (u < 2.5f / d) {
        u -= 2.25f / d;
        return n * u * u + 0.9375f;
    }
    u -= 2.625f / d;
    return n * u * u + 0.984375f;
}

// Pre: n is at least 1; a smaller n returns u unchanged.
float Power(float u, int n) noexcept {
    float r = u;
    for (int i = 1; i < n; ++i) {
        r *= u;
    }
    return r;
}

float InPower(float u, int n) noexcept {
    return Power(u, n);
}
float OutPower(float u, int n) noexcept {
    return 1.0f - Power(1.0f - u, n);
}
float InOutPower(float u, int n) noexcept {
    // The factor 2^(n-1) makes the halves meet: for n = 3 at u = 0.5 the first gives 4 * 0.125 =
    // 0.5 and the second 1 - 1 * 0.5 = 0.5.
    return u < 0.5f ? Power(2.0f, n - 1) * Power(u, n) : 1.0f - Power(-2.0f * u + 2.0f, n) * 0.5f;
}

}  // namespace

float EvaluateEase(Ease ease, float u) noexcept {
    // Besides bounding the result, this keeps the square roots of the Circ curves from negative
    // arguments.
    u = Mathf::Clamp01(u);
    switch (ease) {
        case Ease::Linear:
            return u;
        case Ease::InSine:
            return 1.0f - std::cos(u * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(u * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * u) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return u * u;
        case Ease::OutQuad:
            return -u * (u - 2.0f);
        case Ease::InOutQuad:
            return InOutPower(u, 2);
        case Ease::InCubic:
            return InPower(u, 3);
        case Ease::OutCubic:
            return OutPower(u, 3);
        case Ease::InOutCubic:
            return InOutPower(u, 3);
        case Ease::InQuart:
            return InPower(u, 4);
        case Ease::OutQuart:
            return OutPower(u, 4);
        case Ease::InOutQuart:
            return InOutPower(u, 4);
        case Ease::InQuint:
            return InPower(u, 5);
        case Ease::OutQuint:
            return OutPower(u, 5);
        case Ease::InOutQuint:
            return InOutPower(u, 5);
        case Ease::InExpo:
            // The power alone would give 2^-10, about 0.001, at u = 0, and the tween would not
            // begin exactly at its start value.
            return u == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * u - 10.0f);
        case Ease::OutExpo:
            return u == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * u);
        case Ease::InOutExpo:
            if (u == 0.0f || u == 1.0f) {
                return u;
            }
            return u < 0.5f ? std::pow(2.0f, 20.0f * u - 10.0f) * 0.5f
                            : (2.0f - std::pow(2.0f, -20.0f * u + 10.0f)) * 0.5f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - u * u);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (u - 1.0f) * (u - 1.0f));
        case Ease::InOutCirc:
            return u < 0.5f
                       ? (1.0f - std::sqrt(1.0f - 4.0f * u * u)) * 0.5f
                       : (std::sqrt(1.0f - (-2.0f * u + 2.0f) * (-2.0f * u + 2.0f)) + 1.0f) * 0.5f;
        case Ease::InElastic:
            if (u == 0.0f || u == 1.0f) {
                return u;
            }
            return -std::pow(2.0f, 10.0f * u - 10.0f) * std::sin((u * 10.0f - 10.75f) * kElastic);
        case Ease::OutElastic:
            if (u == 0.0f || u == 1.0f) {
                return u;
            }
            return std::pow(2.0f, -10.0f * u) * std::sin((u * 10.0f - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic:
            if (u == 0.0f || u == 1.0f) {
                return u;
            }
            // At u = 0.5 the sine is -1 and the power 1, so both branches give 0.5 and the curve
            // has no jump.
            return u < 0.5f ? -(std::pow(2.0f, 20.0f * u - 10.0f) *
                                std::sin((20.0f * u - 11.125f) * kElasticInOut)) *
                                  0.5f
                            : std::pow(2.0f, -20.0f * u + 10.0f) *
                                      std::sin((20.0f * u - 11.125f) * kElasticInOut) * 0.5f +
                                  1.0f;
        case Ease::InBack:
            return u * u * ((kBack + 1.0f) * u - kBack);
        case Ease::OutBack: {
            const float v = u - 1.0f;
            return v * v * ((kBack + 1.0f) * v + kBack) + 1.0f;
        }
        case Ease::InOutBack: {
            if (u < 0.5f) {
                const float v = 2.0f * u;
                return v * v * ((kBackInOut + 1.0f) * v - kBackInOut) * 0.5f;
            }
            const float v = 2.0f * u - 2.0f;
            return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) * 0.5f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - u);
        case Ease::OutBounce:
            return OutBounce(u);
        case Ease::InOutBounce:
            // Each half runs a whole bounce at double speed and half height; the first is mirrored
            // so that the bounces grow towards the middle.
            return u < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * u)) * 0.5f
                            : (1.0f + OutBounce(2.0f * u - 1.0f)) * 0.5f;
    }
    return u;
}

}  // namespace engine
