/*
 * Keeps the hero facing its closest enemy while it moves freely, and tells the animator how the
 * movement lies relative to that facing. Update takes the enemy position from the enemy formulas,
 * eases the rotation, and only then converts the move input into local axes, so the deviation
 * matches the new rotation. A failing tick returns before anything is written, which leaves both
 * the rotation and the animator parameters as they were.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/HeroRotateToEnemyNode.h"

#include <utility>

#include "CodeBase/Data/Static/Constants/HeroConstants.h"
#include "CodeBase/Logic.Interfaces/General/Formulas/IEnemyFormulas.h"
#include "CodeBase/Logic.Interfaces/General/Formulas/IInputFormulas.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Heroes/IHeroInputSystem.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroMoveInputModule.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

void HeroRotateToEnemyNode::Construct(engine::PackedEntity packedEntity,
                                      std::shared_ptr<IEcsService> ecsService,
                                      std::shared_ptr<IInputFormulas> inputFormulas,
                                      std::shared_ptr<IHeroInputSystem> heroInputSystem,
                                      std::shared_ptr<IEnemyFormulas> enemyFormulas,
                                      std::shared_ptr<IInputFormulas>) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _inputFormulas = std::move(inputFormulas);
    _heroInputSystem = std::move(heroInputSystem);
    _enemyFormulas = std::move(enemyFormulas);
    _transformPool = _ecsService->GetPool<TransformComponent>();
    _animatorPool = _ecsService->GetPool<AnimatorComponent>();
    // Both hashes stay fixed for the life of the node, so the names are looked up here and not at
    // each tick.
    _movementDeviationXParameter =
        engine::Animator::StringToHash(HeroConstants::AnimatorMovementDeviationXParameter);
    _movementDeviationYParameter =
        engine::Animator::StringToHash(HeroConstants::AnimatorMovementDeviationYParameter);
}

BehaviorTreeNodeStatus HeroRotateToEnemyNode::Update() {
    int entity = -1;
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity) || !_transformPool->Has(entity)) {
        return BehaviorTreeNodeStatus::Failure;
    }
    engine::Transform* transform = _transformPool->Get(entity).Transform().Get();
    if (transform == nullptr) {
        return BehaviorTreeNodeStatus::Failure;
    }
    const engine::Vector3 position = transform->Position();
    const engine::Vector3 enemy = _enemyFormulas->GetNearestEnemy(position);
    if (enemy.IsZero()) {
        return BehaviorTreeNodeStatus::Failure;
    }

    const engine::Vector3 toEnemy = enemy - position;
    // The height is dropped only for this test, which makes sure that a yaw exists. LookRotation
    // gets the full vector, and the yaw alone is taken from it: (3, 2, 0) turns the hero just as
    // (3, 0, 0) does.
    if (!engine::Vector3(toEnemy.x, 0.0f, toEnemy.z).IsZero()) {
        const engine::Quaternion yaw = engine::Quaternion::Euler(
            0.0f, engine::Quaternion::LookRotation(toEnemy).EulerAngles().y, 0.0f);
        // The factor is a share of the remaining turn, so the hero slows down as it lines up. A
        // 0.02 s frame gives 0.2; a frame of 0.1 s gives 1, the whole turn at once.
        transform->SetRotation(engine::Quaternion::Lerp(transform->Rotation(), yaw,
                                                        10.0f * engine::Time::DeltaTime()));
    }

    const HeroMoveInputModule& move = _heroInputSystem->MoveInputActions();
    // The position read earlier still holds, because turning the transform does not move it. The
    // result is not normalised, so its length follows the converted input and the hero's scale.
    const engine::Vector3 local = transform->InverseTransformPoint(
        position + _inputFormulas->ConvertInputToDirection({move.MoveInput.x, move.MoveInput.y}));
    // Without an animator object the hero has still been turned, and the tick counts as a success.
    if (engine::Animator* animator = _animatorPool->Get(entity).Animator().Get()) {
        animator->SetFloat(_movementDeviationXParameter, local.x);
        animator->SetFloat(_movementDeviationYParameter, local.z);
    }
    return BehaviorTreeNodeStatus::Success;
}

void HeroRotateToEnemyNode::Reflect(engine::TypeBuilder<HeroRotateToEnemyNode>& type) {
    type.Base<ActionNode>();
}

ENGINE_REGISTER_NODE(HeroRotateToEnemyNode)

}  // namespace CodeBase
