/*
 * Reads the positions of the owner and of the first hero in the filter, builds the rotation that
 * looks from one to the other and writes only its yaw to the owner. The turn is complete within a
 * single tick, so the node never returns Running and has to be ticked again to follow a moving
 * hero. Construct must have filled the filter and the pool beforehand.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/EnemyLookToHeroNode.h"

#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

void EnemyLookToHeroNode::Construct(engine::PackedEntity packedEntity,
                                    std::shared_ptr<IEcsService> ecsService) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _heroFilter = _ecsService->GetFilter<HeroTag>().End(512);
    _transformPool = _ecsService->GetPool<TransformComponent>();
}

BehaviorTreeNodeStatus EnemyLookToHeroNode::Update() {
    int entity = -1;
    // The count is checked before index 0 of the filter is read further down, since an empty
    // filter has no such element.
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity) ||
        _heroFilter->GetEntitiesCount() == 0) {
        return BehaviorTreeNodeStatus::Failure;
    }
    engine::Transform* transform = _transformPool->Get(entity).Transform().Get();
    const engine::Transform* heroTransform =
        _transformPool->Get((*_heroFilter)[0]).Transform().Get();
    if (transform == nullptr || heroTransform == nullptr) {
        return BehaviorTreeNodeStatus::Failure;
    }
    const engine::Quaternion look =
        engine::Quaternion::LookRotation(heroTransform->Position() - transform->Position());
    // The look rotation comes from the full three-dimensional offset and may include pitch. Taking
    // only y keeps the owner from tilting toward a hero on higher or lower ground.
    transform->SetEulerAngles({0.0f, look.EulerAngles().y, 0.0f});
    return BehaviorTreeNodeStatus::Success;
}

void EnemyLookToHeroNode::Reflect(engine::TypeBuilder<EnemyLookToHeroNode>& type) {
    type.Base<ActionNode>();
}

ENGINE_REGISTER_NODE(EnemyLookToHeroNode)

}  // namespace CodeBase
