/*
 * Shows a view whose one button reloads the main scene. OpenAsync must finish first: it stores the
 * mediator and subscribes to the button, and the other operations act through that stored
 * reference. A click ends the subscription and starts the load.
 */
#include "CodeBase/UI/General/Windows/Defeat/DefeatWindow.h"

#include "CodeBase/Data/Static/Constants/ScenesConstants.h"
#include "CodeBase/Logic.Interfaces/General/Services/Scenes/ISceneService.h"
#include "CodeBase/UI.Interfaces/General/Windows/Defeat/IDefeatWindowFactory.h"
#include "CodeBase/UI/General/Windows/Defeat/DefeatWindowMediator.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace CodeBase {

namespace {
constexpr float kReloadDelay = 0.5f;
}

DefeatWindow::DefeatWindow(std::shared_ptr<IWindowService> windowService,
                           std::shared_ptr<IDefeatWindowFactory> defeatWindowFactory,
                           std::shared_ptr<ISceneService> sceneService)
    : BaseWindow(windowService),
      _defeatWindowFactory(std::move(defeatWindowFactory)),
      _sceneService(std::move(sceneService)) {}

engine::Task<> DefeatWindow::OpenAsync() {
    const std::shared_ptr<BaseWindow> self = shared_from_this();
    _mediator = co_await _defeatWindowFactory->SpawnAsync();
    // The mediator is tested before its button is read. If only the button is missing, _mediator
    // stays set, so ShowAsync, HideAsync and CloseAsync still act on the view.
    if (!_mediator || !_mediator->ReloadButton()) {
        throw engine::InvalidOperationException(
            "The view of DefeatWindow has no DefeatWindowMediator with a reload button");
    }
    // The weak pointer keeps the button from owning the window. It points to BaseWindow, so this
    // is captured too, to reach the derived handler, and is used only after the lock succeeds.
    _mediator->ReloadButton()->OnClick().AddListener([window = weak_from_this(), this] {
        if (window.lock()) {
            OnReloadButtonClicked();
        }
    });
}

engine::Task<> DefeatWindow::ShowAsync() {
    if (_mediator) {
        _mediator->GetSceneObject()->SetActive(true);
    }
    return engine::Task<>::CompletedTask();
}

engine::Task<> DefeatWindow::HideAsync() {
    if (_mediator) {
        _mediator->GetSceneObject()->SetActive(false);
    }
    return engine::Task<>::CompletedTask();
}

engine::Task<> DefeatWindow::CloseAsync() {
    if (_mediator) {
        engine::Object::Destroy(_mediator->GetSceneObject());
    }
    return engine::Task<>::CompletedTask();
}

void DefeatWindow::OnReloadButtonClicked() {
    // Listeners are removed before the load starts, so a second click during the 0.5 delay cannot
    // request another one.
    _mediator->ReloadButton()->OnClick().RemoveAllListeners();
    _sceneService->LoadAsync(ScenesConstants::MainSceneName, kReloadDelay).Forget();
}

}  // namespace CodeBase
