#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroMoveInputModule.h"

#include <utility>

#include "CodeBase/UI.Interfaces/General/Windows/HUD/IHUDWindow.h"
#include "CodeBase/UI/General/Elements/Joysticks/JoystickWrapper.h"
#include "CodeBase/UI/General/Windows/HUD/HUDWindowMediator.h"
#include "engine/input/Input.h"
#include "engine/input/Platform.h"

namespace CodeBase {

HeroMoveInputModule::HeroMoveInputModule(std::shared_ptr<IHUDWindow> hudWindow)
    : _hudWindow(std::move(hudWindow)) {}

void HeroMoveInputModule::Tick() {
    if (!TryGetInput(_input)) {
        IsMove.SetValue(false);
        return;
    }
    IsMove.SetValue(true);
    MoveInput = engine::Vector3(_input.x, _input.y, 0.0f);
    if (!_onMove.Empty()) {
        _onMove.Raise(MoveInput);
    }
}

bool HeroMoveInputModule::TryGetInput(engine::Vector2& input) {
    input = engine::Platform::IsEditor() ? GetKeyboardInput() + GetInterfaceInput()
                                         : GetInterfaceInput();
    return !input.IsZero();
}

engine::Vector2 HeroMoveInputModule::GetKeyboardInput() {
    return engine::Vector2(engine::Input::GetAxis("Horizontal"),
                           engine::Input::GetAxis("Vertical"));
}

engine::Vector2 HeroMoveInputModule::GetInterfaceInput() {
    if (!_hudWindow->IsOpened().Value()) {
        return engine::Vector2::Zero();
    }
    const engine::Ref<HUDWindowMediator> mediator = _hudWindow->References().Mediator;
    if (!mediator || !mediator->Joystick()) {
        return engine::Vector2::Zero();
    }
    return mediator->Joystick()->Input().Value();
}

}  // namespace CodeBase
