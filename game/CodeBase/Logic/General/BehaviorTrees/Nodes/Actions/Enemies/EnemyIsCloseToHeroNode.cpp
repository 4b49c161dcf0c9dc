/*
 * Each tick turns the owner's packed handle into a live entity, reads its position and walks the
 * hero filter until one hero is near enough. Construct has to run before the first Update, which
 * uses the service, filter and pool stored there. Nothing is remembered between ticks, so the
 * answer depends only on where the entities stand now.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/EnemyIsCloseToHeroNode.h"

#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

void EnemyIsCloseToHeroNode::Construct(engine::PackedEntity packedEntity,
                                       std::shared_ptr<IEcsService> ecsService) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    // Requiring the transform component here lets Update call Get on each hero without asking Has
    // first.
    _heroFilter = _ecsService->GetFilter<HeroTag>().Inc<TransformComponent>().End(512);
    _transformPool = _ecsService->GetPool<TransformComponent>();
}

BehaviorTreeNodeStatus EnemyIsCloseToHeroNode::Update() {
    int entity = -1;
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity) || !_transformPool->Has(entity)) {
        return BehaviorTreeNodeStatus::Failure;
    }
    // Owning the component is not enough: the transform it refers to can still be null, so that is
    // tested separately.
    const engine::Transform* transform = _transformPool->Get(entity).Transform().Get();
    if (transform == nullptr) {
        return BehaviorTreeNodeStatus::Failure;
    }
    const engine::Vector3 position = transform->Position();
    for (int hero : *_heroFilter) {
        const engine::Transform* heroTransform = _transformPool->Get(hero).Transform().Get();
        // A hero with a null transform is passed over, and the search goes on with the next one.
        if (heroTransform != nullptr &&
            engine::Vector3::Distance(heroTransform->Position(), position) < _distance) {
            return BehaviorTreeNodeStatus::Success;
        }
    }
    return BehaviorTreeNodeStatus::Failure;
}

void EnemyIsCloseToHeroNode::Reflect(engine::TypeBuilder<EnemyIsCloseToHeroNode>& type) {
    type.Base<ActionNode>();
}

ENGINE_REGISTER_NODE(EnemyIsCloseToHeroNode)

}  // namespace CodeBase
