#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Effects/SlowMovementEffect.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;

// Keeps a SlowMovementEffect on the owner while the node is ticked, and succeeds (owner gone:
// Failure). An absent effect is added with Intensity `_slowIntensity` (the tree editor offers 1 to
// 5) and twice the frame time; a present one is lengthened by one frame time and keeps its
// intensity. Only the hero's movement reads the slowed speed. A tree file whose `_slowIntensity`
// lies outside 1 to 5 fails its load.
class SlowingEffectNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<SlowingEffectNode>& type);

private:
    float _slowIntensity = 1.0f;

    std::shared_ptr<IEcsService> _ecsService;
    engine::PackedEntity _packedEntity;
    std::shared_ptr<engine::Pool<SlowMovementEffect>> _slowMovementEffectPool;
};

}  // namespace CodeBase
