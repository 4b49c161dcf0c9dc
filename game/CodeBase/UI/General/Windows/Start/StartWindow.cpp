/*
 * Runs the start window from spawn to destruction and turns presses of its play button into a
 * single event. OpenAsync fills the view reference that the other calls test, and the click
 * listener leads to OnPlayButtonClickAction, where a flag lets only the first press through. Show,
 * hide and close finish their work before they return, so their tasks are already complete.
 */
#include "CodeBase/UI/General/Windows/Start/StartWindow.h"

#include "CodeBase/UI.Interfaces/General/Windows/Start/IStartWindowFactory.h"
#include "CodeBase/UI/General/Windows/Start/StartWindowMediator.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace CodeBase {

StartWindow::StartWindow(std::shared_ptr<IWindowService> windowService,
                         std::shared_ptr<IStartWindowFactory> startWindowFactory)
    : BaseWindow(windowService), _startWindowFactory(std::move(startWindowFactory)) {}

engine::Task<> StartWindow::OpenAsync() {
    // Keeps the window alive while the spawn is awaited, since the lines after the wait write to
    // its members.
    const std::shared_ptr<BaseWindow> self = shared_from_this();
    _mediator = co_await _startWindowFactory->SpawnAsync();
    if (!_mediator || !_mediator->PlayButton()) {
        throw engine::InvalidOperationException(
            "The view of StartWindow has no StartWindowMediator with a play button");
    }
    // The listener holds the window weakly: the button does not keep it alive, and a press after
    // it is gone never touches `this`.
    _mediator->PlayButton()->OnClick().AddListener([window = weak_from_this(), this] {
        if (window.lock()) {
            OnPlayButtonClickAction();
        }
    });
}

engine::Task<> StartWindow::ShowAsync() {
    if (_mediator) {
        _mediator->GetSceneObject()->SetActive(true);
    }
    return engine::Task<>::CompletedTask();
}

engine::Task<> StartWindow::HideAsync() {
    if (_mediator) {
        _mediator->GetSceneObject()->SetActive(false);
    }
    return engine::Task<>::CompletedTask();
}

engine::Task<> StartWindow::CloseAsync() {
    if (_mediator) {
        if (_mediator->PlayButton()) {
            _mediator->PlayButton()->OnClick().RemoveAllListeners();
        }
        engine::Object::Destroy(_mediator->GetSceneObject());
    }
    return engine::Task<>::CompletedTask();
}

void StartWindow::OnPlayButtonClickAction() {
    if (!_isPlayClicked && !_onPlayButtonClick.Empty()) {
        _onPlayButtonClick.Raise();
    }
    // Set outside the branch, so a press that found no handler counts too.
    _isPlayClicked = true;
}

}  // namespace CodeBase
