#pragma once

#include "engine/math/Vector3.h"

namespace CodeBase {

// A strafe in progress, advanced by the strafe system.
struct StrafeEvent {
    float Time = 0.0f;                // seconds since the strafe began
    engine::Vector3 Velocity;         // state of the position smoothing
    engine::Vector3 Direction;        // unit direction of the strafe
    engine::Vector3 StartPosition;    // hero position when it began
};

}  // namespace CodeBase
