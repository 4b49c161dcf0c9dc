#pragma once
// Loads an enemy kind's configuration through the asset service by the kind's key and keeps
// nothing: the asset service holds one load per key, so later requests find the asset loaded.
// A kind outside the six fails the task with an out-of-range error for "type" and loads nothing.

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Providers/Configs/Enemies/IEnemyConfigProvider.h"
#include "engine/di/Inject.h"

namespace CodeBase {

class IAddressableService;

class EnemyConfigProvider final : public IEnemyConfigProvider {
public:
    ENGINE_INJECT(EnemyConfigProvider(std::shared_ptr<IAddressableService> addressableService));

    engine::Task<std::shared_ptr<EnemyConfig>> GetConfigAsync(EnemyType type) override;

private:
    std::shared_ptr<IAddressableService> _addressableService;
};

}  // namespace CodeBase
