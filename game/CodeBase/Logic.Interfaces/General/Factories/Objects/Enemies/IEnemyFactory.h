#pragma once

#include "CodeBase/Data/Static/Enums/EnemyType.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class IEnemyFactory {
public:
    virtual ~IEnemyFactory() = default;

    // Shows the spawn effect at a free enemy point, waits `delay` seconds (the token is observed
    // only then), then places the enemy and returns its entity. A spawn ends cancelled, whatever
    // the token, once the scene run it was asked for in has ended.
    virtual engine::Task<engine::PackedEntity> SpawnAsync(EnemyType enemyType, float delay,
                                                          engine::CancellationToken cancellationToken) = 0;
};

}  // namespace CodeBase
