#pragma once

namespace CodeBase {

// An actor's speed in world units per second.
struct MovementSpeedParameters {
    MovementSpeedParameters() = default;
    explicit MovementSpeedParameters(float defaultSpeed) : DefaultSpeed(defaultSpeed), CurrentSpeed(defaultSpeed) {}

    float DefaultSpeed = 0.0f;
    float CurrentSpeed = 0.0f;
};

}  // namespace CodeBase
