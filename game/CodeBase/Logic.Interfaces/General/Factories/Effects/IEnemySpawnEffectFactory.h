/*
 * Contract for spawning an effect at a position, with no rotation or lifetime to choose.
 */
#pragma once

#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class IEnemySpawnEffectFactory {
public:
    virtual ~IEnemySpawnEffectFactory() = default;

    virtual engine::Task<> SpawnAsync(engine::Vector3 position) = 0;
};

}  // namespace CodeBase
