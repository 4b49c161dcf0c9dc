/*
 * Starts one asynchronous level spawn from the constructor and announces its result through the
 * provider and a ready flag. The task works only on its own shared pointers, so the spawner may be
 * destroyed while the spawn is pending.
 */
#include "CodeBase/Logic/Scenes/Main/Systems/Levels/MainSceneLevelSpawner.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Factories/Objects/Levels/ILevelFactory.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Objects/Levels/ILevelProvider.h"
#include "CodeBase/Logic/General/Views/Levels/LevelMediator.h"

namespace CodeBase {

MainSceneLevelSpawner::MainSceneLevelSpawner(std::shared_ptr<ILevelFactory> levelFactory,
                                             std::shared_ptr<ILevelProvider> levelProvider)
    : _levelFactory(std::move(levelFactory)),
      _levelProvider(std::move(levelProvider)),
      _isReady(std::make_shared<engine::ReactiveProperty<bool>>(false)) {
    SpawnAsync(_levelFactory, _levelProvider, _isReady).Forget();
}

engine::Task<> MainSceneLevelSpawner::SpawnAsync(
    std::shared_ptr<ILevelFactory> levelFactory, std::shared_ptr<ILevelProvider> levelProvider,
    std::shared_ptr<engine::ReactiveProperty<bool>> isReady) {
    engine::Ref<LevelMediator> level = co_await levelFactory->SpawnAsync();
    // Registration precedes the flag, so whoever reacts to IsReady turning true finds the level
    // already registered.
    levelProvider->Register(level.Get());
    isReady->SetValue(true);
}

}  // namespace CodeBase
