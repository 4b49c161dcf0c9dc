#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Events/AttackSeriesEvent.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;
class IEnemyFormulas;

// Counts an attack in the hero's series: adds an AttackSeriesEvent when the hero holds none (the
// attack-series system counts it and removes it later in the same frame). Always succeeds.
class AddAttackSeriesNode final : public ActionNode {
public:
    void Construct(std::shared_ptr<IEcsService> ecsService, engine::PackedEntity packedEntity,
                   std::shared_ptr<IEnemyFormulas> enemyFormulas);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<AddAttackSeriesNode>& type);

private:
    std::shared_ptr<IEcsService> _ecsService;
    engine::PackedEntity _packedEntity;
    std::shared_ptr<engine::Pool<AttackSeriesEvent>> _attackSeriesEventPool;
};

}  // namespace CodeBase
