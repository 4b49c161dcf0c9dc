#pragma once
// Completes when the camera input's IsRotate is false, watched from Enter to Exit. Its
// cancellation source is created in Enter and cancelled in Exit; nothing else uses it. No state
// tree of the game contains this transition.

#include <memory>
#include <optional>

#include "CodeBase/Logic/General/StateMachines/Core/BaseTransition.h"
#include "engine/reactive/Disposable.h"
#include "engine/tasks/CancellationTokenSource.h"

namespace CodeBase {

class ICameraInputSystem;

class CameraEndRotateTransition final : public BaseTransition {
public:
    explicit CameraEndRotateTransition(std::shared_ptr<ICameraInputSystem> cameraInputSystem);

    void Enter() override;
    void Exit() override;

private:
    std::shared_ptr<ICameraInputSystem> _cameraInputSystem;
    engine::DisposablePtr _disposable;
    std::optional<engine::CancellationTokenSource> _cancellationTokenSource;
};

}  // namespace CodeBase
