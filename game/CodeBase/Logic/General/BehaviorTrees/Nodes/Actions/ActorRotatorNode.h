#pragma once

#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

// Obsolete: does nothing and succeeds. Kept so that tree files naming it still load; its
// transforms and preview state are read and written by nothing.
class ActorRotatorNode final : public ActionNode {
public:
    BehaviorTreeNodeStatus Update() override;

    const engine::Ref<engine::Transform>& CameraTransform() const noexcept {
        return _cameraTransform;
    }
    const engine::Ref<engine::Transform>& ActorTransform() const noexcept {
        return _actorTransform;
    }

    static void Reflect(engine::TypeBuilder<ActorRotatorNode>& type);

private:
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Ref<engine::Transform> _actorTransform;
    int _frame = 0;
    engine::Vector3 _previewPosition;
};

}  // namespace CodeBase
