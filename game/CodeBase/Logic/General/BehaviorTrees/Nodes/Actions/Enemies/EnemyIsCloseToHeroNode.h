#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;

// Success when some hero is closer than 1.5 to the owner (strictly, in three dimensions); Failure
// otherwise, also when the owner is gone or has no transform.
class EnemyIsCloseToHeroNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<EnemyIsCloseToHeroNode>& type);

private:
    static constexpr float _distance = 1.5f;

    engine::PackedEntity _packedEntity;
    std::shared_ptr<IEcsService> _ecsService;
    std::shared_ptr<engine::Filter> _heroFilter;
    std::shared_ptr<engine::Pool<TransformComponent>> _transformPool;
};

}  // namespace CodeBase
