/*
 * Sets the hero's facing from the aim input and, separately, feeds the animator with the walking
 * direction as seen from the hero, so that it can walk one way while looking another. Update
 * measures the deviation first, against the rotation the hero has at the start of the tick, and
 * turns the hero afterwards. The eased deviation is not stored in the node: each tick reads the
 * current values back from the animator and moves them on.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/HeroRotateToAimDirection.h"

#include <utility>

#include "CodeBase/Data/Static/Constants/HeroConstants.h"
#include "CodeBase/Logic.Interfaces/General/Formulas/IInputFormulas.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Heroes/IHeroInputSystem.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroAttackInputModule.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroMoveInputModule.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroStrafeInputModule.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

void HeroRotateToAimDirection::Construct(engine::PackedEntity packedEntity,
                                         std::shared_ptr<IEcsService> ecsService,
                                         std::shared_ptr<IHeroInputSystem> inputSystem,
                                         std::shared_ptr<IInputFormulas> formulas) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _heroInputSystem = std::move(inputSystem);
    _inputFormulas = std::move(formulas);
    _transformPool = _ecsService->GetPool<TransformComponent>();
    _animatorPool = _ecsService->GetPool<AnimatorComponent>();
    // The parameter names are hashed once here, so that Update can address the animator by number
    // at every tick.
    _movementDeviationXParameter =
        engine::Animator::StringToHash(HeroConstants::AnimatorMovementDeviationXParameter);
    _movementDeviationYParameter =
        engine::Animator::StringToHash(HeroConstants::AnimatorMovementDeviationYParameter);
}

BehaviorTreeNodeStatus HeroRotateToAimDirection::Update() {
    int entity = -1;
    // The unpack must come first, since the Has calls need the id it writes.
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity) || !_transformPool->Has(entity) ||
        !_animatorPool->Has(entity)) {
        return BehaviorTreeNodeStatus::Failure;
    }
    engine::Transform* transform = _transformPool->Get(entity).Transform().Get();
    engine::Animator* animator = _animatorPool->Get(entity).Animator().Get();
    if (transform == nullptr || animator == nullptr) {
        return BehaviorTreeNodeStatus::Failure;
    }

    const HeroMoveInputModule& move = _heroInputSystem->MoveInputActions();
    const engine::Vector3 moveDirection =
        _inputFormulas->ConvertInputToDirection({move.MoveInput.x, move.MoveInput.y});
    // Offsetting the hero's own position makes the translation cancel out, which leaves the move
    // direction in local axes. A hero walking the way it faces gets x 0 and a positive z.
    const engine::Vector3 local =
        transform->InverseTransformPoint(transform->Position() + moveDirection);
    const float length = local.Magnitude();
    // Normalising removes the effect of the hero's scale; the threshold avoids a division by zero
    // when there is no direction.
    const engine::Vector3 deviation = length > 0.00001f ? local / length : engine::Vector3::Zero();
    // With a 0.02 s frame the step is 0.1, so a parameter needs ten ticks to go from 0 to 1.
    const float step = 5.0f * engine::Time::DeltaTime();
    animator->SetFloat(_movementDeviationXParameter,
                       engine::Mathf::MoveTowards(animator->GetFloat(_movementDeviationXParameter),
                                                  deviation.x, step));
    animator->SetFloat(_movementDeviationYParameter,
                       engine::Mathf::MoveTowards(animator->GetFloat(_movementDeviationYParameter),
                                                  deviation.z, step));

    const HeroAttackInputModule& attack = _heroInputSystem->AttackInputActions();
    const HeroStrafeInputModule& strafe = _heroInputSystem->StrafeInputActions();
    // This default goes through the same conversion as a real aim, so without aiming the hero
    // faces a fixed diagonal relative to the camera. When both modules aim, attack wins.
    engine::Vector2 aim(1.0f, 1.0f);
    if (attack.IsAiming.Value()) {
        aim = attack.CurrentAimDirection.Value();
    } else if (strafe.IsAiming.Value()) {
        aim = strafe.AimDirection.Value();
    }
    const engine::Vector3 facing = _inputFormulas->ConvertInputToDirection(aim);
    // A zero vector has no direction to look along, so the turn is skipped. Otherwise only the yaw
    // is kept, and pitch and roll are set to 0.
    if (!facing.IsZero()) {
        transform->SetEulerAngles(
            {0.0f, engine::Quaternion::LookRotation(facing).EulerAngles().y, 0.0f});
    }
    return BehaviorTreeNodeStatus::Success;
}

void HeroRotateToAimDirection::Reflect(engine::TypeBuilder<HeroRotateToAimDirection>& type) {
    type.Base<ActionNode>();
}

ENGINE_REGISTER_NODE(HeroRotateToAimDirection)

}  // namespace CodeBase
