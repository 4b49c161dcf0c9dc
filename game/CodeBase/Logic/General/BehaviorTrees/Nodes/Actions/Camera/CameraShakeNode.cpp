/*
 * Starts a position shake on the camera that Construct stored and reports Success in the same
 * tick, without waiting for the shake to end. Construct has to run before the first tick, as it is
 * what sets the camera.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Camera/CameraShakeNode.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace CodeBase {

void CameraShakeNode::Construct() {
    _camera = engine::Camera::Main();
}

BehaviorTreeNodeStatus CameraShakeNode::Update() {
    // The reference is resolved at each tick because the camera may be gone since Construct; a
    // null result skips the shake and still succeeds.
    if (const engine::Camera* camera = _camera.Get()) {
        engine::DoShakePosition(camera->GetTransform(), _duration,
                                engine::Vector3(_strength, _strength, _strength), 10, 90.0f, false,
                                true, engine::ShakeRandomnessMode::Full);
    }
    return BehaviorTreeNodeStatus::Success;
}

void CameraShakeNode::Reflect(engine::TypeBuilder<CameraShakeNode>& type) {
    type.Field("_duration", &CameraShakeNode::_duration)
        .Field("_strength", &CameraShakeNode::_strength)
        .Base<ActionNode>();
}

ENGINE_REGISTER_NODE(CameraShakeNode)

}  // namespace CodeBase
