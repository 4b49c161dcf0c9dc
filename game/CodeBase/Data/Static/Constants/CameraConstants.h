#pragma once

namespace CodeBase {

class CameraConstants {
public:
    // Distance of the fight camera from the hero's body centre.
    static constexpr float DistanceToTarget = 50.0f;
};

}  // namespace CodeBase
