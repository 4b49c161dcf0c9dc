/*
 * Places a hidden background under each press and drags it along when the pointer goes too far. It
 * adds these steps around the base class's press, release and input handling.
 */
#include "CodeBase/UI/General/Components/Joysticks/Joysticks/DynamicJoystick.h"

#include <cmath>

#include "engine/assets/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase {

void DynamicJoystick::Reflect(engine::TypeBuilder<DynamicJoystick>& type) {
    type.Field("moveThreshold", &DynamicJoystick::moveThreshold).Base<Joystick>();
}

ENGINE_REGISTER_COMPONENT(DynamicJoystick)

void DynamicJoystick::SetMoveThreshold(float value) {
    moveThreshold = std::abs(value);
}

void DynamicJoystick::Start() {
    SetMoveThreshold(moveThreshold);
    Joystick::Start();
    SetBackgroundActive(false);
}

void DynamicJoystick::OnPointerDown(engine::Vector2 position) {
    // Moved before the base call, which measures the input from the background's new centre.
    if (background) {
        background->SetAnchoredPosition(ScreenPointToAnchoredPosition(position));
    }
    SetBackgroundActive(true);
    Joystick::OnPointerDown(position);
}

void DynamicJoystick::OnPointerUp(engine::Vector2 position, int pointerId) {
    SetBackgroundActive(false);
    Joystick::OnPointerUp(position, pointerId);
}

void DynamicJoystick::HandleInput(float magnitude, engine::Vector2 normalised,
                                  engine::Vector2 radius,
                                  const engine::Ref<engine::Camera>& camera) {
    // With threshold 1, radius 100 and a magnitude of 1.5 to the right, the background moves 50
    // units right. The base call still gets the old magnitude and clamps the input to 1.
    if (magnitude > moveThreshold && background) {
        const engine::Vector2 difference =
            engine::Vector2::Scale(normalised * (magnitude - moveThreshold), radius);
        background->SetAnchoredPosition(background->AnchoredPosition() + difference);
    }
    Joystick::HandleInput(magnitude, normalised, radius, camera);
}

}  // namespace CodeBase
