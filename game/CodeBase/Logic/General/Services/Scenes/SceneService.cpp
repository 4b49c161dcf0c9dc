/*
 * Brackets a delayed scene switch with a loading flag, using one cancellation source for all
 * pending calls.
 */
#include "CodeBase/Logic/General/Services/Scenes/SceneService.h"

#include "engine/scene/SceneManager.h"
#include "engine/tasks/FrameAwaitable.h"
#include "engine/tasks/OperationCanceled.h"

namespace CodeBase {

engine::Task<> SceneService::LoadAsync(std::string sceneName, float delay) {
    _isSceneLoading.SetValue(true);
    try {
        co_await engine::Delay(delay, _cancellationTokenSource.Token());
        engine::SceneManager::Instance().LoadScene(sceneName);
        _isSceneLoading.SetValue(false);
    } catch (const engine::OperationCanceled&) {
    }
}

void SceneService::Dispose() {
    // Cancelling comes first so that a pending load does not write to the flag once it is
    // disposed.
    _cancellationTokenSource.Cancel();
    _isSceneLoading.Dispose();
}

}  // namespace CodeBase
