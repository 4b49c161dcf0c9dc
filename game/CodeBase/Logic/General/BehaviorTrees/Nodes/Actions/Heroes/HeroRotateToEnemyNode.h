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
class IEnemyFormulas;
class IHeroInputSystem;
class IInputFormulas;

// Turns the hero toward the nearest enemy, easing by 10 × frame time per tick (normalised
// interpolation, yaw only: a height difference does not tilt the hero; an enemy straight above or
// below leaves the rotation), then sets "MovementDeviationX" and "MovementDeviationY" directly to
// the x and z of the camera direction of MoveInput in the hero's local space. Success; Failure
// when the owner is gone or has no transform, or there is no enemy (the nearest-enemy position is
// zero, so an enemy exactly at the origin counts as none). The hero must carry an
// AnimatorComponent.
class HeroRotateToEnemyNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService,
                   std::shared_ptr<IInputFormulas> inputFormulas,
                   std::shared_ptr<IHeroInputSystem> heroInputSystem,
                   std::shared_ptr<IEnemyFormulas> enemyFormulas,
                   std::shared_ptr<IInputFormulas> formulas);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<HeroRotateToEnemyNode>& type);

private:
    std::shared_ptr<IEcsService> _ecsService;
    std::shared_ptr<IEnemyFormulas> _enemyFormulas;
    std::shared_ptr<IHeroInputSystem> _heroInputSystem;
    std::shared_ptr<IInputFormulas> _inputFormulas;
    engine::PackedEntity _packedEntity;
    std::shared_ptr<engine::Pool<TransformComponent>> _transformPool;
    std::shared_ptr<engine::Pool<AnimatorComponent>> _animatorPool;
    std::int32_t _movementDeviationXParameter = 0;
    std::int32_t _movementDeviationYParameter = 0;
};

}  // namespace CodeBase
