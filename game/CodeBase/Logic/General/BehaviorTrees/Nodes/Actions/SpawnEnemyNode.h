#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Data/Static/Enums/EnemyType.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"
#include "engine/reactive/Disposable.h"
#include "engine/tasks/CancellationTokenSource.h"

namespace CodeBase {

class IEcsService;
class IEnemyFactory;

// Summons an enemy of kind EnemyType at every tick: starts the enemy factory's spawn with a delay
// of 2 s, does not wait for it (the new enemy's handle is not used), and succeeds.
//
// A summon is its summoner's: it lands only while the owner lives. When the owner dies (its
// health falls below 1, as the death test of the trees reads it) or its entity goes, every summon
// of this node still in flight ends cancelled and places nothing, also in its last loads: the
// node watches its owner on the per-frame stream, after the damage of that frame has been dealt,
// and the factory looks at the token at every step. A dead or gone owner summons nothing (the
// tick fails). The summons also end with the scene's run, as every spawn does, and with the node.
class SpawnEnemyNode final : public ActionNode {
public:
    SpawnEnemyNode() = default;
    SpawnEnemyNode(const SpawnEnemyNode&) = delete;
    SpawnEnemyNode& operator=(const SpawnEnemyNode&) = delete;
    ~SpawnEnemyNode() override;

    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService,
                   std::shared_ptr<IEnemyFactory> enemyFactory);
    BehaviorTreeNodeStatus Update() override;

    ::CodeBase::EnemyType EnemyType = ::CodeBase::EnemyType::Skeleton_v1;

    static void Reflect(engine::TypeBuilder<SpawnEnemyNode>& type);

private:
    bool IsOwnerAlive() const;
    // Cancels the summons at the first frame that finds the owner dead or gone.
    void WatchOwner();

    engine::PackedEntity _packedEntity;
    std::shared_ptr<IEcsService> _ecsService;
    std::shared_ptr<IEnemyFactory> _enemyFactory;
    std::shared_ptr<engine::Pool<HealthParameters>> _healthParametersPool;
    engine::CancellationTokenSource _ownerLife;
    engine::DisposablePtr _ownerWatch;
};

}  // namespace CodeBase
