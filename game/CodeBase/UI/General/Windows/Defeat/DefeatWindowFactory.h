#pragma once
// Spawns the defeat window's view: loads the template "DefeatWindow", instantiates it under the
// window root and completes with its DefeatWindowMediator (empty when the template has none).
// A key that gives no object template faults the spawn with an InvalidOperationException. Made
// with std::make_shared (containers do): a spawn holds its factory across its wait.

#include <memory>

#include "CodeBase/UI.Interfaces/General/Windows/Defeat/IDefeatWindowFactory.h"
#include "engine/di/Inject.h"

namespace CodeBase {

class IAddressableService;
class IWindowParentProvider;

class DefeatWindowFactory final : public IDefeatWindowFactory,
                                  public std::enable_shared_from_this<DefeatWindowFactory> {
public:
    ENGINE_INJECT(DefeatWindowFactory(std::shared_ptr<IAddressableService> addressableService,
                                      std::shared_ptr<IWindowParentProvider> windowParentProvider));

    engine::Task<engine::Ref<DefeatWindowMediator>> SpawnAsync() override;

private:
    std::shared_ptr<IAddressableService> _addressableService;
    std::shared_ptr<IWindowParentProvider> _windowParentProvider;
};

}  // namespace CodeBase
