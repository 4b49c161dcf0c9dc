/*
 * Tells the tree whether a hero is dead by scanning the entities tagged as heroes. Construct
 * fetches the filter and the health pool, and the packed entity it receives stays unused.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/IsHeroDeadNode.h"

#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

void IsHeroDeadNode::Construct(engine::PackedEntity, std::shared_ptr<IEcsService> ecsService) {
    _heroFilter = ecsService->GetFilter<HeroTag>().End(512);
    _healthParametersPool = ecsService->GetPool<HealthParameters>();
}

BehaviorTreeNodeStatus IsHeroDeadNode::Update() {
    for (int hero : *_heroFilter) {
        // The filter asks only for HeroTag, so health is checked separately; a hero without it is
        // skipped. Health 0 counts as dead, 1 as alive.
        if (_healthParametersPool->Has(hero) &&
            _healthParametersPool->Get(hero).CurrentHealth < 1) {
            return BehaviorTreeNodeStatus::Success;
        }
    }
    return BehaviorTreeNodeStatus::Failure;
}

void IsHeroDeadNode::Reflect(engine::TypeBuilder<IsHeroDeadNode>& type) {
    type.Base<ActionNode>();
}

ENGINE_REGISTER_NODE(IsHeroDeadNode)

}  // namespace CodeBase
