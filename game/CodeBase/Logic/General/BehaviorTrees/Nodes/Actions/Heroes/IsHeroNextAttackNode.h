#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Events/HeroNextAttackEvent.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;

// Takes any buffered attack request: when the hero holds a HeroNextAttackEvent it is deleted and
// the tick succeeds; Failure when there is none or the owner is gone.
class IsHeroNextAttackNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<IsHeroNextAttackNode>& type);

private:
    engine::PackedEntity _packedEntity;
    std::shared_ptr<IEcsService> _ecsService;
    std::shared_ptr<engine::Pool<HeroNextAttackEvent>> _nextAttackEventPool;
};

}  // namespace CodeBase
