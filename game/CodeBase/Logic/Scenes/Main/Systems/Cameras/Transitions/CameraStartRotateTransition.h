#pragma once
// Completes when the camera input's IsRotate is true, watched from Enter to Exit. No state tree of
// the game contains this transition.

#include <memory>

#include "CodeBase/Logic/General/StateMachines/Core/BaseTransition.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

class ICameraInputSystem;

class CameraStartRotateTransition final : public BaseTransition {
public:
    explicit CameraStartRotateTransition(std::shared_ptr<ICameraInputSystem> cameraInputSystem);

    void Enter() override;
    void Exit() override;

private:
    std::shared_ptr<ICameraInputSystem> _cameraInputSystem;
    engine::DisposablePtr _disposable;
};

}  // namespace CodeBase
