#pragma once
// Holds the load of the wave-cycles settings (key "EnemyWaveCyclesSettings") as a lazy one-time
// task that nothing starts: its interface offers nothing, so in a running game the asset is never
// loaded. Creating the provider loads nothing.

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Providers/Configs/Enemies/IEnemyWaveCyclesSettingsProvider.h"
#include "engine/di/Inject.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Lazy.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class EnemyWaveCyclesSettings;
class IAddressableService;

class EnemyWaveCyclesSettingsProvider final : public IEnemyWaveCyclesSettingsProvider {
public:
    ENGINE_INJECT(
        EnemyWaveCyclesSettingsProvider(std::shared_ptr<IAddressableService> addressableService));
    ~EnemyWaveCyclesSettingsProvider() override;

private:
    // `alive` is cancelled when the provider goes, so a load still running then stores nothing.
    engine::Task<> PrepareResourcesAsync(engine::CancellationToken alive);

    std::shared_ptr<IAddressableService> _addressableService;
    engine::CancellationTokenSource _lifetime;
    engine::Lazy<> _prepareResourcesTask;
    std::shared_ptr<EnemyWaveCyclesSettings> _config;
};

}  // namespace CodeBase
