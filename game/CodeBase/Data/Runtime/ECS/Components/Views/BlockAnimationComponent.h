#pragma once

#include "engine/math/Vector3.h"

namespace CodeBase {

// A level block's bobbing state, added by BlockAnimationSystem when it first sees the block.
struct BlockAnimationComponent {
    engine::Vector3 StartPosition;  // world position when first seen
    engine::Vector3 EndPosition;    // where the block is heading
    float Speed = 0.0f;             // approach rate, per second
    float Duration = 0.0f;          // seconds between two turns
    float Time = 0.0f;              // seconds since the last turn
    bool IsGoesUpstairs = false;    // rising back to StartPosition (else sinking)
};

}  // namespace CodeBase
