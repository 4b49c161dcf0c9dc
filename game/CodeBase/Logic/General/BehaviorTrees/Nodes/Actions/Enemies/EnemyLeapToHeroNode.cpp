/*
 * Runs a timed leap over several ticks: the first tick fixes the end point and start time, the
 * following ones ease the agent toward that point and may strike the hero, and the last one resets
 * the flags. The direction comes from LeapAttackParameters and is read once at the start, so later
 * changes to it do not bend a leap under way. The progress lives in the node's own fields, so one
 * instance can carry only one leap at a time.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/EnemyLeapToHeroNode.h"

#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

void EnemyLeapToHeroNode::Construct(engine::PackedEntity packedEntity,
                                    std::shared_ptr<IEcsService> ecsService) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _heroFilter = _ecsService->GetFilter<HeroTag>().End(512);
    _navigationAgentPool = _ecsService->GetPool<NavigationAgentComponent>();
    _transformPool = _ecsService->GetPool<TransformComponent>();
    _leapAttackParametersPool = _ecsService->GetPool<LeapAttackParameters>();
    _takeDamageEventPool = _ecsService->GetPool<TakeDamageEvent>();
}

BehaviorTreeNodeStatus EnemyLeapToHeroNode::Update() {
    int entity = -1;
    // A failure here or at the null checks below leaves the leap's flags and start time untouched.
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity) ||
        _heroFilter->GetEntitiesCount() == 0) {
        return BehaviorTreeNodeStatus::Failure;
    }
    const int hero = (*_heroFilter)[0];
    const engine::Transform* transform = _transformPool->Get(entity).Transform().Get();
    const engine::Transform* heroTransform = _transformPool->Get(hero).Transform().Get();
    engine::NavigationAgent* agent = _navigationAgentPool->Get(entity).NavigationAgent().Get();
    if (transform == nullptr || heroTransform == nullptr || agent == nullptr) {
        return BehaviorTreeNodeStatus::Failure;
    }

    // The set-up falls through to the code below, so the tick that starts a leap also makes its
    // first step and can already strike.
    if (!_isRunning) {
        const engine::Vector3 direction = _leapAttackParametersPool->Has(entity)
                                              ? _leapAttackParametersPool->Get(entity).Direction
                                              : engine::Vector3::Zero();
        _endPosition = transform->Position() + direction * _distance;
        // SmoothDamp keeps its current speed in this field from tick to tick. Without the reset a
        // new leap would begin with the speed left over from the previous one.
        _velocity = engine::Vector3::Zero();
        _leapTime = engine::Time::GameTime();
        _isRunning = true;
    }
    // With a `_duration` of 0.5 and a start at 10.0, ticks before 10.5 move the owner and the
    // first one at 10.5 or later ends the leap. A `_duration` of 0 succeeds on the starting tick.
    if (engine::Time::GameTime() - _leapTime >= _duration) {
        _isRunning = false;
        // Both flags must be cleared together: one makes the next leap read a new direction, the
        // other lets it strike again.
        _isDealDamage = false;
        return BehaviorTreeNodeStatus::Success;
    }

    // Infinity leaves the speed uncapped. The end point is approached gradually, so the owner may
    // still be short of it when the time runs out.
    agent->SetNextPosition(
        engine::Vector3::SmoothDamp(transform->Position(), _endPosition, _velocity, _duration,
                                    engine::Mathf::Infinity(), engine::Time::DeltaTime()));

    if (!_isDealDamage && engine::Vector3::Distance(transform->Position(),
                                                    heroTransform->Position()) < DistanceToAttack) {
        if (!_takeDamageEventPool->Has(hero)) {
            _takeDamageEventPool->Add(hero).Damage = 1;
        }
        // Set even when the hero already held an event, so the strike of this leap is then used up
        // without adding damage of its own.
        _isDealDamage = true;
    }
    return BehaviorTreeNodeStatus::Running;
}

void EnemyLeapToHeroNode::Reflect(engine::TypeBuilder<EnemyLeapToHeroNode>& type) {
    type.Field("_distance", &EnemyLeapToHeroNode::_distance)
        .Field("_duration", &EnemyLeapToHeroNode::_duration)
        .Base<ActionNode>();
}

ENGINE_REGISTER_NODE(EnemyLeapToHeroNode)

}  // namespace CodeBase
