/*
 * Turns the attack joystick's state, and in the editor a mouse release, into reactive values. Tick
 * looks the joystick up afresh through the window, so a closed window or a vanished view gives no
 * click-up and zero aim. LatchRelease notes a mouse release in _releasePending, and
 * IsComputerAttack turns that into _releaseFrame, which the fixed steps compare with the current
 * frame.
 */
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroAttackInputModule.h"

#include <utility>

#include "CodeBase/UI.Interfaces/General/Windows/HUD/IHUDWindow.h"
#include "CodeBase/UI/General/Elements/Joysticks/JoystickWrapper.h"
#include "CodeBase/UI/General/Windows/HUD/HUDWindowMediator.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Platform.h"

namespace CodeBase {

namespace {

// The heads-up view while the window is open and the view still exists; empty otherwise.
engine::Ref<HUDWindowMediator> OpenedMediator(const IHUDWindow& hudWindow) {
    if (!hudWindow.IsOpened().Value()) {
        return nullptr;
    }
    return hudWindow.References().Mediator;
}

engine::Ref<JoystickWrapper> OpenedJoystick(const IHUDWindow& hudWindow) {
    const engine::Ref<HUDWindowMediator> mediator = OpenedMediator(hudWindow);
    return mediator ? mediator->AttackJoystick() : nullptr;
}

bool TakesPressAt(const engine::Ref<JoystickWrapper>& joystick, engine::Vector2 position) {
    return joystick && joystick->TakesPressAt(position);
}

}  // namespace

HeroAttackInputModule::HeroAttackInputModule(std::shared_ptr<IHUDWindow> hudWindow)
    : _hudWindow(std::move(hudWindow)) {}

void HeroAttackInputModule::Tick() {
    const bool editor = engine::Platform::IsEditor();
    // While the joystick reports its click-up, IsComputerAttack is not called, so a latched
    // release stays pending for a later step.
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
    // Latching first lets a fixed step see a release of its own frame. With two steps in frame
    // 120, the first sets _releaseFrame to 120 and both return true; frame 121 gives false unless
    // another release was latched.
    LatchRelease();
    const int frame = engine::Time::FrameCount();
    if (_releasePending) {
        _releasePending = false;
        _releaseFrame = frame;
    }
    return _releaseFrame == frame;
}

void HeroAttackInputModule::LatchRelease() {
    const int frame = engine::Time::FrameCount();
    // The button reads as released for the whole frame, so a second look after a step had sampled
    // it would latch the same release again.
    if (_latchedFrame == frame || !engine::Platform::IsEditor()) {
        return;
    }
    _latchedFrame = frame;
    const engine::Ref<HUDWindowMediator> mediator = OpenedMediator(*_hudWindow);
    // The press is handled before the release, so a click within one frame is judged by its own
    // press.
    if (engine::Input::GetMouseButtonDown(0)) {
        const engine::Vector3 pointer = engine::Input::MousePosition();
        const engine::Vector2 at(pointer.x, pointer.y);
        _pressedOnMoveOrStrafe = mediator && (TakesPressAt(mediator->Joystick(), at) ||
                                              TakesPressAt(mediator->StrafeJoystick(), at));
    }
    if (mediator && engine::Input::GetMouseButtonUp(0) && !_pressedOnMoveOrStrafe) {
        _releasePending = true;
    }
}

engine::Vector2 HeroAttackInputModule::GetMobileAimDirection() {
    const engine::Ref<JoystickWrapper> joystick = OpenedJoystick(*_hudWindow);
    return joystick ? joystick->Input().Value() : engine::Vector2::Zero();
}

engine::Vector2 HeroAttackInputModule::GetComputerAimDirection() {
    return engine::Vector2::Zero();
}

}  // namespace CodeBase
