/*
 * Filters raw swipe and click events into camera rotation signals. The fight subscription attaches
 * the two input handlers; after that OnSwipe starts or continues a rotation and OnClickUp ends it.
 * The shared state is _isRotate, which is both the published flag and the memory of whether a
 * rotation is under way.
 */
#include "CodeBase/Logic/Scenes/Main/Systems/Cameras/CameraInputSystem.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Formulas/IInputFormulas.h"
#include "CodeBase/Logic.Interfaces/General/Services/Input/IInputService.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneFightObserver.h"
#include "CodeBase/Logic/General/Services/Input/Modules/ClickInputModule.h"
#include "CodeBase/Logic/General/Services/Input/Modules/SwipeInputModule.h"
#include "CodeBase/UI.Interfaces/General/Windows/HUD/IHUDWindow.h"
#include "CodeBase/UI/General/Elements/Joysticks/JoystickWrapper.h"
#include "CodeBase/UI/General/Windows/HUD/HUDWindowMediator.h"

namespace CodeBase {

namespace {

// A missing joystick counts as not pressed, so it does not block rotation.
bool IsPressed(const engine::Ref<JoystickWrapper>& joystick) {
    return joystick && joystick->IsPressed().Value();
}

}  // namespace

CameraInputSystem::CameraInputSystem(std::shared_ptr<IInputService> inputService,
                                     std::shared_ptr<IInputFormulas> inputFormulas,
                                     std::shared_ptr<IMainSceneFightObserver> fightObserver,
                                     std::shared_ptr<IHUDWindow> hudWindow)
    : _inputService(std::move(inputService)),
      _hudWindow(std::move(hudWindow)),
      _inputFormulas(std::move(inputFormulas)) {
    _disposable = fightObserver->IsFight().Subscribe(
        [this](const bool& isFight) { OnFightValueChanged(isFight); });
}

void CameraInputSystem::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
    // The tokens kept by OnFightValueChanged identify the handlers to remove; both handlers
    // capture this, so they must not outlive the object.
    _inputService->ClickInputModule().OnClickUp().Remove(_onClickUpToken);
    _inputService->SwipeInputModule().OnSwipe().Remove(_onSwipeToken);
    _onClickUpToken = 0;
    _onSwipeToken = 0;
}

void CameraInputSystem::OnFightValueChanged(bool isFight) {
    // A false value attaches nothing and also removes nothing, so handlers attached earlier stay
    // until Dispose.
    if (!isFight) {
        return;
    }
    _onClickUpToken = _inputService->ClickInputModule().OnClickUp().Add(
        [this](engine::Vector2 position) { OnClickUp(position); });
    _onSwipeToken = _inputService->SwipeInputModule().OnSwipe().Add(
        [this](engine::Vector3 position, engine::Vector3 delta) { OnSwipe(position, delta); });
}

void CameraInputSystem::OnClickUp(engine::Vector2) {
    _isRotate.SetValue(false);
}

void CameraInputSystem::OnSwipe(engine::Vector3 position, engine::Vector3 delta) {
    // The interface test applies only to the step that would start a rotation. A drag begun on
    // open screen therefore keeps rotating when it later passes over a button.
    if (!_isRotate.Value() && _inputFormulas->HasUI(position)) {
        return;
    }
    // Checked on every step, even in mid-rotation. A step dropped here leaves IsRotate as it was,
    // so the rotation can resume once the joystick is let go, unless a click release came first.
    if (!_hudWindow->IsOpened().Value() || IsAnyJoystickPressed()) {
        return;
    }
    // The flag is set before the event is raised, so OnRotate handlers already see IsRotate as
    // true.
    _isRotate.SetValue(true);
    _onRotate.Raise(delta);
}

bool CameraInputSystem::IsAnyJoystickPressed() const {
    const engine::Ref<HUDWindowMediator> mediator = _hudWindow->References().Mediator;
    // With no mediator the joysticks cannot be read; answering true makes OnSwipe drop the step.
    if (!mediator) {
        return true;
    }
    return IsPressed(mediator->Joystick()) || IsPressed(mediator->AttackJoystick()) ||
           IsPressed(mediator->StrafeJoystick());
}

}  // namespace CodeBase
