#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Parameters/AttackSeriesParameters.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;

// Success when the hero's series counts exactly `_value` attacks (AttackSeriesParameters
// .AttackCount; an attack added in this tick is counted after the trees); Failure otherwise, also
// when the owner is gone or has no series.
class HaveAttackSeriesValueNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<HaveAttackSeriesValueNode>& type);

private:
    int _value = 0;

    std::shared_ptr<IEcsService> _ecsService;
    engine::PackedEntity _packedEntity;
    std::shared_ptr<engine::Pool<AttackSeriesParameters>> _attackSeriesParameters;
};

}  // namespace CodeBase
