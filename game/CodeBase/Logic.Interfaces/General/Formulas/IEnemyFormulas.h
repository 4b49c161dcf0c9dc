#pragma once

#include "engine/math/Vector3.h"

namespace CodeBase {

// Nearest-enemy queries over every entity with EnemyTag, dead enemies awaiting removal included.
class IEnemyFormulas {
public:
    virtual ~IEnemyFormulas() = default;

    // The nearest enemy's position, or the zero vector when there is none (so an enemy exactly at
    // the origin cannot be told from no enemy).
    virtual engine::Vector3 GetNearestEnemy(engine::Vector3 currentPoint) = 0;
    // Whether an enemy lies closer than `range` (strictly); enemyEntity is the nearest such, or -1.
    virtual bool TryGetNearestEnemy(engine::Vector3 currentPoint, float range,
                                    int& enemyEntity) = 0;
};

}  // namespace CodeBase
