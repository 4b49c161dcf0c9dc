#pragma once
// Spawns the level as soon as it is constructed (the main scene's container start): awaits
// ILevelFactory::SpawnAsync, registers the returned view with ILevelProvider, then sets IsReady.
// A failed spawn ends the task with its error (reported as unobserved); nothing is registered and
// IsReady stays false. Not disposable: the container drops it with the scene.

#include <memory>

#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Levels/IMainSceneLevelSpawner.h"
#include "engine/di/Inject.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class ILevelFactory;
class ILevelProvider;

class MainSceneLevelSpawner final : public IMainSceneLevelSpawner {
public:
    ENGINE_INJECT(MainSceneLevelSpawner(std::shared_ptr<ILevelFactory> levelFactory,
                                        std::shared_ptr<ILevelProvider> levelProvider));

    const engine::IReadOnlyReactiveProperty<bool>& IsReady() const override { return *_isReady; }

private:
    // Runs past the spawner's life when the scene ends mid-spawn, so it holds what it touches.
    static engine::Task<> SpawnAsync(std::shared_ptr<ILevelFactory> levelFactory,
                                     std::shared_ptr<ILevelProvider> levelProvider,
                                     std::shared_ptr<engine::ReactiveProperty<bool>> isReady);

    std::shared_ptr<ILevelFactory> _levelFactory;
    std::shared_ptr<ILevelProvider> _levelProvider;
    std::shared_ptr<engine::ReactiveProperty<bool>> _isReady;
};

}  // namespace CodeBase
