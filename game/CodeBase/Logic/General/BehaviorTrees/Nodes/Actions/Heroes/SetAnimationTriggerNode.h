#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "CodeBase/Data/Runtime/ECS/Components/Views/AnimatorComponent.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;

// Sets the owner's animation trigger `_triggerName` once per run, on its fresh start (a tick after
// a frame without one), when the owner unpacks and has an animator. Always succeeds; a fresh start
// whose owner is gone does nothing until the next run.
class SetAnimationTriggerNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<SetAnimationTriggerNode>& type);

private:
    std::string _triggerName;

    std::shared_ptr<IEcsService> _ecsService;
    engine::PackedEntity _packedEntity;
    std::shared_ptr<engine::Pool<AnimatorComponent>> _animatorPool;
    int _frame = 0;
    std::int32_t _triggerHash = 0;
};

}  // namespace CodeBase
