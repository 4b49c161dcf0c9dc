/*
 * Signals completion once rotation stops, through a subscription held between Enter and Exit.
 */
#include "CodeBase/Logic/Scenes/Main/Systems/Cameras/Transitions/CameraEndRotateTransition.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Cameras/ICameraInputSystem.h"

namespace CodeBase {

CameraEndRotateTransition::CameraEndRotateTransition(
    std::shared_ptr<ICameraInputSystem> cameraInputSystem)
    : _cameraInputSystem(std::move(cameraInputSystem)) {}

void CameraEndRotateTransition::Enter() {
    // Each Enter replaces the source, because one cancelled by an earlier Exit cannot be reused.
    _cancellationTokenSource.emplace();
    _disposable = _cameraInputSystem->IsRotate().Subscribe([this](const bool& isRotate) {
        // The current value arrives on subscribing, so entering while nothing rotates completes at
        // once.
        if (!isRotate) {
            IsCompleted.SetValue(true);
        }
    });
}

void CameraEndRotateTransition::Exit() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
    if (_cancellationTokenSource) {
        _cancellationTokenSource->Cancel();
    }
}

}  // namespace CodeBase
