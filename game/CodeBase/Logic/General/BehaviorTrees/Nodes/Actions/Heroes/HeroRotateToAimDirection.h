#pragma once

#include <cstdint>
#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Views/AnimatorComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;
class IHeroInputSystem;
class IInputFormulas;

// Snaps the hero to its aim and eases the deviation parameters toward where the move input points
// relative to the hero. Deviation: the camera direction of MoveInput (the last move input that was
// not zero, also after the hero stopped), in the hero's local space and normalised (zero when
// shorter than 0.00001); "MovementDeviationX" and "MovementDeviationY" move toward its x and z by
// at most 5 × frame time from their current values. Aim: the attack module's CurrentAimDirection
// while it aims, else the strafe module's AimDirection while it aims, else (1, 1); the hero turns
// at once to the yaw of its camera direction, or keeps its rotation when that is zero. Success;
// Failure when the owner is gone or lacks a transform or an animator.
class HeroRotateToAimDirection final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService,
                   std::shared_ptr<IHeroInputSystem> inputSystem,
                   std::shared_ptr<IInputFormulas> formulas);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<HeroRotateToAimDirection>& type);

private:
    std::shared_ptr<IEcsService> _ecsService;
    std::shared_ptr<IHeroInputSystem> _heroInputSystem;
    std::shared_ptr<IInputFormulas> _inputFormulas;
    engine::PackedEntity _packedEntity;
    std::shared_ptr<engine::Pool<TransformComponent>> _transformPool;
    std::shared_ptr<engine::Pool<AnimatorComponent>> _animatorPool;
    std::int32_t _movementDeviationXParameter = 0;
    std::int32_t _movementDeviationYParameter = 0;
};

}  // namespace CodeBase
