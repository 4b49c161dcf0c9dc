/*
 * Picks a hero, works out the horizontal direction toward it, stores that direction on the owner
 * and starts a warning effect that points the same way. The stored Direction is the link to
 * EnemyLeapToHeroNode, which reads it when its leap begins, so this node has to succeed first for
 * the leap to follow the warning. Construct supplies the service, factory, filter and pools that
 * Update relies on.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/EnemyLeapAttackEffectNotificationNode.h"

#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Logic.Interfaces/General/Factories/Effects/IEnemyLeapAttackNotificationEffectFactory.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

void EnemyLeapAttackEffectNotificationNode::Construct(
    engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService,
    std::shared_ptr<IEnemyLeapAttackNotificationEffectFactory> factory) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _enemyLeapAttackNotificationEffectFactory = std::move(factory);
    // Only the tag is required, so a hero in this filter may lack a transform component; Update
    // therefore asks Has for each one.
    _heroFilter = _ecsService->GetFilter<HeroTag>().End(512);
    _transformPool = _ecsService->GetPool<TransformComponent>();
    _leapAttackParametersPool = _ecsService->GetPool<LeapAttackParameters>();
}

BehaviorTreeNodeStatus EnemyLeapAttackEffectNotificationNode::Update() {
    int entity = -1;
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity)) {
        return BehaviorTreeNodeStatus::Failure;
    }
    // This comes before the transform checks, so a tick that fails further down still leaves the
    // component on the owner. A component that already exists keeps its earlier Direction until a
    // hero is found.
    if (!_leapAttackParametersPool->Has(entity)) {
        _leapAttackParametersPool->Add(entity);
    }
    const engine::Transform* transform =
        _transformPool->Has(entity) ? _transformPool->Get(entity).Transform().Get() : nullptr;
    if (transform == nullptr) {
        return BehaviorTreeNodeStatus::Failure;
    }
    const engine::Vector3 position = transform->Position();
    for (int hero : *_heroFilter) {
        const engine::Transform* heroTransform =
            _transformPool->Has(hero) ? _transformPool->Get(hero).Transform().Get() : nullptr;
        if (heroTransform == nullptr) {
            continue;
        }
        const engine::Vector3 toHero = heroTransform->Position() - position;
        const float length = toHero.Magnitude();
        // The threshold keeps a nearly zero length from being used as a divisor.
        const engine::Vector3 direction =
            length > 0.00001f ? toHero / length : engine::Vector3::Zero();
        // Dropping y after normalising shortens the vector when the hero is higher or lower. An
        // offset of (3, 4, 0) has length 5, gives (0.6, 0.8, 0) and is stored as (0.6, 0, 0), so
        // the leap covers 0.6 of its `_distance`.
        const engine::Vector3 flat(direction.x, 0.0f, direction.z);
        // A zero vector has no heading to look along. That happens when the two coincide and also
        // when the hero is straight above or below.
        const engine::Quaternion rotation =
            flat.IsZero() ? engine::Quaternion::Identity() : engine::Quaternion::LookRotation(flat);
        _enemyLeapAttackNotificationEffectFactory->SpawnAsync(position, rotation, _lifeTime)
            .Forget();
        _leapAttackParametersPool->Get(entity).Direction = flat;
        return BehaviorTreeNodeStatus::Success;
    }
    return BehaviorTreeNodeStatus::Failure;
}

void EnemyLeapAttackEffectNotificationNode::Reflect(
    engine::TypeBuilder<EnemyLeapAttackEffectNotificationNode>& type) {
    type.Field("_lifeTime", &EnemyLeapAttackEffectNotificationNode::_lifeTime).Base<ActionNode>();
}

ENGINE_REGISTER_NODE(EnemyLeapAttackEffectNotificationNode)

}  // namespace CodeBase
