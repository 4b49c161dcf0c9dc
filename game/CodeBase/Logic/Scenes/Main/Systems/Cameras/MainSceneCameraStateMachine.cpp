/*
 * Assembles the camera's states and transition for the base state machine, and binds the machine's
 * run to this object's lifetime: launched by the constructor, reset by Dispose.
 */
#include "CodeBase/Logic/Scenes/Main/Systems/Cameras/MainSceneCameraStateMachine.h"

#include <utility>

#include "CodeBase/Logic/Scenes/Main/Systems/Cameras/States/CameraFollowState.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Cameras/States/CameraIdleState.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Cameras/Transitions/FightTransition.h"

namespace CodeBase {

MainSceneCameraStateMachine::MainSceneCameraStateMachine(
    std::shared_ptr<ICameraInputSystem> cameraInputSystem, std::shared_ptr<IEcsService> ecsService,
    std::shared_ptr<IMainSceneFightObserver> mainSceneFightObserver)
    : _cameraInputSystem(std::move(cameraInputSystem)),
      _mainSceneFightObserver(std::move(mainSceneFightObserver)),
      _ecsService(std::move(ecsService)) {
    // Launched from the body, after the initialisers, because the tree's parts are built from the
    // stored services.
    Launch();
}

void MainSceneCameraStateMachine::Dispose() {
    Reset();
}

StateTree MainSceneCameraStateMachine::InstallStateTree() {
    // Both states look up the main camera as they are constructed, so the follow state's camera is
    // fixed here and not when the fight begins.
    auto idleState = std::make_shared<CameraIdleState>();
    auto followState = std::make_shared<CameraFollowState>(_ecsService);
    auto fightTransition = std::make_shared<FightTransition>(_mainSceneFightObserver);
    StateTree stateTree;
    stateTree.RegisterState(idleState);
    stateTree.RegisterTransition(idleState, fightTransition, followState);
    stateTree.RegisterState(followState);
    return stateTree;
}

}  // namespace CodeBase
