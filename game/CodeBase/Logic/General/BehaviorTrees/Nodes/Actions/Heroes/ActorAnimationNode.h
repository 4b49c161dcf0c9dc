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

// Plays the owner's animation state `_animationName` once per run: on a fresh start (a tick after
// a frame without one) the state is played; the ticks of the same run only keep the run going.
// Success; on a fresh start whose owner is gone, Failure, and the next tick tries again. The owner
// must carry an AnimatorComponent; an empty animator reference plays nothing.
class ActorAnimationNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<ActorAnimationNode>& type);

private:
    std::string _animationName;

    std::shared_ptr<IEcsService> _ecsService;
    engine::PackedEntity _packedEntity;
    std::shared_ptr<engine::Pool<AnimatorComponent>> _animatorPool;
    int _frame = 0;
    std::int32_t _animationHash = 0;
};

}  // namespace CodeBase
