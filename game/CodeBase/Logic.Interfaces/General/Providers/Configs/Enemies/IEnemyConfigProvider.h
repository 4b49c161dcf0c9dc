#pragma once

#include <memory>

#include "CodeBase/Data/Static/Enums/EnemyType.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class EnemyConfig;

class IEnemyConfigProvider {
public:
    virtual ~IEnemyConfigProvider() = default;

    // The configuration of an enemy kind, loaded from the catalogue.
    virtual engine::Task<std::shared_ptr<EnemyConfig>> GetConfigAsync(EnemyType type) = 0;
};

}  // namespace CodeBase
