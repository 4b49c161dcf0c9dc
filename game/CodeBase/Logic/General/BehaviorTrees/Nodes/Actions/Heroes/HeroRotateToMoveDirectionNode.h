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

// Turns the hero toward the camera direction of MoveInput, easing by 15 × frame time per tick
// (normalised interpolation, yaw only; a zero direction leaves the rotation), and sets the
// deviation parameters to straight ahead ("MovementDeviationX" 0, "MovementDeviationY" 1).
// Failure when the move module's IsMove is false; Success otherwise, with nothing changed when
// the owner is gone. A hero without a transform is not turned; the hero must carry an
// AnimatorComponent.
class HeroRotateToMoveDirectionNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity ecsPackedEntity,
                   std::shared_ptr<IHeroInputSystem> heroInputSystem,
                   std::shared_ptr<IInputFormulas> formulas,
                   std::shared_ptr<IEcsService> ecsService);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<HeroRotateToMoveDirectionNode>& type);

private:
    std::shared_ptr<IHeroInputSystem> _heroInputSystem;
    std::shared_ptr<IInputFormulas> _inputFormulas;
    std::shared_ptr<IEcsService> _ecsService;
    engine::PackedEntity _packedEntity;
    std::shared_ptr<engine::Pool<TransformComponent>> _transformPool;
    std::shared_ptr<engine::Pool<AnimatorComponent>> _animatorPool;
    std::int32_t _movementDeviationXParameter = 0;
    std::int32_t _movementDeviationYParameter = 0;
};

}  // namespace CodeBase
