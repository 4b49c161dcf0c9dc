#pragma once

#include <memory>

#include "CodeBase/Data/Static/Enums/EnemyType.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"

namespace CodeBase {

class IEnemyFactory;

// Summons an enemy of kind EnemyType at every tick: starts the enemy factory's spawn with a delay
// of 2 s and no cancellation, does not wait for it (the new enemy's handle is not used), and
// succeeds. Needs no owner. The spawn still ends with the scene's run: the factory ends every
// spawn of a run that is over.
class SpawnEnemyNode final : public ActionNode {
public:
    void Construct(std::shared_ptr<IEnemyFactory> enemyFactory);
    BehaviorTreeNodeStatus Update() override;

    ::CodeBase::EnemyType EnemyType = ::CodeBase::EnemyType::Skeleton_v1;

    static void Reflect(engine::TypeBuilder<SpawnEnemyNode>& type);

private:
    std::shared_ptr<IEnemyFactory> _enemyFactory;
};

}  // namespace CodeBase
