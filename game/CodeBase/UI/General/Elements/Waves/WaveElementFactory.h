#pragma once
// Spawns one wave marker from the template "WaveElement" under a parent. A key that gives no
// object template, or a template without a WaveMediator, faults the spawn with an
// InvalidOperationException; a parent destroyed during the load (its scene is gone) cancels it.
// Made with std::make_shared (containers do): a spawn holds its factory across its wait.

#include <memory>

#include "CodeBase/UI.Interfaces/General/Elements/Waves/IWaveElementFactory.h"
#include "engine/di/Inject.h"

namespace CodeBase {

class IAddressableService;

class WaveElementFactory final : public IWaveElementFactory,
                                 public std::enable_shared_from_this<WaveElementFactory> {
public:
    ENGINE_INJECT(WaveElementFactory(std::shared_ptr<IAddressableService> addressableService));

    engine::Task<WaveElement> SpawnAsync(engine::Ref<engine::Transform> parent) override;

private:
    std::shared_ptr<IAddressableService> _addressableService;
};

}  // namespace CodeBase
