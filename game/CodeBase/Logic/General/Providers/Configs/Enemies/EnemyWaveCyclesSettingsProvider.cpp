/*
 * Binds one asset load to the provider's lifetime: the lazy task runs the load with the lifetime
 * token, and the result reaches _config only while that token is uncancelled.
 */
#include "CodeBase/Logic/General/Providers/Configs/Enemies/EnemyWaveCyclesSettingsProvider.h"

#include <utility>

#include "CodeBase/Data/Static/Configs/Enemies/EnemyWaveCyclesSettings.h"
#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"

namespace CodeBase {

EnemyWaveCyclesSettingsProvider::EnemyWaveCyclesSettingsProvider(
    std::shared_ptr<IAddressableService> addressableService)
    : _addressableService(std::move(addressableService)),
      _prepareResourcesTask([this] { return PrepareResourcesAsync(_lifetime.Token()); }) {}

// Cancels before any member is destroyed, so a load that resumes later sees it.
EnemyWaveCyclesSettingsProvider::~EnemyWaveCyclesSettingsProvider() {
    _lifetime.Cancel();
}

engine::Task<> EnemyWaveCyclesSettingsProvider::PrepareResourcesAsync(
    engine::CancellationToken alive) {
    std::shared_ptr<EnemyWaveCyclesSettings> config =
        co_await _addressableService->LoadAsync<EnemyWaveCyclesSettings>(
            AddressableConstants::EnemyWaveCyclesSettings);
    // The token lives in the coroutine's own frame, so it can be read even when the provider is
    // gone; _config can't.
    if (!alive.IsCancellationRequested()) {
        _config = std::move(config);
    }
}

}  // namespace CodeBase
