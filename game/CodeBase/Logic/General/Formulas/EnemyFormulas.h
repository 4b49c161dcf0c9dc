#pragma once
// Nearest-enemy queries: straight-line distances in three dimensions to the transforms of the
// entities with EnemyTag, looked at in filter order; a tie goes to the enemy first in that order,
// and a range of 0 or less finds nothing. Enemies without a live transform are passed over. Each
// query reads the filter once and allocates nothing. Bound to the entity world current at
// construction.

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Formulas/IEnemyFormulas.h"
#include "engine/di/Inject.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;
struct TransformComponent;

class EnemyFormulas final : public IEnemyFormulas {
public:
    ENGINE_INJECT(EnemyFormulas(std::shared_ptr<IEcsService> ecsService));

    engine::Vector3 GetNearestEnemy(engine::Vector3 currentPoint) override;
    bool TryGetNearestEnemy(engine::Vector3 currentPoint, float range, int& enemyEntity) override;

private:
    std::shared_ptr<engine::Pool<TransformComponent>> _transformPool;
    std::shared_ptr<engine::Filter> _enemyFilter;
};

}  // namespace CodeBase
