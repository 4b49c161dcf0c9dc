#pragma once

#include "engine/math/Vector3.h"

namespace CodeBase {

// The horizontal direction of an enemy's next leap, stored when the leap's warning is shown and
// read by the leap itself. Stays on the entity until it is deleted.
struct LeapAttackParameters {
    engine::Vector3 Direction;
};

}  // namespace CodeBase
