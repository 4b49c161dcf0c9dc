/*
 * Runs the victory window from spawn to destruction and turns the first press of its button into a
 * reload of the main scene. OpenAsync must succeed before a press can arrive, because it alone
 * sets the view reference and adds the listener. The window does not close itself on a press; the
 * scene load goes on independently of the click handler.
 */
#include "CodeBase/UI/General/Windows/Victory/VictoryWindow.h"

#include "CodeBase/Data/Static/Constants/ScenesConstants.h"
#include "CodeBase/Logic.Interfaces/General/Services/Scenes/ISceneService.h"
#include "CodeBase/UI.Interfaces/General/Windows/Victory/IVictoryWindowFactory.h"
#include "CodeBase/UI/General/Windows/Victory/VictoryWindowMediator.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace CodeBase {

namespace {
// In seconds; at 60 frames a second the wait is 30 frames.
constexpr float kReloadDelay = 0.5f;
}

VictoryWindow::VictoryWindow(std::shared_ptr<IWindowService> windowService,
                             std::shared_ptr<IVictoryWindowFactory> victoryWindowFactory,
                             std::shared_ptr<ISceneService> sceneService)
    : BaseWindow(windowService),
      _victoryWindowFactory(std::move(victoryWindowFactory)),
      _sceneService(std::move(sceneService)) {}

engine::Task<> VictoryWindow::OpenAsync() {
    // Holds the window across the wait, as its members are used afterwards.
    const std::shared_ptr<BaseWindow> self = shared_from_this();
    _mediator = co_await _victoryWindowFactory->SpawnAsync();
    if (!_mediator || !_mediator->ReloadButton()) {
        throw engine::InvalidOperationException(
            "The view of VictoryWindow has no VictoryWindowMediator with a reload button");
    }
    // A weak capture, so the listener neither prolongs the window's life nor uses it once it is
    // gone.
    _mediator->ReloadButton()->OnClick().AddListener([window = weak_from_this(), this] {
        if (window.lock()) {
            OnReloadButtonClicked();
        }
    });
}

engine::Task<> VictoryWindow::ShowAsync() {
    if (_mediator) {
        _mediator->GetSceneObject()->SetActive(true);
    }
    return engine::Task<>::CompletedTask();
}

engine::Task<> VictoryWindow::HideAsync() {
    if (_mediator) {
        _mediator->GetSceneObject()->SetActive(false);
    }
    return engine::Task<>::CompletedTask();
}

engine::Task<> VictoryWindow::CloseAsync() {
    if (_mediator) {
        engine::Object::Destroy(_mediator->GetSceneObject());
    }
    return engine::Task<>::CompletedTask();
}

void VictoryWindow::OnReloadButtonClicked() {
    // Comes before the load: the button is still on screen during the delay, and a second press
    // would otherwise request a second load.
    _mediator->ReloadButton()->OnClick().RemoveAllListeners();
    _sceneService->LoadAsync(ScenesConstants::MainSceneName, kReloadDelay).Forget();
}

}  // namespace CodeBase
