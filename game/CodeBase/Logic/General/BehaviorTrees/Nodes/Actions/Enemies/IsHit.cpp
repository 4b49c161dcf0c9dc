/*
 * Detects damage by comparing health between ticks, without reading any damage event. The cached
 * health and the drop counter persist across ticks and depend on every earlier call.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/IsHit.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

void IsHit::Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _healthParametersPool = _ecsService->GetPool<HealthParameters>();
}

BehaviorTreeNodeStatus IsHit::Update() {
    int entity = -1;
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity) ||
        !_healthParametersPool->Has(entity)) {
        return BehaviorTreeNodeStatus::Failure;
    }
    const int health = _healthParametersPool->Get(entity).CurrentHealth;
    // Healing raises the baseline: after 5, 8 and 7 the last value is a drop, although it is above
    // the first.
    if (health >= _cashedHealth) {
        _cashedHealth = health;
        return BehaviorTreeNodeStatus::Failure;
    }
    _cashedHealth = health;
    const int counter = _counter;
    _counter = counter + 1;
    // With a `_count` of 3, the first drop sees counter 0 (0 + 2 < 3) and stores 1; the second
    // sees 1 (1 + 2 >= 3), resets to 0 and succeeds.
    if (counter + 2 >= _count) {
        _counter = 0;
        return BehaviorTreeNodeStatus::Success;
    }
    return BehaviorTreeNodeStatus::Failure;
}

void IsHit::Reflect(engine::TypeBuilder<IsHit>& type) {
    type.Field("_count", &IsHit::_count).Base<ActionNode>();
}

ENGINE_REGISTER_NODE(IsHit)

}  // namespace CodeBase
