/*
 * Makes the hero look where it walks, easing the rotation over successive ticks. Update tests the
 * input first, then the owner, then turns the transform and finally writes the animator; the last
 * two steps are independent, so one can be skipped without the other. Nothing but the rotation
 * itself carries progress from one tick to the next.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/HeroRotateToMoveDirectionNode.h"

#include <utility>

#include "CodeBase/Data/Static/Constants/HeroConstants.h"
#include "CodeBase/Logic.Interfaces/General/Formulas/IInputFormulas.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Heroes/IHeroInputSystem.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroMoveInputModule.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

void HeroRotateToMoveDirectionNode::Construct(engine::PackedEntity ecsPackedEntity,
                                              std::shared_ptr<IHeroInputSystem> heroInputSystem,
                                              std::shared_ptr<IInputFormulas> formulas,
                                              std::shared_ptr<IEcsService> ecsService) {
    _packedEntity = ecsPackedEntity;
    _heroInputSystem = std::move(heroInputSystem);
    _inputFormulas = std::move(formulas);
    _ecsService = std::move(ecsService);
    _transformPool = _ecsService->GetPool<TransformComponent>();
    _animatorPool = _ecsService->GetPool<AnimatorComponent>();
    _movementDeviationXParameter =
        engine::Animator::StringToHash(HeroConstants::AnimatorMovementDeviationXParameter);
    _movementDeviationYParameter =
        engine::Animator::StringToHash(HeroConstants::AnimatorMovementDeviationYParameter);
}

BehaviorTreeNodeStatus HeroRotateToMoveDirectionNode::Update() {
    const HeroMoveInputModule& move = _heroInputSystem->MoveInputActions();
    // This test comes before the owner is looked up, so a standing hero gives Failure even when
    // the owner is gone.
    if (!move.IsMove.Value()) {
        return BehaviorTreeNodeStatus::Failure;
    }
    const engine::Vector3 direction =
        _inputFormulas->ConvertInputToDirection({move.MoveInput.x, move.MoveInput.y});
    int entity = -1;
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity)) {
        return BehaviorTreeNodeStatus::Success;
    }
    // LookRotation needs a direction, so a zero one must not reach it.
    if (_transformPool->Has(entity) && !direction.IsZero()) {
        if (engine::Transform* transform = _transformPool->Get(entity).Transform().Get()) {
            const engine::Quaternion yaw = engine::Quaternion::Euler(
                0.0f, engine::Quaternion::LookRotation(direction).EulerAngles().y, 0.0f);
            // Each tick covers a share of what is left: with a 0.02 s frame the factor is 0.3,
            // leaving about 0.7 of the turn after one tick and 0.49 after two.
            transform->SetRotation(engine::Quaternion::Lerp(transform->Rotation(), yaw,
                                                            15.0f * engine::Time::DeltaTime()));
        }
    }
    // This stands outside the transform check, so the parameters are written even when the hero
    // was not turned.
    if (engine::Animator* animator = _animatorPool->Get(entity).Animator().Get()) {
        // Fixed values, not measured ones: the animator is told straight ahead at once, even while
        // the rotation is still catching up with the input.
        animator->SetFloat(_movementDeviationXParameter, 0.0f);
        animator->SetFloat(_movementDeviationYParameter, 1.0f);
    }
    return BehaviorTreeNodeStatus::Success;
}

void HeroRotateToMoveDirectionNode::Reflect(
    engine::TypeBuilder<HeroRotateToMoveDirectionNode>& type) {
    type.Base<ActionNode>();
}

ENGINE_REGISTER_NODE(HeroRotateToMoveDirectionNode)

}  // namespace CodeBase
