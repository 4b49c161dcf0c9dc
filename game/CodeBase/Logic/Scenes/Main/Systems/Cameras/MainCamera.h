#pragma once

#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace CodeBase {

// The main camera, as the camera's states take it when they are constructed.
class MainCamera {
public:
    // The transform of engine::Camera::Main(); throws engine::InvalidOperationException when the
    // scene has no camera.
    static engine::Ref<engine::Transform> Transform();
};

}  // namespace CodeBase
