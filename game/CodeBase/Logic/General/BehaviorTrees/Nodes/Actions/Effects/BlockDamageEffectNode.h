#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Effects/BlockDamageEffect.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;

// Keeps a BlockDamageEffect on the owner while the node is ticked, and succeeds (owner gone:
// Failure). An absent effect is added with twice the frame time, a present one lengthened by one
// frame time: the effect expiry of the next frame, which runs before that frame's damage
// calculation, then still finds time left, so damage is blocked in every frame that follows a
// tick, and the effect ends in the second frame after the last tick (with steady frame times).
class BlockDamageEffectNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<BlockDamageEffectNode>& type);

private:
    engine::PackedEntity _packedEntity;
    std::shared_ptr<IEcsService> _ecsService;
    std::shared_ptr<engine::Pool<BlockDamageEffect>> _blockDamageEffectPool;
};

}  // namespace CodeBase
