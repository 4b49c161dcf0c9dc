#pragma once

#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"

namespace CodeBase {

// Shakes the main camera's position at every tick: `_duration` seconds, `_strength` on every
// axis, vibrato 10, randomness 90 degrees, fading out, full randomness; not awaited, and a new
// tick starts another shake. Succeeds. The camera is the main camera when the node is
// constructed; once it is gone the node shakes nothing. Needs no owner.
class CameraShakeNode final : public ActionNode {
public:
    void Construct();
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<CameraShakeNode>& type);

private:
    float _duration = 0.0f;
    float _strength = 0.0f;

    engine::Ref<engine::Camera> _camera;
};

}  // namespace CodeBase
