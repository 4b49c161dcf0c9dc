/*
 * Shows the background at each press and hides it on release, leaving the input calculation to the
 * base class.
 */
#include "CodeBase/UI/General/Components/Joysticks/Joysticks/FloatingJoystick.h"

#include "engine/assets/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase {

void FloatingJoystick::Reflect(engine::TypeBuilder<FloatingJoystick>& type) {
    type.Base<Joystick>();
}

ENGINE_REGISTER_COMPONENT(FloatingJoystick)

void FloatingJoystick::Start() {
    Joystick::Start();
    SetBackgroundActive(false);
}

void FloatingJoystick::OnPointerDown(engine::Vector2 position) {
    // The background must move before the base call, which measures the offset from its centre.
    if (background) {
        background->SetAnchoredPosition(ScreenPointToAnchoredPosition(position));
    }
    SetBackgroundActive(true);
    Joystick::OnPointerDown(position);
}

void FloatingJoystick::OnPointerUp(engine::Vector2 position, int pointerId) {
    SetBackgroundActive(false);
    Joystick::OnPointerUp(position, pointerId);
}

}  // namespace CodeBase
