#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/KnifeItemParameters.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;

// Success while the hero has a knife charge left (KnifeItemParameters.CurrentCharges above 0, the
// hero's stamina); Failure otherwise, also when the owner is gone or has no knife.
class HaveStamina final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<HaveStamina>& type);

private:
    std::shared_ptr<IEcsService> _ecsService;
    engine::PackedEntity _packedEntity;
    std::shared_ptr<engine::Pool<KnifeItemParameters>> _staminaPool;
};

}  // namespace CodeBase
