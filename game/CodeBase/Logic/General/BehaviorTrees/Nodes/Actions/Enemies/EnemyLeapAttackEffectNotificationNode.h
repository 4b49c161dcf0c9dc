#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Parameters/LeapAttackParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;
class IEnemyLeapAttackNotificationEffectFactory;

// Aims the owner's next leap and shows its warning. The owner gets LeapAttackParameters (zero)
// when it has none. With the first hero that has a transform: the unit direction from the owner to
// the hero (zero when they stand within 0.00001 of each other) flattened to y = 0 without
// normalising again becomes LeapAttackParameters.Direction, the warning is started at the owner's
// position, turned along that direction (no rotation for a zero one), for `_lifeTime` seconds, not
// awaited, and the tick succeeds. Failure when the owner is gone or has no transform, or no hero
// has a transform.
class EnemyLeapAttackEffectNotificationNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService,
                   std::shared_ptr<IEnemyLeapAttackNotificationEffectFactory> factory);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<EnemyLeapAttackEffectNotificationNode>& type);

private:
    float _lifeTime = 0.0f;

    engine::PackedEntity _packedEntity;
    std::shared_ptr<IEcsService> _ecsService;
    std::shared_ptr<IEnemyLeapAttackNotificationEffectFactory>
        _enemyLeapAttackNotificationEffectFactory;
    std::shared_ptr<engine::Filter> _heroFilter;
    std::shared_ptr<engine::Pool<TransformComponent>> _transformPool;
    std::shared_ptr<engine::Pool<LeapAttackParameters>> _leapAttackParametersPool;
};

}  // namespace CodeBase
