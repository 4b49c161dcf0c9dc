#pragma once
// The ready flag: waits, testing once per frame in the update phase, while the level spawner is
// not ready, then sets IsReady true. Dispose cancels the wait (a cancelled wait ends quietly and
// sets nothing), then completes and drops the flag's subscribers. Nothing in the game reads it.

#include <memory>

#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneReadyObserver.h"
#include "engine/di/Inject.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class IMainSceneLevelSpawner;

class MainSceneReadyObserver final : public IMainSceneReadyObserver, public engine::IDisposable {
public:
    ENGINE_INJECT(
        MainSceneReadyObserver(std::shared_ptr<IMainSceneLevelSpawner> mainSceneLevelSpawner));
    ~MainSceneReadyObserver() override;

    const engine::IReadOnlyReactiveProperty<bool>& IsReady() const override { return _isReady; }
    void Dispose() override;

private:
    // The frame holds the spawner; `this` is touched only after a wait that was not cancelled,
    // and the wait is cancelled before the observer goes.
    engine::Task<> WaitReadyAsync(std::shared_ptr<IMainSceneLevelSpawner> levelSpawner,
                                  engine::CancellationToken cancellationToken);

    std::shared_ptr<IMainSceneLevelSpawner> _mainSceneLevelSpawner;
    engine::ReactiveProperty<bool> _isReady{false};
    engine::CancellationTokenSource _cancellationTokenSource;
};

}  // namespace CodeBase
