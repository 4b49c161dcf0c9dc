/*
 * Starts an enemy spawn through the factory and reports Success at once, so nodes that run next
 * cannot count on the enemy being there yet.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/SpawnEnemyNode.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Factories/Objects/Enemies/IEnemyFactory.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

namespace {

constexpr float kSpawnDelay = 2.0f;

}  // namespace

void SpawnEnemyNode::Construct(std::shared_ptr<IEnemyFactory> enemyFactory) {
    _enemyFactory = std::move(enemyFactory);
}

BehaviorTreeNodeStatus SpawnEnemyNode::Update() {
    // The task is dropped, so a spawn that fails does not turn this tick into a Failure.
    _enemyFactory->SpawnAsync(EnemyType, kSpawnDelay, engine::CancellationToken::None()).Forget();
    return BehaviorTreeNodeStatus::Success;
}

void SpawnEnemyNode::Reflect(engine::TypeBuilder<SpawnEnemyNode>& type) {
    type.Field("EnemyType", &SpawnEnemyNode::EnemyType).Base<ActionNode>();
}

ENGINE_REGISTER_NODE(SpawnEnemyNode)

}  // namespace CodeBase
