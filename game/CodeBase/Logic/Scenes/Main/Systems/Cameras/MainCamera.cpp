/*
 * Looks up the main camera on each call and throws when there is none, so the camera states can
 * use the result directly in their constructors.
 */
#include "CodeBase/Logic/Scenes/Main/Systems/Cameras/MainCamera.h"

#include "engine/core/Exceptions.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

engine::Ref<engine::Transform> MainCamera::Transform() {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        throw engine::InvalidOperationException("The main scene's camera needs a main camera");
    }
    return engine::Ref<engine::Transform>(camera->GetTransform());
}

}  // namespace CodeBase
