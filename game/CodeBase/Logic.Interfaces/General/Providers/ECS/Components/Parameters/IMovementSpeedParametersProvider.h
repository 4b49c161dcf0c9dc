#pragma once

namespace CodeBase {

class IMovementSpeedParametersProvider {
public:
    virtual ~IMovementSpeedParametersProvider() = default;

    // Adds MovementSpeedParameters with both speeds at `defaultSpeed`.
    virtual void Provide(int entity, float defaultSpeed) = 0;
};

}  // namespace CodeBase
