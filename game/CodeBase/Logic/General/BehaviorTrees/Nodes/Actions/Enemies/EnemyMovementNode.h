#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Views/NavigationAgentComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;

// One step of the chase: the owner's navigation agent is sent from the owner's position toward the
// first hero's by at most `_speed` × frame time, landing on the hero's position when that close (a
// negative speed moves away). The owner's MovementSpeedParameters are not used. Success; Failure
// when the owner is gone or there is no hero. The owner and the hero must carry transforms, the
// owner a navigation agent.
class EnemyMovementNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<EnemyMovementNode>& type);

private:
    float _speed = 0.0f;

    engine::PackedEntity _packedEntity;
    std::shared_ptr<IEcsService> _ecsService;
    std::shared_ptr<engine::Filter> _heroFilter;
    std::shared_ptr<engine::Pool<TransformComponent>> _transformPool;
    std::shared_ptr<engine::Pool<NavigationAgentComponent>> _navigationAgentPool;
};

}  // namespace CodeBase
