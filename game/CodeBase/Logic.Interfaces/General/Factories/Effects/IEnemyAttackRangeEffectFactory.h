#pragma once

#include "engine/tasks/Task.h"

namespace engine {
class Transform;
}

namespace CodeBase {

class IEnemyAttackRangeEffectFactory {
public:
    virtual ~IEnemyAttackRangeEffectFactory() = default;

    // Places the warning under `parent` for `lifeTime` seconds, scaled by `range`.
    virtual engine::Task<> SpawnAsync(engine::Transform* parent, float lifeTime, float range) = 0;
};

}  // namespace CodeBase
