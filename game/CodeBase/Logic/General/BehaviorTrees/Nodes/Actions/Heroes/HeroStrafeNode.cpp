/*
 * Starts a strafe by spending a charge and adding a StrafeEvent to the hero, then reports for as
 * long as that event exists. The event is the only record that a strafe is under way: Update adds
 * it but does not remove it, and reads its presence both to block a second start and to choose the
 * status. GetInput and GetDirection settle the direction once, at the start.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/HeroStrafeNode.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Formulas/IInputFormulas.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Heroes/IHeroInputSystem.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroMoveInputModule.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroStrafeInputModule.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

void HeroStrafeNode::Construct(engine::PackedEntity packedEntity,
                               std::shared_ptr<IEcsService> ecsService,
                               std::shared_ptr<IHeroInputSystem> heroInputSystem,
                               std::shared_ptr<IInputFormulas> formulas) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _heroInputSystem = std::move(heroInputSystem);
    _inputFormulas = std::move(formulas);
    _transformPool = _ecsService->GetPool<TransformComponent>();
    _strafeParametersPool = _ecsService->GetPool<StrafeItemParameters>();
    _strafeEventPool = _ecsService->GetPool<StrafeEvent>();
}

BehaviorTreeNodeStatus HeroStrafeNode::Update() {
    int entity = -1;
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity)) {
        return BehaviorTreeNodeStatus::Failure;
    }
    // Taken by reference so that the charge spent below is written to the stored component. The
    // hero must carry StrafeItemParameters.
    StrafeItemParameters& strafe = _strafeParametersPool->Get(entity);
    // With 2 charges, a request leaves 1 and adds the event; while that event stays, further
    // requests cost nothing. With 0 charges no event is added.
    if (strafe.Charges > 0 && _heroInputSystem->StrafeInputActions().IsStrafe.Value() &&
        !_strafeEventPool->Has(entity)) {
        // The transform is tested before the charge is spent, so a missing one costs no charge.
        if (const engine::Transform* transform = _transformPool->Get(entity).Transform().Get()) {
            strafe.Charges -= 1;
            StrafeEvent& event = _strafeEventPool->Add(entity);
            event.Direction = GetDirection(*transform);
            event.StartPosition = transform->Position();
        }
    }
    // Covers a strafe begun in this tick and one still going from earlier. Once the event is gone
    // and no new one starts, the result is Failure; the node does not return Success.
    return _strafeEventPool->Has(entity) ? BehaviorTreeNodeStatus::Running
                                         : BehaviorTreeNodeStatus::Failure;
}

// Falls back to the hero's forward axis, so a strafe without input still has a direction.
engine::Vector3 HeroStrafeNode::GetDirection(const engine::Transform& heroTransform) {
    const engine::Vector2 input = GetInput();
    if (input.IsZero()) {
        return heroTransform.Forward();
    }
    return _inputFormulas->ConvertInputToDirection(input);
}

engine::Vector2 HeroStrafeNode::GetInput() {
    const HeroStrafeInputModule& strafe = _heroInputSystem->StrafeInputActions();
    // While the strafe module aims, its direction is used even if zero, which then leads to the
    // forward axis and not to the move input.
    if (strafe.IsAiming.Value()) {
        return strafe.AimDirection.Value();
    }
    const engine::Vector3& moveInput = _heroInputSystem->MoveInputActions().MoveInput;
    return {moveInput.x, moveInput.y};
}

void HeroStrafeNode::Reflect(engine::TypeBuilder<HeroStrafeNode>& type) {
    type.Base<ActionNode>();
}

ENGINE_REGISTER_NODE(HeroStrafeNode)

}  // namespace CodeBase
