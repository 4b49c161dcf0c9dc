/*
 * Joins the shared spawning code to the interface that StartWindow depends on, so the window knows
 * neither the template key nor the services behind the spawn.
 */
#pragma once
// Spawns the start window's view from the template "StartWindow" (see BaseWindowFactory).

#include <memory>
#include <string_view>

#include "CodeBase/UI.Interfaces/General/Windows/Start/IStartWindowFactory.h"
#include "CodeBase/UI/General/Windows/BaseWindowFactory.h"
#include "engine/di/Inject.h"

namespace CodeBase {

class StartWindowFactory final : public BaseWindowFactory, public IStartWindowFactory {
public:
    ENGINE_INJECT(StartWindowFactory(std::shared_ptr<IAddressableService> addressableService,
                                     std::shared_ptr<IWindowParentProvider> windowParentProvider));

    // Must name a template whose root carries a StartWindowMediator, or StartWindow's open fails.
    std::string_view AddressableName() const override;
    engine::Task<engine::Ref<StartWindowMediator>> SpawnAsync() override;
};

}  // namespace CodeBase
