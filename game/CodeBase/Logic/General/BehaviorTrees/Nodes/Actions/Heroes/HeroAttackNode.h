#pragma once

#include <memory>
#include <vector>

#include "CodeBase/Data/Runtime/ECS/Components/Events/TakeDamageEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;
class IEnemyFormulas;

// The knife's strike. A run of the node is a stretch of ticks in consecutive frames; during a run
// each enemy takes at most one TakeDamageEvent of 1 from it. At each tick only the nearest enemy
// closer than 1.6 to the hero is considered: one struck earlier in the run is left alone (no other
// enemy is tried in that tick), and one that already holds a damage event is skipped without being
// counted as struck, so a later tick of the run may still strike it. The list of struck enemies
// holds entity ids: an id reused within the run counts as struck. Success, struck or not; Failure
// when the owner is gone. The hero must carry a transform.
class HeroAttackNode final : public ActionNode {
public:
    void Construct(std::shared_ptr<IEcsService> ecsService, engine::PackedEntity packedEntity,
                   std::shared_ptr<IEnemyFormulas> enemyFormulas);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<HeroAttackNode>& type);

private:
    static constexpr float _attackDistance = 1.6f;

    std::shared_ptr<IEcsService> _ecsService;
    std::shared_ptr<IEnemyFormulas> _enemyFormulas;
    engine::PackedEntity _packedEntity;
    std::shared_ptr<engine::Pool<TransformComponent>> _transformPool;
    std::shared_ptr<engine::Pool<TakeDamageEvent>> _takeDamageEventPool;
    int _frame = 0;
    std::vector<int> _cashedEntity;
};

}  // namespace CodeBase
