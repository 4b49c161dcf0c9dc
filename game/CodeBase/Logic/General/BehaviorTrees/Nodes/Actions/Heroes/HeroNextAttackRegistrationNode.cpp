/*
 * Turns the attack flag, which may stay up for several ticks, into single buffered requests.
 * _isWaiting is the latch between ticks: it closes at a fresh run and after a request is taken,
 * and opens when a tick sees the flag down. The request itself lives in the event pool, outside
 * the node, so it outlasts the run.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/HeroNextAttackRegistrationNode.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Heroes/IHeroInputSystem.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroAttackInputModule.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

void HeroNextAttackRegistrationNode::Construct(engine::PackedEntity packedEntity,
                                               std::shared_ptr<IEcsService> ecsService,
                                               std::shared_ptr<IHeroInputSystem> heroInputSystem) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _heroInputSystem = std::move(heroInputSystem);
    _nextAttackEventPool = _ecsService->GetPool<HeroNextAttackEvent>();
}

BehaviorTreeNodeStatus HeroNextAttackRegistrationNode::Update() {
    // An earlier run may have left the latch open, so a fresh run closes it before the flag is
    // looked at.
    if (!IsContinuation(_frame)) {
        _isWaiting = true;
    }
    _frame = CurrentFrame();

    const HeroAttackInputModule& attack = _heroInputSystem->AttackInputActions();
    if (!attack.IsAttack.Value()) {
        _isWaiting = false;
        return BehaviorTreeNodeStatus::Success;
    }
    int entity = -1;
    if (_isWaiting || !_ecsService->TryUnpackEntity(_packedEntity, entity)) {
        return BehaviorTreeNodeStatus::Success;
    }
    const engine::Vector2 aim = attack.CurrentAimDirection.Value();
    // A new event is added even with a zero aim, so an unaimed attack is buffered too. With (0, 1,
    // 0) held, an aim of (0, 0) changes nothing, while (1, 0) makes it (1, 0, 0).
    if (!_nextAttackEventPool->Has(entity)) {
        _nextAttackEventPool->Add(entity).AttackDirection = engine::Vector3(aim.x, aim.y, 0.0f);
    } else if (!aim.IsZero()) {
        _nextAttackEventPool->Get(entity).AttackDirection = engine::Vector3(aim.x, aim.y, 0.0f);
    }
    _isWaiting = true;  // this request is taken: the next one must rise anew
    return BehaviorTreeNodeStatus::Success;
}

void HeroNextAttackRegistrationNode::Reflect(
    engine::TypeBuilder<HeroNextAttackRegistrationNode>& type) {
    type.Base<ActionNode>();
}

ENGINE_REGISTER_NODE(HeroNextAttackRegistrationNode)

}  // namespace CodeBase
