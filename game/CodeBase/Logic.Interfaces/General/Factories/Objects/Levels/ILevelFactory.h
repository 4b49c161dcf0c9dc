/*
 * Contract for spawning a level asynchronously; LevelMediator is only named in the result, so a
 * forward declaration suffices.
 */
#pragma once

#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class LevelMediator;

class ILevelFactory {
public:
    virtual ~ILevelFactory() = default;

    virtual engine::Task<engine::Ref<LevelMediator>> SpawnAsync() = 0;
};

}  // namespace CodeBase
