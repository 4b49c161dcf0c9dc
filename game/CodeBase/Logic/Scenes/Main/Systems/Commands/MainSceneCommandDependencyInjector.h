#pragma once
// The main scene's command injector: a SpawnEnemyCommand gets the scene's enemy factory, a
// WaitDestroyAllEnemiesCommand a filter of the current entity world over EnemyTag (capacity 512),
// taken anew at every injection; null and any other command get nothing.

#include <memory>

#include "CodeBase/Logic/General/Commands/Injector/BaseCommandDependencyInjector.h"
#include "engine/di/Inject.h"

namespace CodeBase {

class IEcsService;
class IEnemyFactory;

class MainSceneCommandDependencyInjector final : public BaseCommandDependencyInjector {
public:
    ENGINE_INJECT(MainSceneCommandDependencyInjector(std::shared_ptr<IEnemyFactory> enemyFactory,
                                                     std::shared_ptr<IEcsService> ecsService));

    using BaseCommandDependencyInjector::Inject;
    void Inject(ICommand* command) override;

private:
    std::shared_ptr<IEnemyFactory> _enemyFactory;
    std::shared_ptr<IEcsService> _ecsService;
};

}  // namespace CodeBase
