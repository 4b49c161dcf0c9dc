#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;
class IEnemyFormulas;

// Success when the nearest enemy is at a distance of at most `_distance` from the hero (in three
// dimensions); Failure when it is farther, when there is no enemy (an enemy exactly at the origin
// counts as none), or when the owner is gone or has no transform.
class IsEnemyNearbyNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService,
                   std::shared_ptr<IEnemyFormulas> enemyFormulas);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<IsEnemyNearbyNode>& type);

private:
    float _distance = 0.0f;

    std::shared_ptr<IEcsService> _ecsService;
    std::shared_ptr<IEnemyFormulas> _enemyFormulas;
    engine::PackedEntity _packedEntity;
    std::shared_ptr<engine::Pool<TransformComponent>> _transformPool;
};

}  // namespace CodeBase
