#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Events/StrafeEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/StrafeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace CodeBase {

class IEcsService;
class IHeroInputSystem;
class IInputFormulas;

// Starts and follows the hero's strafe. A strafe starts when the hero has a strafe charge, the
// strafe module requests one (IsStrafe) and no strafe is under way: one charge is spent (the
// recovery timer is left alone) and a StrafeEvent is added from the hero's position along
// GetDirection. Running while the hero holds a StrafeEvent (the strafe system removes it when the
// strafe ends), Failure otherwise and when the owner is gone. The hero must carry a transform and
// StrafeItemParameters.
class HeroStrafeNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService,
                   std::shared_ptr<IHeroInputSystem> heroInputSystem,
                   std::shared_ptr<IInputFormulas> formulas);
    BehaviorTreeNodeStatus Update() override;

    // The camera direction of GetInput, or the hero's forward axis when that input is zero.
    engine::Vector3 GetDirection(const engine::Transform& heroTransform);
    // The strafe module's AimDirection while it aims, else the move module's last move input that
    // was not zero (also while the hero stands still; zero before the hero ever moved).
    engine::Vector2 GetInput();

    static void Reflect(engine::TypeBuilder<HeroStrafeNode>& type);

private:
    std::shared_ptr<IHeroInputSystem> _heroInputSystem;
    std::shared_ptr<IInputFormulas> _inputFormulas;
    std::shared_ptr<IEcsService> _ecsService;
    engine::PackedEntity _packedEntity;
    std::shared_ptr<engine::Pool<TransformComponent>> _transformPool;
    std::shared_ptr<engine::Pool<StrafeItemParameters>> _strafeParametersPool;
    std::shared_ptr<engine::Pool<StrafeEvent>> _strafeEventPool;
};

}  // namespace CodeBase
