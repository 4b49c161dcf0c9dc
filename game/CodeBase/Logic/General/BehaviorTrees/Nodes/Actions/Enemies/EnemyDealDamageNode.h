#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Events/TakeDamageEvent.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;

// A melee strike: at most once per run (ticks in consecutive frames), a TakeDamageEvent of
// `_damage` on the first hero. A hero that still holds an unconsumed damage event postpones the
// strike to the next tick of the same run. Success whenever the owner unpacks and a hero exists,
// Failure otherwise.
class EnemyDealDamageNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<EnemyDealDamageNode>& type);

private:
    int _damage = 0;
    int _frame = 0;
    bool _isDealDamage = false;

    engine::PackedEntity _packedEntity;
    std::shared_ptr<IEcsService> _ecsService;
    std::shared_ptr<engine::Filter> _heroFilter;
    std::shared_ptr<engine::Pool<TakeDamageEvent>> _takeDamageEventPool;
};

}  // namespace CodeBase
