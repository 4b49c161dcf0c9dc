/*
 * Supplies commands with the scene services they need after they have been created, choosing by
 * concrete type. Commands of other types, and null, pass through unchanged.
 */
#include "CodeBase/Logic/Scenes/Main/Systems/Commands/MainSceneCommandDependencyInjector.h"

#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Tags/EnemyTag.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic/General/Commands/SpawnEnemyCommand.h"
#include "CodeBase/Logic/General/Commands/WaitDestroyAllEnemiesCommand.h"

namespace CodeBase {

MainSceneCommandDependencyInjector::MainSceneCommandDependencyInjector(
    std::shared_ptr<IEnemyFactory> enemyFactory, std::shared_ptr<IEcsService> ecsService)
    : _enemyFactory(std::move(enemyFactory)), _ecsService(std::move(ecsService)) {}

void MainSceneCommandDependencyInjector::Inject(ICommand* command) {
    if (command == nullptr) {
        return;
    }
    // A command takes the first branch that matches, so a type derived from SpawnEnemyCommand gets
    // the factory only.
    if (auto* spawn = dynamic_cast<SpawnEnemyCommand*>(command)) {
        spawn->SetEnemyFactory(_enemyFactory);
    } else if (auto* clear = dynamic_cast<WaitDestroyAllEnemiesCommand*>(command)) {
        // The command receives just a filter over EnemyTag entities, not the whole service.
        clear->SetEnemyFilter(_ecsService->GetFilter<EnemyTag>().End(512));
    }
}

}  // namespace CodeBase
