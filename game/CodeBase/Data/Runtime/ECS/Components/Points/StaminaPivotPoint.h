#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

// The anchor of a world-space stamina indicator.
struct StaminaPivotPoint {
    engine::Ref<engine::Transform> Point;
};

}  // namespace CodeBase
