/*
 * Relays the scene service's loading flag to a cancellation source. The subscription captures
 * this, so Dispose has to run while the object is still alive.
 */
#include "CodeBase/Logic/General/Services/Scenes/SceneLifetime.h"

#include "CodeBase/Logic.Interfaces/General/Services/Scenes/ISceneService.h"

namespace CodeBase {

SceneLifetime::SceneLifetime(std::shared_ptr<ISceneService> sceneService) {
    _disposable = sceneService->IsSceneLoading().Subscribe(
        [this](const bool& isLoading) { OnSceneLoading(isLoading); });
}

void SceneLifetime::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        // Cleared so that a second Dispose goes straight to Cancel.
        _disposable.reset();
    }
    _cancellationTokenSource.Cancel();
}

void SceneLifetime::OnSceneLoading(bool isLoading) {
    if (isLoading) {
        _cancellationTokenSource.Cancel();
    }
}

}  // namespace CodeBase
