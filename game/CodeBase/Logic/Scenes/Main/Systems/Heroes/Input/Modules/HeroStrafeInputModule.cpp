/*
 * Turns the strafe joystick's state, and in the editor the space key, into reactive values. Tick
 * reads the joystick directly, while a key press passes from LatchPress through _pressPending to
 * _pressFrame, where IsComputerStrafe finds it. The aim comes from the joystick alone, since the
 * computer's share is zero.
 */
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroStrafeInputModule.h"

#include <utility>

#include "CodeBase/UI.Interfaces/General/Windows/HUD/IHUDWindow.h"
#include "CodeBase/UI/General/Elements/Joysticks/JoystickWrapper.h"
#include "CodeBase/UI/General/Windows/HUD/HUDWindowMediator.h"
#include "engine/core/Time.h"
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
    return mediator ? mediator->StrafeJoystick() : nullptr;
}

}  // namespace

HeroStrafeInputModule::HeroStrafeInputModule(std::shared_ptr<IHUDWindow> hudWindow)
    : _hudWindow(std::move(hudWindow)) {}

void HeroStrafeInputModule::Tick() {
    const bool editor = engine::Platform::IsEditor();
    IsStrafe.SetValue(editor ? (IsMobileStrafe() || IsComputerStrafe()) : IsMobileStrafe());
    AimDirection.SetValue(editor ? GetMobileAimDirection() + GetComputerAimDirection()
                                 : GetMobileAimDirection());
    // Derived from the direction stored just above, so it must be set after it.
    IsAiming.SetValue(!AimDirection.Value().IsZero());
}

bool HeroStrafeInputModule::IsMobileStrafe() {
    const engine::Ref<JoystickWrapper> joystick = OpenedJoystick(*_hudWindow);
    return joystick && joystick->IsClickUp().Value();
}

bool HeroStrafeInputModule::IsComputerStrafe() {
    LatchPress();
    const int frame = engine::Time::FrameCount();
    if (_pressPending) {
        _pressPending = false;
        _pressFrame = frame;
    }
    // The held key covers a long press and _pressFrame a tap that is already over. A tap within
    // frame 50, first sampled in frame 53, sets _pressFrame to 53, so the steps of frame 53 return
    // true and those of frame 54 false.
    return engine::Input::GetKey(engine::KeyCode::Space) || _pressFrame == frame;
}

void HeroStrafeInputModule::LatchPress() {
    const int frame = engine::Time::FrameCount();
    // The key reads as newly pressed for the whole frame; without this test, a later call in the
    // frame could latch a press that a step had already taken.
    if (_latchedFrame == frame || !engine::Platform::IsEditor()) {
        return;
    }
    _latchedFrame = frame;
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) {
        _pressPending = true;
    }
}

engine::Vector2 HeroStrafeInputModule::GetMobileAimDirection() {
    const engine::Ref<JoystickWrapper> joystick = OpenedJoystick(*_hudWindow);
    return joystick ? joystick->Input().Value() : engine::Vector2::Zero();
}

engine::Vector2 HeroStrafeInputModule::GetComputerAimDirection() {
    return engine::Vector2::Zero();
}

}  // namespace CodeBase
