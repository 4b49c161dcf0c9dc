/*
 * Switches one joystick between a fixed, a floating and a following background at run time.
 * joystickType is read at each press, move and release, so a change made by SetMode applies from
 * the next event on.
 */
#include "CodeBase/UI/General/Components/Joysticks/Joysticks/VariableJoystick.h"

#include <cmath>

#include "engine/assets/Reflection.h"
#include "engine/ui/RectTransform.h"

ENGINE_ENUM_NAMES(CodeBase::JoystickType, {{"Fixed", CodeBase::JoystickType::Fixed},
                                           {"Floating", CodeBase::JoystickType::Floating},
                                           {"Dynamic", CodeBase::JoystickType::Dynamic}});

namespace CodeBase {

void VariableJoystick::Reflect(engine::TypeBuilder<VariableJoystick>& type) {
    type.Field("moveThreshold", &VariableJoystick::moveThreshold)
        .Field("joystickType", &VariableJoystick::joystickType)
        .Base<Joystick>();
}

ENGINE_REGISTER_COMPONENT(VariableJoystick)

void VariableJoystick::SetMoveThreshold(float value) {
    moveThreshold = std::abs(value);
}

void VariableJoystick::SetMode(JoystickType type) {
    joystickType = type;
    // Presses and drags in the other modes move the background, so Fixed has to restore the saved
    // position as well as show it.
    if (type == JoystickType::Fixed) {
        if (background) {
            background->SetAnchoredPosition(fixedPosition);
        }
        SetBackgroundActive(true);
    } else {
        SetBackgroundActive(false);
    }
}

void VariableJoystick::Start() {
    Joystick::Start();
    // Saved before SetMode, which in Fixed mode writes fixedPosition back to the background.
    if (background) {
        fixedPosition = background->AnchoredPosition();
    }
    SetMode(joystickType);
}

void VariableJoystick::OnPointerDown(engine::Vector2 position) {
    if (joystickType != JoystickType::Fixed) {
        if (background) {
            background->SetAnchoredPosition(ScreenPointToAnchoredPosition(position));
        }
        SetBackgroundActive(true);
    }
    // In Fixed mode the press goes straight to the base, measured from the unmoved background.
    Joystick::OnPointerDown(position);
}

void VariableJoystick::OnPointerUp(engine::Vector2 position, int pointerId) {
    if (joystickType != JoystickType::Fixed) {
        SetBackgroundActive(false);
    }
    Joystick::OnPointerUp(position, pointerId);
}

void VariableJoystick::HandleInput(float magnitude, engine::Vector2 normalised,
                                   engine::Vector2 radius,
                                   const engine::Ref<engine::Camera>& camera) {
    // Only the excess moves the background: threshold 1, magnitude 1.25 and radius 80 give 20
    // units along the input direction. The base call then clamps the input as usual.
    if (joystickType == JoystickType::Dynamic && magnitude > moveThreshold && background) {
        const engine::Vector2 difference =
            engine::Vector2::Scale(normalised * (magnitude - moveThreshold), radius);
        background->SetAnchoredPosition(background->AnchoredPosition() + difference);
    }
    Joystick::HandleInput(magnitude, normalised, radius, camera);
}

}  // namespace CodeBase
