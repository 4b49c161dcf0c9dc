#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;

// Success when some hero entity has health below 1; Failure otherwise, also when there is no
// hero. Needs no owner.
class IsHeroDeadNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<IsHeroDeadNode>& type);

private:
    std::shared_ptr<engine::Filter> _heroFilter;
    std::shared_ptr<engine::Pool<HealthParameters>> _healthParametersPool;
};

}  // namespace CodeBase
