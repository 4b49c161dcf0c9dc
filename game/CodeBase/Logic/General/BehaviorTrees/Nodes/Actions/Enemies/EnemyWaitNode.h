#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;

// A wait that gives up when the enemy dies. Failure, clearing the wait, whenever the owner has
// health 0; otherwise (also when the owner is gone or has no health) Running until `_seconds` of
// game time have passed since the wait began, then Success. The wait keeps its own flag instead of
// the fresh-start rule: a wait whose parent stopped ticking it resumes when ticked again, and may
// then succeed at once.
class EnemyWaitNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<EnemyWaitNode>& type);

private:
    float _seconds = 0.0f;
    bool _isWaiting = false;
    float _startTime = 0.0f;

    engine::PackedEntity PackedEntity;
    std::shared_ptr<IEcsService> EcsService;
    std::shared_ptr<engine::Pool<HealthParameters>> HealthParametersPool;
};

}  // namespace CodeBase
