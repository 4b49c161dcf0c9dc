/*
 * Advances a smoothed value by one time step; the caller must hand the same velocity back each
 * time.
 */
#include "engine/math/Mathf.h"

#include <cassert>

namespace engine {

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    assert(maxSpeed >= 0.0f && "SmoothDamp: the maximum speed must not be negative");
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A rational approximation of exp(-x).
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float shiftedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * k;
    float result = shiftedTarget + (change + temp) * k;
    // The product is positive only beyond the target: from 0 towards 10, a result of 10.2 gives 10
    // * 0.2, so it snaps to 10.
    if ((target - current) * (result - target) > 0.0f) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

}  // namespace engine
