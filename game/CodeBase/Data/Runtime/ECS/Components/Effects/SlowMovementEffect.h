#pragma once

namespace CodeBase {

// While present, the actor's speed is its default speed divided by Intensity.
struct SlowMovementEffect {
    SlowMovementEffect() = default;
    SlowMovementEffect(float intensity, float duration) : Duration(duration), Intensity(intensity) {}

    float Duration = 0.0f;   // seconds left
    float Intensity = 0.0f;  // divisor of the speed
};

}  // namespace CodeBase
