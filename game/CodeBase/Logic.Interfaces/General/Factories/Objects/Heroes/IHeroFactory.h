/*
 * Contract for spawning a hero at a position; the task yields a packed entity, which IEcsService
 * unpacks to an id.
 */
#pragma once

#include "engine/ecs/PackedEntity.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class IHeroFactory {
public:
    virtual ~IHeroFactory() = default;

    virtual engine::Task<engine::PackedEntity> SpawnAsync(engine::Vector3 position) = 0;
};

}  // namespace CodeBase
