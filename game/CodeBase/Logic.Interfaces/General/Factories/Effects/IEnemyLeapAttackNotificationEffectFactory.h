/*
 * Contract for spawning an effect at a position and rotation; arguments come by value, so a
 * suspended spawn needs no caller variables.
 */
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class IEnemyLeapAttackNotificationEffectFactory {
public:
    virtual ~IEnemyLeapAttackNotificationEffectFactory() = default;

    virtual engine::Task<> SpawnAsync(engine::Vector3 position, engine::Quaternion rotation, float lifeTime) = 0;
};

}  // namespace CodeBase
