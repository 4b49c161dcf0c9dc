/*
 * Signals completion once rotation starts, through a subscription held between Enter and Exit.
 */
#include "CodeBase/Logic/Scenes/Main/Systems/Cameras/Transitions/CameraStartRotateTransition.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Cameras/ICameraInputSystem.h"

namespace CodeBase {

CameraStartRotateTransition::CameraStartRotateTransition(
    std::shared_ptr<ICameraInputSystem> cameraInputSystem)
    : _cameraInputSystem(std::move(cameraInputSystem)) {}

void CameraStartRotateTransition::Enter() {
    _disposable = _cameraInputSystem->IsRotate().Subscribe([this](const bool& isRotate) {
        // False values are ignored and do not withdraw a completion already signalled. A rotation
        // in progress on entry completes it straight away.
        if (isRotate) {
            IsCompleted.SetValue(true);
        }
    });
}

void CameraStartRotateTransition::Exit() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

}  // namespace CodeBase
