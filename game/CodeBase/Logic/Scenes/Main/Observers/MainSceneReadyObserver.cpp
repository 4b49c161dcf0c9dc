/*
 * Turns the level spawner's readiness into a flag of its own through a coroutine started in the
 * constructor. The cancellation source ties that coroutine to the observer's lifetime.
 */
#include "CodeBase/Logic/Scenes/Main/Observers/MainSceneReadyObserver.h"

#include <functional>
#include <utility>

#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Levels/IMainSceneLevelSpawner.h"
#include "engine/tasks/FrameAwaitable.h"
#include "engine/tasks/OperationCanceled.h"

namespace CodeBase {

MainSceneReadyObserver::MainSceneReadyObserver(
    std::shared_ptr<IMainSceneLevelSpawner> mainSceneLevelSpawner)
    : _mainSceneLevelSpawner(std::move(mainSceneLevelSpawner)) {
    WaitReadyAsync(_mainSceneLevelSpawner, _cancellationTokenSource.Token()).Forget();
}

// Covers an observer destroyed without Dispose: the coroutine uses this after its wait, so it must
// be cancelled first.
MainSceneReadyObserver::~MainSceneReadyObserver() {
    _cancellationTokenSource.Cancel();
}

void MainSceneReadyObserver::Dispose() {
    _cancellationTokenSource.Cancel();
    _isReady.Dispose();
}

engine::Task<> MainSceneReadyObserver::WaitReadyAsync(
    std::shared_ptr<IMainSceneLevelSpawner> levelSpawner,
    engine::CancellationToken cancellationToken) {
    try {
        // Named: GCC 12 destroys a capturing lambda converted inside a co_await operand twice.
        const std::function<bool()> notReady = [levelSpawner] {
            // Captures the spawner rather than this, so the test never touches the observer.
            return !levelSpawner->IsReady().Value();
        };
        co_await engine::WaitWhile(notReady, cancellationToken);
    } catch (const engine::OperationCanceled&) {
        co_return;
    }
    // Catches a cancellation that arrives without the wait throwing, before the flag is touched.
    if (cancellationToken.IsCancellationRequested()) {
        co_return;
    }
    _isReady.SetValue(true);
}

}  // namespace CodeBase
