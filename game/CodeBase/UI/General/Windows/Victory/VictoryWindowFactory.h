#pragma once
// Spawns the victory window's view: loads the template "VictoryWindow", instantiates it under the
// window root and completes with its VictoryWindowMediator (empty when the template has none).
// A key that gives no object template faults the spawn with an InvalidOperationException. Made
// with std::make_shared (containers do): a spawn holds its factory across its wait.

#include <memory>

#include "CodeBase/UI.Interfaces/General/Windows/Victory/IVictoryWindowFactory.h"
#include "engine/di/Inject.h"

namespace CodeBase {

class IAddressableService;
class IWindowParentProvider;

class VictoryWindowFactory final : public IVictoryWindowFactory,
                                   public std::enable_shared_from_this<VictoryWindowFactory> {
public:
    ENGINE_INJECT(
        VictoryWindowFactory(std::shared_ptr<IAddressableService> addressableService,
                             std::shared_ptr<IWindowParentProvider> windowParentProvider));

    engine::Task<engine::Ref<VictoryWindowMediator>> SpawnAsync() override;

private:
    std::shared_ptr<IAddressableService> _addressableService;
    std::shared_ptr<IWindowParentProvider> _windowParentProvider;
};

}  // namespace CodeBase
