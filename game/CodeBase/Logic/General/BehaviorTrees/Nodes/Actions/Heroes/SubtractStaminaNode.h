#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Events/SubtractStaminaEvent.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;

// Spends a knife charge: adds a SubtractStaminaEvent of 1 when the hero holds none (the stamina
// system spends it later in the same frame, also at 0 charges, where it only restarts the
// recovery). Always succeeds.
class SubtractStaminaNode final : public ActionNode {
public:
    void Construct(std::shared_ptr<IEcsService> ecsService, engine::PackedEntity packedEntity);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<SubtractStaminaNode>& type);

private:
    std::shared_ptr<IEcsService> _ecsService;
    engine::PackedEntity _packedEntity;
    std::shared_ptr<engine::Pool<SubtractStaminaEvent>> _subtractStaminaEventPool;
};

}  // namespace CodeBase
