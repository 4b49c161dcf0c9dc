#pragma once
// The main scene's camera: a state machine launched when it is constructed. Its tree: the idle
// drift (the initial state), the fight transition to the follow state, which is final. The camera
// input is kept but no state of this tree uses it. Dispose resets the machine: the current state's
// Exit and the Exit of each transition leaving it. Needs a main camera when constructed.

#include <memory>

#include "CodeBase/Logic/General/StateMachines/Core/BaseStateMachine.h"
#include "engine/di/Inject.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

class ICameraInputSystem;
class IEcsService;
class IMainSceneFightObserver;

class MainSceneCameraStateMachine final : public BaseStateMachine, public engine::IDisposable {
public:
    ENGINE_INJECT(MainSceneCameraStateMachine(
        std::shared_ptr<ICameraInputSystem> cameraInputSystem,
        std::shared_ptr<IEcsService> ecsService,
        std::shared_ptr<IMainSceneFightObserver> mainSceneFightObserver));

    void Dispose() override;

protected:
    StateTree InstallStateTree() override;

private:
    std::shared_ptr<ICameraInputSystem> _cameraInputSystem;
    std::shared_ptr<IMainSceneFightObserver> _mainSceneFightObserver;
    std::shared_ptr<IEcsService> _ecsService;
};

}  // namespace CodeBase
