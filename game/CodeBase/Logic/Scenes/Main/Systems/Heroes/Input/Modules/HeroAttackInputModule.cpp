#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroAttackInputModule.h"

#include <utility>

#include "CodeBase/UI.Interfaces/General/Windows/HUD/IHUDWindow.h"
#include "CodeBase/UI/General/Elements/Joysticks/JoystickWrapper.h"
#include "CodeBase/UI/General/Windows/HUD/HUDWindowMediator.h"
#include "engine/input/Input.h"
#include "engine/input/Platform.h"

namespace CodeBase {

namespace {

// The joystick while the heads-up window is open and its view still exists; empty otherwise.
engine::Ref<JoystickWrapper> OpenedJoystick(const IHUDWindow& hudWindow) {
    if (!hudWindow.IsOpened().Value()) {
        return nullptr;
    }
    const engine::Ref<HUDWindowMediator> mediator = hudWindow.References().Mediator;
    return mediator ? mediator->AttackJoystick() : nullptr;
}

}  // namespace

HeroAttackInputModule::HeroAttackInputModule(std::shared_ptr<IHUDWindow> hudWindow)
    : _hudWindow(std::move(hudWindow)) {}

void HeroAttackInputModule::Tick() {
    const bool editor = engine::Platform::IsEditor();
    IsAttack.SetValue(editor ? (IsMobileAttack() || IsComputerAttack()) : IsMobileAttack());
    CurrentAimDirection.SetValue(editor ? GetMobileAimDirection() + GetComputerAimDirection()
                                        : GetMobileAimDirection());
    IsAiming.SetValue(!CurrentAimDirection.Value().IsZero());
}

bool HeroAttackInputModule::IsMobileAttack() {
    const engine::Ref<JoystickWrapper> joystick = OpenedJoystick(*_hudWindow);
    return joystick && joystick->IsClickUp().Value();
}

bool HeroAttackInputModule::IsComputerAttack() {
    return engine::Input::GetMouseButtonUp(0);
}

engine::Vector2 HeroAttackInputModule::GetMobileAimDirection() {
    const engine::Ref<JoystickWrapper> joystick = OpenedJoystick(*_hudWindow);
    return joystick ? joystick->Input().Value() : engine::Vector2::Zero();
}

engine::Vector2 HeroAttackInputModule::GetComputerAimDirection() {
    return engine::Vector2::Zero();
}

}  // namespace CodeBase
