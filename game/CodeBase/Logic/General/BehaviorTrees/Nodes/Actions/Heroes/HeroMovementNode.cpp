/*
 * Turns the move input into one position step per tick for the hero's navigation agent. Update
 * goes from cheap to costly: input flag, owner and components, engine objects, then the step
 * itself. No state is carried from tick to tick, so the node may be entered or left at any frame;
 * Construct must have supplied the services and pools beforehand.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/HeroMovementNode.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Formulas/IInputFormulas.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Heroes/IHeroInputSystem.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroMoveInputModule.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

namespace {

// Only has to lie farther away than one tick's step, since MoveTowards stops at its target. At
// speed 5 and a 0.02 s frame the step is 0.1, far short of 20.
constexpr float kLookAheadDistance = 20.0f;

}  // namespace

void HeroMovementNode::Construct(engine::PackedEntity packedEntity,
                                 std::shared_ptr<IEcsService> ecsService,
                                 std::shared_ptr<IHeroInputSystem> heroInputSystem,
                                 std::shared_ptr<IInputFormulas> inputFormulas) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _heroInputSystem = std::move(heroInputSystem);
    _inputFormulas = std::move(inputFormulas);
    _transformPool = _ecsService->GetPool<TransformComponent>();
    _navigationAgentPool = _ecsService->GetPool<NavigationAgentComponent>();
    _movementSpeedParametersPool = _ecsService->GetPool<MovementSpeedParameters>();
}

BehaviorTreeNodeStatus HeroMovementNode::Update() {
    const HeroMoveInputModule& move = _heroInputSystem->MoveInputActions();
    if (!move.IsMove.Value()) {
        return BehaviorTreeNodeStatus::Failure;
    }
    int entity = -1;
    // The order matters: entity holds a usable id only after the unpack succeeds, and the Has
    // calls guard the Get calls below.
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity) || !_transformPool->Has(entity) ||
        !_navigationAgentPool->Has(entity) || !_movementSpeedParametersPool->Has(entity)) {
        return BehaviorTreeNodeStatus::Failure;
    }
    const engine::Transform* transform = _transformPool->Get(entity).Transform().Get();
    engine::NavigationAgent* agent = _navigationAgentPool->Get(entity).NavigationAgent().Get();
    // A component can be present while the engine object it refers to is null, so both are tested
    // as well.
    if (transform == nullptr || agent == nullptr) {
        return BehaviorTreeNodeStatus::Failure;
    }

    const engine::Vector3 direction =
        _inputFormulas->ConvertInputToDirection({move.MoveInput.x, move.MoveInput.y});
    const engine::Vector3 position = transform->Position();
    // A zero direction puts the target on the hero's own position: the agent is told to stay there
    // and the node still succeeds.
    const engine::Vector3 target = position + direction * kLookAheadDistance;
    // CurrentSpeed is read at each tick, so a changed speed counts from the next step on.
    const float step =
        _movementSpeedParametersPool->Get(entity).CurrentSpeed * engine::Time::DeltaTime();
    agent->SetNextPosition(engine::Vector3::MoveTowards(position, target, step));
    return BehaviorTreeNodeStatus::Success;
}

void HeroMovementNode::Reflect(engine::TypeBuilder<HeroMovementNode>& type) {
    type.Base<ActionNode>();
}

ENGINE_REGISTER_NODE(HeroMovementNode)

}  // namespace CodeBase
