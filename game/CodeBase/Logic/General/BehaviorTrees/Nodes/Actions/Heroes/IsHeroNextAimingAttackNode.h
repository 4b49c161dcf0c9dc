#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Events/HeroNextAttackEvent.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;

// Takes an aimed attack request only: when the hero holds a HeroNextAttackEvent with a direction
// that is not zero, it is deleted and the tick succeeds. An unaimed request stays for
// IsHeroNextAttackNode; Failure then, when there is none, or when the owner is gone.
class IsHeroNextAimingAttackNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<IsHeroNextAimingAttackNode>& type);

private:
    engine::PackedEntity _packedEntity;
    std::shared_ptr<IEcsService> _ecsService;
    std::shared_ptr<engine::Pool<HeroNextAttackEvent>> _nextAttackEventPool;
};

}  // namespace CodeBase
