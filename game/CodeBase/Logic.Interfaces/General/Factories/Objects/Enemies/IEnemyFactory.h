#pragma once

#include "CodeBase/Data/Static/Enums/EnemyType.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class IEnemyFactory {
public:
    virtual ~IEnemyFactory() = default;

    // Shows the spawn effect at a free enemy point, waits `delay` seconds, then places the enemy
    // and returns its entity. A spawn ends cancelled and places nothing once the token is
    // cancelled or the scene run it was asked for in has ended, whichever step it is at.
    virtual engine::Task<engine::PackedEntity> SpawnAsync(EnemyType enemyType, float delay,
                                                          engine::CancellationToken cancellationToken) = 0;
};

}  // namespace CodeBase
