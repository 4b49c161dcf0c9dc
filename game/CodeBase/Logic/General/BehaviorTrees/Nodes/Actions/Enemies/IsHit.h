#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;

// A hit counter over the owner's health. Each tick compares the health with the value cached at
// the last tick: a drop counts, and every drop that brings the count to `_count` - 1 (every drop
// for a `_count` of 1 or 2) succeeds and restarts the count; no drop, a rise (the first tick
// included, which only caches), a gone owner or one without health fail. Health lost between two
// ticks counts as one drop, however many hits caused it.
class IsHit final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<IsHit>& type);

private:
    int _count = 1;
    int _counter = 0;
    int _cashedHealth = 0;

    engine::PackedEntity _packedEntity;
    std::shared_ptr<IEcsService> _ecsService;
    std::shared_ptr<engine::Pool<HealthParameters>> _healthParametersPool;
};

}  // namespace CodeBase
