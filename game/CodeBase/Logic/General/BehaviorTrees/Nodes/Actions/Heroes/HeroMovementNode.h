#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Parameters/MovementSpeedParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/NavigationAgentComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;
class IHeroInputSystem;
class IInputFormulas;

// One step of the hero's walk with the move joystick: the navigation agent is sent from the hero's
// position toward a point 20 units along the camera direction of MoveInput by CurrentSpeed × frame
// time, so the hero advances by exactly that much whatever the deflection. Success; Failure when
// the move module's IsMove is false, the owner is gone, or it lacks a transform, a navigation
// agent or MovementSpeedParameters.
class HeroMovementNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService,
                   std::shared_ptr<IHeroInputSystem> heroInputSystem,
                   std::shared_ptr<IInputFormulas> inputFormulas);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<HeroMovementNode>& type);

private:
    std::shared_ptr<IHeroInputSystem> _heroInputSystem;
    std::shared_ptr<IInputFormulas> _inputFormulas;
    std::shared_ptr<IEcsService> _ecsService;
    engine::PackedEntity _packedEntity;
    std::shared_ptr<engine::Pool<TransformComponent>> _transformPool;
    std::shared_ptr<engine::Pool<NavigationAgentComponent>> _navigationAgentPool;
    std::shared_ptr<engine::Pool<MovementSpeedParameters>> _movementSpeedParametersPool;
};

}  // namespace CodeBase
