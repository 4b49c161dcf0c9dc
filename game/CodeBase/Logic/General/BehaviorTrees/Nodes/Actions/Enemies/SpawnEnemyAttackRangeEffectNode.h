#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;
class IEnemyAttackRangeEffectFactory;

// Shows the range warning (a turning sprite around the enemy) under the owner's transform for
// `_duration` seconds, scaled by
// `_range`, at every tick, and succeeds without waiting for the spawn. Failure, with nothing
// shown, when the owner is gone or has no transform.
class SpawnEnemyAttackRangeEffectNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService,
                   std::shared_ptr<IEnemyAttackRangeEffectFactory> factory);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<SpawnEnemyAttackRangeEffectNode>& type);

private:
    float _range = 0.0f;
    float _duration = 0.0f;

    std::shared_ptr<IEcsService> _ecsService;
    std::shared_ptr<IEnemyAttackRangeEffectFactory> _enemyAttackRangeEffectFactory;
    engine::PackedEntity _packedEntity;
    std::shared_ptr<engine::Pool<TransformComponent>> _transformPool;
};

}  // namespace CodeBase
