#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;

// Turns the owner at once to the yaw that looks from it to the first hero, upright (pitch and roll
// 0), and succeeds. Failure when the owner is gone or there is no hero; the owner and the hero must
// carry transforms.
class EnemyLookToHeroNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<EnemyLookToHeroNode>& type);

private:
    engine::PackedEntity _packedEntity;
    std::shared_ptr<IEcsService> _ecsService;
    std::shared_ptr<engine::Filter> _heroFilter;
    std::shared_ptr<engine::Pool<TransformComponent>> _transformPool;
};

}  // namespace CodeBase
